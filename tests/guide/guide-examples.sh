#!/usr/bin/env bash
# guide-examples.sh build|run TREE WORK CXX RC LIBDIR [TOOLCHAIN]
# Builds every code block of the guide (docs/classlib.md, docs/theming.md) as an
# application outside the tree would, and runs the programs it names.
#
# What a block's info string says:
#   cpp                         a snippet: its #include lines go to the top, the
#                               rest into the body of a function
#   cpp given T* a, U* b        a snippet given those names (its function's parameters)
#   cpp program NAME            a whole program, NAME.cpp
#   cpp program NAME run MODE   and the test runs it (MODE themed: it must be themed)
#   cmake app                   the application's CMakeLists.txt, all such blocks in order
#   xml manifest, rc manifest   the manifest and its .rc file, for the plain compiler line
#   sh plain                    the plain compiler line, run in a folder with the files above
# Other blocks are not code.
#
# build: extracts the blocks; configures the guide's CMakeLists.txt with the
#        tree added as a subdirectory and builds each block as a program
#        (warnings are errors); runs the plain compiler line against LIBDIR;
#        checks the guide's manifest is the tree's and that Classes.h stops a
#        compile below C++20.
# run:   builds the programs to run, each with CloseMainForm.cpp, and runs them
#        under Wine: each must end by itself with exit code 0.
set -uo pipefail
mode=$1 tree=$2 work=$3 cxx=$4 rc=$5 libdir=$6 toolchain=${7:-}
here=$(cd "$(dirname "$0")" && pwd)
app=$work/app build=$work/build
failures=0
fail() {
  echo "guide_examples: $*" >&2
  failures=$((failures + 1))
}

