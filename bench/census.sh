#!/usr/bin/env bash
# Census of the functions the compiler instantiates in each object of the C++
# core, for the unity files build.rs writes for two jobs and for eight: how
# many, and how many bytes of code, by library template and by the core's own
# namespace; which of the core's types the library functions are for; and
# what compiling the objects costs at -fsyntax-only, -O0, -Og, -O1, -O2 and
# each at the level build.rs gives it (bench/census.py). Markdown on stdout,
# or into OUT.md.
#
# usage: bench/census.sh [CRATE_DIR] [OUT.md]
#
#   CRATE_DIR  the vorna_derive crate whose core is counted (default: this
#              work tree)
#   WORK=<repo>/target-bench   scratch dir: cargo target dirs and objects
#                              under WORK/census
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
CRATE=$(cd "${1:-$REPO}" && pwd)
OUT=${2:-}
WORK=${WORK:-$REPO/target-bench}/census
mkdir -p "$WORK"

# build.rs itself writes the unity files into its OUT_DIR: a build with -jN
# runs it with NUM_JOBS=N. The split depends only on the sources and the job
# count, so the build compiles them at -O0, sooner.
splits=()
for jobs in 2 8; do
  echo "== census: build.rs' unity files for $jobs jobs" >&2
  (cd "$CRATE" && CXXFLAGS=-O0 cargo build -q --offline -p vorna_derive -j"$jobs" \
    --target-dir "$WORK/target-$jobs")
  unity=$(ls -td "$WORK/target-$jobs"/debug/build/vorna_derive-*/out/unity | head -1)
  splits+=("$jobs:$unity")
done

echo "== census: compiling the objects at four levels (a few minutes)" >&2
if [ -n "$OUT" ]; then
  python3 "$REPO/bench/census.py" --src "$CRATE/src" --work "$WORK" "${splits[@]}" >"$OUT"
  echo "== census: $OUT" >&2
else
  python3 "$REPO/bench/census.py" --src "$CRATE/src" --work "$WORK" "${splits[@]}"
fi
