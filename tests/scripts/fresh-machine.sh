#!/usr/bin/env bash
# A machine where Wine, MinGW-w64 and Xvfb are not installed yet: sourcing scripts/env.sh,
# scripts/test and scripts/demo must each get as far as the set-up step, which installs them,
# instead of ending before it.
# Usage: fresh-machine.sh [env.sh to try in place of scripts/env.sh]
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A copy of the scripts, so that nothing runs in the real tree.
tree="$tmp/tree"
mkdir -p "$tree/scripts"
cp "$src"/scripts/* "$tree/scripts/"
[ $# -eq 0 ] || cp "$1" "$tree/scripts/env.sh"

# A PATH holding every program of this one except Wine's, MinGW-w64's and Xvfb.
mkdir "$tmp/bin"
IFS=: read -ra dirs <<<"$PATH"
for d in "${dirs[@]}"; do
  [ -d "$d" ] || continue
  links=()
  for f in "$d"/*; do
    name=${f##*/}
    case $name in wine*|*-w64-mingw32-*|Xvfb) continue ;; esac
    [ -x "$f" ] && [ ! -e "$tmp/bin/$name" ] && links+=("$f")
  done
  [ ${#links[@]} -eq 0 ] || ln -s -t "$tmp/bin" "${links[@]}"
done
if found=$(PATH="$tmp/bin" command -v wine wine64 wineserver Xvfb x86_64-w64-mingw32-g++ i686-w64-mingw32-g++); then
  echo "FAIL: the PATH still offers $found"
  exit 1
fi

# The set-up step: records that it was reached and stops the script there.
cat >"$tmp/setup" <<STUB
#!/bin/sh
echo reached >"$tmp/reached"
exit 42
STUB
chmod +x "$tmp/setup"

# Sources env.sh as the scripts do, then goes on to the set-up step as they do.
cat >"$tmp/source-env" <<'CASE'
set -euo pipefail
source "$1"
if [ -n "$WINE_BIN$WINESERVER" ]; then
  echo "env.sh found Wine although it is hidden: WINE_BIN=[$WINE_BIN] WINESERVER=[$WINESERVER]"
  exit 3
fi
run_setup
CASE

# Wine hidden in two ways: its usual place named by a folder that does not exist, and,
# where a private mount namespace can be made, its real files covered as on a machine without it.
variants=(variables)
unshare -m true 2>/dev/null && variants+=(mounts) || echo "note: no private mount namespace here; Wine's own files stay visible"
hide_mounts='[ -d /usr/lib/wine ] && mount -t tmpfs none /usr/lib/wine
for f in /usr/bin/wine /usr/bin/wine64 /usr/bin/wineserver; do [ -e "$f" ] && mount --bind /dev/null "$f"; done
exec "$@"'

failures=0
for variant in "${variants[@]}"; do
  for case in env.sh scripts/test scripts/demo; do
    if [ "$case" = env.sh ]; then cmd=(bash "$tmp/source-env" "$tree/scripts/env.sh"); else cmd=(bash "$tree/$case"); fi
    run=(env -i PATH="$tmp/bin" HOME="$tmp" STARTIX_SETUP="$tmp/setup")
    if [ "$variant" = variables ]; then
      run+=(STARTIX_WINE_DIR="$tmp/no-wine")
    else
      run=(unshare -m bash -c "$hide_mounts" _ "${run[@]}")
    fi
    rm -f "$tmp/reached"
    out=$(timeout 60 "${run[@]}" "${cmd[@]}" </dev/null 2>&1)
    code=$?
    if [ $code = 42 ] && [ -f "$tmp/reached" ]; then
      echo "ok    $variant: $case reaches the set-up step"
    else
      echo "FAIL  $variant: $case ends with exit code $code before the set-up step; its output:"
      printf '%s\n' "${out:-(nothing)}" | sed 's/^/        /'
      failures=$((failures+1))
    fi
  done
done
[ $failures = 0 ]
