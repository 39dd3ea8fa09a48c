#!/usr/bin/env bash
# Writes what both derives generate for every item of the benchmark corpus,
# of the tests, the demo, the runtime and the fuzz seeds into one file, so
# that two builds of the core can be compared byte for byte:
#   bench/snapshot.sh VORNA_EXPAND OUT_FILE
# (then `cmp` two such files). Each file's block starts with `=== path` and
# ends with vorna-expand's exit status.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
expand=$1
out=$2
anchors=${ANCHORS:-../shared/bench-anchors}
files=$({
  ls "$anchors"/corpus/src/*.rs
  git ls-files '*.rs' | grep -E '^(tests|demo|runtime|fuzz)/'
})
: >"$out"
for f in $files; do
  echo "=== $f" >>"$out"
  "$expand" --derive both --print "$f" >>"$out" 2>&1
  echo "=== exit $?" >>"$out"
done
