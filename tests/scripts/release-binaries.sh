#!/usr/bin/env bash
# The deliverables are built for release: no debug section and no symbol table.
# Usage: release-binaries.sh OBJDUMP CONTROL PROGRAM...
# CONTROL is a program built with both (a test program): it must be reported, or
# this objdump cannot see what the check looks for and a pass would mean nothing.
set -uo pipefail
objdump=$1
control=$2
shift 2

# Prints what FILE carries that a release program must not; fails when FILE cannot be read.
carried() {
  local file=$1 headers flags
  headers=$("$objdump" -h "$file") || return 2
  flags=$("$objdump" -f "$file") || return 2
  # Section names: the second field of the lines that begin with an index.
  awk '$1 ~ /^[0-9]+$/ && $2 ~ /^\.z?debug/ { print "section " $2 }' <<<"$headers"
  # HAS_SYMS: the COFF header counts symbols.
  grep -q 'HAS_SYMS' <<<"$flags" && echo "symbol table"
  return 0
}

failed=0
found=$(carried "$control") || { echo "FAIL: $objdump cannot read $control"; exit 1; }
if ! grep -q '^section' <<<"$found" || ! grep -q '^symbol table' <<<"$found"; then
  echo "FAIL: the control $control shows no debug section or no symbol table; the check sees nothing"
  exit 1
fi
[ $# -gt 0 ] || { echo "FAIL: no program to check"; exit 1; }
for program in "$@"; do
  if [ ! -f "$program" ]; then
    echo "FAIL: $program is missing (scripts/build builds both trees)"
    failed=1
    continue
  fi
  found=$(carried "$program") || { echo "FAIL: $objdump cannot read $program"; failed=1; continue; }
  if [ -n "$found" ]; then
    echo "FAIL: $program carries:"
    sed 's/^/  /' <<<"$found"
    failed=1
  else
    echo "ok: $program"
  fi
done
exit $failed
