#!/usr/bin/env bash
# Fails when the core library holds mutable global state: any object in a
# writable data section other than the quote templates, which are constant
# function-local statics (their guard variables make the one-time set-up
# thread-safe), and the toolchain's own bookkeeping (exception personality
# references, sanitizer and coverage metadata).
#   global_state.sh LIBRARY
set -euo pipefail
lib="$1"
command -v objdump >/dev/null || { echo "global_state.sh: objdump missing" >&2; exit 1; }

found="$(objdump -t -C "$lib" |
  awk '$3 == "O" || $2 == "O" { print }' |
  grep -E '[[:space:]]\.(data|bss|tbss|tdata)([.[:space:]]|$)' |
  grep -Ev '\.data\.rel\.ro' |
  grep -Ev 'vorna_quote_template_|DW\.ref\.|__asan|__odr_asan|__sancov|__tsan|__ubsan|\.L|__llvm_|__profc|__profd' || true)"
if [[ -n "$found" ]]; then
  echo "mutable global state in $lib:" >&2
  echo "$found" >&2
  exit 1
fi
echo "no mutable global state in $(basename "$lib")"
