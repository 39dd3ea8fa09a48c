#!/usr/bin/env bash
# The derives answer the same bytes in every process: runs
# `vorna-expand --derive both --print` over the corpus in separate processes
# and compares the outputs byte for byte. The runs differ in what could leak
# into an answer that depends on more than the input: addresses (each process
# gets its own layout), the heap's history (one process for all files, then
# one per file) and the environment (a second run with a larger environment
# and freed memory filled with a pattern).
#   run_test.sh TOOL FILE...
set -uo pipefail
tool="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs the tool on the arguments; its status must be 0 or 1 (compile errors
# are answers too), its output goes to standard output.
expand() {
  "$tool" --derive both --print "$@"
  local status=$?
  if ((status > 1)); then
    echo "run_test.sh: vorna-expand failed with status $status on $*" >&2
    return 1
  fi
}

expand "$@" >"$work/first" || exit 1
env VORNA_DETERMINISM_PADDING="$(printf '%4096s' x)" MALLOC_PERTURB_=165 \
  "$tool" --derive both --print "$@" >"$work/second"
for file in "$@"; do
  expand "$file" || exit 1
done >"$work/per_file"

lines="$(wc -l <"$work/first")"
if ((lines < 1000)); then
  echo "run_test.sh: only $lines lines of output; is the corpus there?" >&2
  exit 1
fi
status=0
for run in second per_file; do
  if ! cmp -s "$work/first" "$work/$run"; then
    echo "run_test.sh: the $run run answered differently:" >&2
    diff "$work/first" "$work/$run" | head -20 >&2
    status=1
  fi
done
((status == 0)) && echo "same $lines lines of output in every run"
exit "$status"