# ---- extraction ----------------------------------------------------------------------
rm -rf "$app"
mkdir -p "$app"
: >"$app/CMakeLists.txt"
: >"$app/plain.sh"
: >"$app/examples.list"   # name, kind, run mode, where
for doc in docs/classlib.md docs/theming.md; do
  awk -v app="$app" -v doc="$doc" '
    function flush(   i, name, out, params, n, parts, p, body) {
      if (lang == "cpp") {
        if (words[2] == "program") {
          name = words[3]
          out = app "/" name ".cpp"
          for (i = 1; i <= nlines; ++i) print lines[i] > out
          print name, "program", (words[4] == "run" ? words[5] : "-"), doc ":" start >> (app "/examples.list")
        } else {
          name = "snippet_" gensub_base(doc) "_" start
          out = app "/" name ".cpp"
          params = ""
          if (words[2] == "given") {
            p = info
            sub(/^cpp[ \t]+given[ \t]+/, "", p)
            n = split(p, parts, /,[ \t]*/)
            for (i = 1; i <= n; ++i) params = params (i > 1 ? ", " : "") "[[maybe_unused]] " parts[i]
          }
          for (i = 1; i <= nlines; ++i) if (lines[i] ~ /^#include/) print lines[i] > out
          print "\nvoid Snippet(" params ")\n{" > out
          body = 0
          for (i = 1; i <= nlines; ++i) {
            if (lines[i] ~ /^#include/ || (!body && lines[i] == "")) continue
            body = 1
            print (lines[i] == "" ? "" : "    " lines[i]) > out
          }
          print "}\n\nint main() { return 0; }" > out
          print name, "snippet", "-", doc ":" start >> (app "/examples.list")
        }
        close(out)
      } else if (lang == "cmake" && words[2] == "app") {
        for (i = 1; i <= nlines; ++i) print lines[i] >> (app "/CMakeLists.txt")
      } else if ((lang == "xml" || lang == "rc") && words[2] == "manifest") {
        out = app "/app." (lang == "xml" ? "manifest" : "rc")
        for (i = 1; i <= nlines; ++i) print lines[i] > out
        close(out)
      } else if (lang == "sh" && words[2] == "plain") {
        for (i = 1; i <= nlines; ++i) print lines[i] >> (app "/plain.sh")
      }
    }
    function gensub_base(path,   b) { b = path; sub(/.*\//, "", b); sub(/\.md$/, "", b); return b }
    inblock && /^```[ \t]*$/ { flush(); inblock = 0; next }
    inblock { lines[++nlines] = $0; next }
    /^```/ {
      info = substr($0, 4); sub(/[ \t]+$/, "", info)
      split(info, words, /[ \t]+/); lang = words[1]
      inblock = 1; nlines = 0; start = NR; next
    }
  ' "$tree/$doc" || fail "cannot read $doc"
done

# The examples as programs of the guide's CMakeLists.txt: a target it does not
# make itself is made here; every one is built with warnings as errors.
{
  echo ""
  echo "# ---- added by the test: the guide's other examples ----"
  while read -r name kind run where; do
    echo "if(NOT TARGET $name)"
    echo "  add_executable($name WIN32 $name.cpp)"
    echo "  target_link_libraries($name PRIVATE theming)"
    echo "endif()"
    echo "target_compile_options($name PRIVATE -Wall -Wextra -Werror -Wno-unused-variable)"
    if [ "$mode" = run ] && [ "$run" != - ]; then
      echo "target_sources($name PRIVATE $here/CloseMainForm.cpp)"
      [ "$run" = themed ] && echo "target_compile_definitions($name PRIVATE GUIDE_THEMED)"
    fi
  done <"$app/examples.list"
} >>"$app/CMakeLists.txt"

configure() {
  cmake -S "$app" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
        ${toolchain:+-DCMAKE_TOOLCHAIN_FILE="$toolchain"} -DSTARTIX_DIR="$tree" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "the guide's CMakeLists.txt does not configure"; exit 1; }
}

exe_of() { echo "$build/$1.exe"; }

if [ "$mode" = build ]; then
  grep -q . "$app/examples.list" || { fail "no code block found"; exit 1; }
  configure
  mkdir -p "$build"
  rm -f "$build"/*.exe
  cmake --build "$build" -j "${GUIDE_JOBS:-2}" -- -k >"$work/build.log" 2>&1
  while read -r name kind run where; do
    [ -f "$(exe_of "$name")" ] && continue
    grep -E "$name\.cpp:[0-9]+:[0-9]+: (error|warning)" "$work/build.log" | head -5 >&2
    fail "$kind at $where ($name.cpp) does not build"
  done <"$app/examples.list"

  # The plain compiler line, with the toolchain's compilers for g++ and windres.
  plain=$work/plain
  rm -rf "$plain"
  mkdir -p "$plain"
  cp "$app"/*.cpp "$plain/"
  for f in app.manifest app.rc; do
    [ -f "$app/$f" ] && cp "$app/$f" "$plain/" || fail "the guide has no $f block"
  done
  if grep -q . "$app/plain.sh"; then
    ( cd "$plain" &&
      g++() { "$cxx" "$@"; } && windres() { "$rc" "$@"; } &&
      export STARTIX=$tree STARTIX_LIB=$libdir && set -e && source "$app/plain.sh" ) >"$work/plain.log" 2>&1 ||
      { cat "$work/plain.log" >&2; fail "the plain compiler line fails"; }
    for made in $(grep -oE -- '-o [^ ]+\.exe' "$app/plain.sh" | cut -d' ' -f2); do
      [ -f "$plain/$made" ] || fail "the plain compiler line made no $made"
    done
  else
    fail "the guide has no plain compiler line"
  fi

  # The manifest the guide shows is the one the tree's programs carry.
  diff -u "$tree/resources/manifest/VisualStyles.manifest" "$app/app.manifest" >&2 ||
    fail "the guide's manifest differs from resources/manifest/VisualStyles.manifest"

  # Below C++20 the first header of the class library stops the compile with one clear error.
  first=$(awk '$2 == "program" { print $1; exit }' "$app/examples.list")
  out=$("$cxx" -std=c++17 -fsyntax-only -I"$tree/classlib" -I"$tree/themekit" -I"$tree/theming" \
        "$app/$first.cpp" 2>&1) && fail "$first.cpp compiles as C++17"
  errors=$(grep -cE '(fatal )?error:' <<<"$out")
  if ! grep -q 'error: #error "The class library needs C++20' <<<"$out" || [ "$errors" -ne 2 ]; then
    echo "$out" | head -20 >&2
    fail "below C++20 the compile does not stop at Classes.h's #error (errors: $errors)"
  fi
else
  configure
  while read -r name kind run where; do
    [ "$run" = - ] && continue
    cmake --build "$build" -j "${GUIDE_JOBS:-2}" --target "$name" >"$work/build-$name.log" 2>&1 ||
      { tail -20 "$work/build-$name.log" >&2; fail "$name does not build"; continue; }
    timeout 180 "$tree/scripts/theme-run" themed "$(exe_of "$name")"
    code=$?
    [ "$code" -eq 0 ] || fail "$name ($where) ended with exit code $code"
  done <"$app/examples.list"
fi

[ "$failures" -eq 0 ] && echo "guide_examples: $mode passed"
exit $((failures > 0))
