# Shared by every script: where things are and how Wine is set up.
# Source it; it defines ROOT, WINE and the Wine environment.
# It must not fail when Wine is not installed yet: scripts/setup, run after it, installs it.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The demo runs in a prefix of its own, apart from the tests.
export WINEPREFIX="${STARTIX_PREFIX:-$ROOT/build/wineprefix}"
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko install dialogs in a fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Debian's wine64 package keeps the real binaries here (STARTIX_WINE_DIR names another place).
WINE_DIR=${STARTIX_WINE_DIR:-/usr/lib/wine}
# Sets WINE_BIN and WINESERVER, empty while Wine is missing.
find_wine() {
  WINE_BIN=$WINE_DIR/wine64
  [ -x "$WINE_BIN" ] || WINE_BIN=$(command -v wine64 || command -v wine || true)
  WINESERVER=$WINE_DIR/wineserver64
  [ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver || true)
  export WINE_BIN
}
find_wine
# Installs what is missing (STARTIX_SETUP names a program to run in place of scripts/setup),
# then looks for Wine again.
run_setup() {
  "${STARTIX_SETUP:-$ROOT/scripts/setup}"
  find_wine
}
# Every Windows program goes through scripts/wine-run, which sets the Polish locale.
WINE="$ROOT/scripts/wine-run"
SESSION_FILE="$WINEPREFIX.session"
