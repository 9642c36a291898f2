#!/usr/bin/env bash
# The class library, the theme kit and the theming units destroy nothing with
# static storage but the application object (docs/design.md, Lifetimes): every
# registry, list and service there is a Lifelong. GCC registers the destructor
# of each object with static storage through a function named __tcf_N, so any
# such function outside the application object's file breaks the rule.
# Usage: static-destructors.sh NM LIBRARY...
set -uo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 NM LIBRARY..." >&2
  exit 2
fi
nm=$1
shift
found=$("$nm" -A "$@" | awk '$NF ~ /^__tcf_/ { sub(/:[^:]*$/, "", $1); print $1 }' | sort | uniq -c) || {
  echo "static-destructors: $nm failed" >&2
  exit 2
}
bad=$(awk '!($1 == 1 && $2 ~ /:Forms\.cpp\.obj$/)' <<<"$found")
if [ -n "$bad" ]; then
  echo "objects with static storage destroyed at the end (count, library:object):" >&2
  echo "$bad" >&2
  exit 1
fi
# The application object itself must still be there to free its components.
if ! grep -q ':Forms\.cpp\.obj$' <<<"$found"; then
  echo "static-destructors: no destructor of the application object found" >&2
  exit 1
fi
