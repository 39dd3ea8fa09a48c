#!/usr/bin/env bash
# The fuzz smoke of CI: each fuzz target runs for SECONDS (default 60) on a
# scratch copy of its committed corpus, all targets at once. Every corpus
# input (the seeds and the inputs of faults found so far) runs first, so a
# regression of a checked property fails at once; the rest of the time
# mutates them. Fails when either target reports a crash, a sanitizer error,
# a leak, a timeout or a broken property, and prints the input.
#   fuzz/smoke.sh BUILD_DIR [SECONDS]
set -uo pipefail
cd "$(dirname "$0")/.."
build="$1"
seconds="${2:-60}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Each target with its corpus and its extra flags.
targets=(parse_fuzz item_fuzz bridge_fuzz)
declare -A corpus=([parse_fuzz]=fuzz/corpus [item_fuzz]=fuzz/corpus
                   [bridge_fuzz]=fuzz/corpus-bridge)
declare -A flags=([parse_fuzz]=-dict=fuzz/vorna.dict
                  [item_fuzz]=-dict=fuzz/vorna.dict [bridge_fuzz]=)
pids=()
for target in "${targets[@]}"; do
  if [[ ! -x "$build/$target" ]]; then
    echo "smoke.sh: $build/$target is not built" >&2
    exit 1
  fi
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  cp "${corpus[$target]}"/* "$work/$target/corpus/"
  # shellcheck disable=SC2086 # an empty flag must vanish
  "$build/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
    -max_len=4096 ${flags[$target]} -print_final_stats=1 \
    -artifact_prefix="$work/$target/artifacts/" "$work/$target/corpus" \
    >"$work/$target/log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    # The last status line and the totals.
    summary="$(grep -E '^#[0-9]+' "$work/$target/log" | tail -1)"
    runs="$(grep -E '^stat::number_of_executed_units' "$work/$target/log" | awk '{print $2}')"
    echo "$target: ok, ${runs:-?} executions; ${summary}"
  else
    status=1
    echo "$target: FAILED" >&2
    grep -v -E '^(INFO|#[0-9]+|\s+NEW_FUNC)' "$work/$target/log" | head -60 >&2
    for artifact in "$work/$target/artifacts/"*; do
      [[ -e "$artifact" ]] || continue
      echo "--- input ($(basename "$artifact")):" >&2
      head -c 4096 "$artifact" >&2
      echo >&2
    done
  fi
done
exit "$status"
