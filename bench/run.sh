#!/usr/bin/env bash
# Benchmarks of vorna_derive: the core alone, and the whole derive in cargo
# builds against the two floor macros of the shared compile benchmark.
#
# usage: bench/run.sh [SECTION...]      (no section: all of them, in order)
#
#   core     build and run bench/core_bench (the core alone, Google Benchmark)
#   e2e      the shared harness with our crate: cold builds, corpus compile
#            (dev), expansion time (nightly -Z time-passes); corpus deriving
#            Serialize and Deserialize
#   seronly  the same harness on a copy of the corpus whose targets derive
#            only Serialize (no cold builds: they do not depend on the corpus)
#   seronly4 expansion time only, Serialize-only corpus, floors emitting 4x
#            their input (about our output volume) instead of 30x
#   both     expansion time only, corpus deriving both, floors emitting
#            BOTH_RATIO (20) x their input: our output volume for both
#            derives (1.42 M tokens against the floors' 1.39 M)
#   cold     only the harness's cold builds (to repeat them on a quiet
#            machine), then RUNS_COLD cold builds each of floor_syn and ours
#            on two cores (taskset -c 0,1, CARGO_BUILD_JOBS=2), interleaved
#   components  after `both`: RUNS_COMPONENTS (5) interleaved compiles of the
#            corpus with our derive and with the bridge floor under `perf
#            record`, the expansion split by component (bench/components.py)
#   callgrind  instructions of one `rustc -Zunpretty=expanded` of the corpus
#            deriving both (it stops after expansion) under callgrind, for
#            bridge-empty, the floors (FLOOR_RATIO=BOTH_RATIO) and our crate:
#            expand_crate inclusive and its difference over bridge-empty,
#            load-independent; CG_NAME (callgrind) names the results, so that
#            two crates (CRATE=...) can be counted side by side
#   release  corpus compile in the release profile: bridge-empty, bridge,
#            syn and our crate (needs e2e's warm target dirs, else warms them)
#   scaling  our derive on the corpus at 1x, 10x, 100x items and on one struct
#            of 10, 100, 1000 fields: nightly -Z time-passes, check profile
#   pathological  vorna-expand (Release) on items of 1,000 to 100,000
#            fields, 10 KB to 1 MB of source, types 25 to 100 deep in
#            generics: time and peak memory per item (bench/pathological.py)
#   readme   rewrite the results block of bench/README.md from the results
#
# Knobs (environment):
#   WORK=<repo>/target-bench   scratch dir (git-ignored): harness copies,
#                              cargo target dirs, results/
#   ANCHORS=<repo>/../shared/bench-anchors   the shared harness (read-only;
#                              copied to $WORK)
#   CRATE=<repo>               the vorna_derive crate to measure (a snapshot
#                              of the tree, so edits during a run do not
#                              change what is measured)
#   RUNS, RUNS_COLD, RUNS_EXPAND   passed to the harness (10, 5, 7)
#   RUNS_SCALE=3               runs per scaling point (the 100x point: 1)
#   BOTH_RATIO=20              FLOOR_RATIO of the `both` section
#   BOTH_NAME=both             its results' name (to keep two runs side by
#                              side, e.g. the crate before and after a change)
#   NIGHTLY=nightly            toolchain for -Z time-passes
#   CORE_REPS=5                repetitions of each core benchmark
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WORK=${WORK:-$REPO/target-bench}
ANCHORS=${ANCHORS:-$REPO/../shared/bench-anchors}
CRATE=$(cd "${CRATE:-$REPO}" && pwd)
NIGHTLY=${NIGHTLY-nightly}
RUNS=${RUNS:-10}
RUNS_SCALE=${RUNS_SCALE:-3}
CORE_REPS=${CORE_REPS:-5}
RES="$WORK/results"
mkdir -p "$WORK" "$RES"

# What the benchmarks need beyond the tests' tools: the floors' Debian syntax
# crates, hyperfine, valgrind and Google Benchmark; installed when missing.
bench_missing=()
for pkg in librust-syn-dev librust-quote-dev librust-proc-macro2-dev hyperfine \
    valgrind libbenchmark-dev; do
  dpkg -s "$pkg" >/dev/null 2>&1 || bench_missing+=("$pkg")
done
if ((${#bench_missing[@]})); then
  echo "installing: ${bench_missing[*]}" >&2
  as_root=()
  [[ "$(id -u)" == 0 ]] || as_root=(sudo)
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y \
    --no-install-recommends "${bench_missing[@]}"
fi

DEPS="vorna = { path = \"$CRATE/runtime/vorna\" }"
export CARGO_INCREMENTAL=0

log() { echo "== $*" >&2; }

# Fresh copy of the harness in $WORK/NAME, keeping its target/ (warm
# dependencies) from an earlier run.
copy_anchors() {
  local dst="$WORK/$1"
  mkdir -p "$dst"
  (cd "$ANCHORS" && tar -cf - --exclude=./target --exclude=./corpus_project --exclude=./.cargo .) |
    (cd "$dst" && tar -xf -)
  chmod -R u+w "$dst"
  echo "$dst"
}

# Machine and toolchain, once per run.
env_info() {
  {
    echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(free -g | awk '/Mem:/{print $2}') GiB"
    echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "c++: $(${CXX:-c++} --version | head -1)"
    echo "rustc: $(rustc --version)"
    echo "nightly: $(rustc +"$NIGHTLY" --version 2>/dev/null || echo unavailable)"
    echo "crate: $CRATE"
    if [ -e "$CRATE/.git" ]; then
      echo "commit: $(git -C "$CRATE" rev-parse --short HEAD)$(git -C "$CRATE" diff --quiet HEAD -- src shim build.rs 2>/dev/null || echo ' + uncommitted changes in src/')"
    elif [ -f "$CRATE/SNAPSHOT.txt" ]; then
      echo "commit: $(head -1 "$CRATE/SNAPSHOT.txt" | cut -c1-7) (snapshot: $(sed -n '$p' "$CRATE/SNAPSHOT.txt"))"
    fi
  } >"$RES/env.$1.txt"
}

# Builds TARGET in build-bench (Release, the core at -O2 as build.rs builds
# it, with debug info for profiles) and prints the build dir.
build_bench_target() { # TARGET
  local build="$REPO/build-bench"
  cmake -S "$REPO" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG -g" -DVORNA_BENCH=ON \
    -DVORNA_BENCH_CORPUS="$ANCHORS/corpus/src/targets.rs" >/dev/null
  cmake --build "$build" --target "$1" -j"${JOBS:-8}" >&2
  echo "$build"
}

# ------------------------------------------------------------------ core
run_core() {
  log "core: building core_bench"
  env_info core
  local build; build=$(build_bench_target core_bench)
  log "core: running"
  "$build/bench/core_bench" --benchmark_repetitions="$CORE_REPS" \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$RES/core.json" --benchmark_out_format=json >&2
}

# ------------------------------------------------------------------ e2e
run_harness() { # NAME CORPUS-EDIT(ser-only|none) [env...]
  local name=$1 edit=$2; shift 2
  local dir; dir=$(copy_anchors "$name")
  if [ "$edit" = ser-only ]; then
    sed -i -e 's/^#\[derive(Serialize, Deserialize)\]$/#[derive(Serialize)]/' \
      -e 's/^use crate::{Deserialize, Serialize};$/use crate::Serialize;/' "$dir/corpus/src/targets.rs"
    if grep -q 'Deserialize)\]' "$dir/corpus/src/targets.rs"; then
      echo "ser-only corpus still derives Deserialize" >&2; exit 1
    fi
  fi
  env_info "$name"
  log "$name: shared harness (several minutes)"
  env "$@" PROJECT_DEPS="$DEPS" bash "$dir/run.sh" "$CRATE" >"$RES/$name.table.md" 2>"$RES/$name.log"
  rm -rf "$RES/$name.raw"; cp -r "$dir/target/bench-results" "$RES/$name.raw"
}

# ------------------------------------------------------------------ cold
# The harness's cold builds, then floor_syn and our crate on two cores
# (`taskset -c 0,1`, CARGO_BUILD_JOBS=2), interleaved, RUNS_COLD runs each,
# built as the harness builds them; one hyperfine run per file, so that each
# run has its own CPU time (hyperfine keeps only the mean of several).
run_cold() {
  run_harness cold none SKIP_CORPUS=1 SKIP_EXPAND=1
  local dir="$WORK/cold" runs=${RUNS_COLD:-5} i v label pkg t
  log "cold: two cores, $runs cold builds each of ours and floor_syn, interleaved"
  rm -f "$RES"/cold2.*.json
  (
    cd "$dir"
    unset RUSTFLAGS CARGO_ENCODED_RUSTFLAGS
    for ((i = 1; i <= runs; i++)); do
      for v in project_vorna_derive:vorna_derive floor_syn:floor_syn; do
        IFS=: read -r label pkg <<<"$v"
        t="$dir/target/bench/cold2-$label"
        hyperfine --style basic --runs 1 --prepare "cargo clean -q --target-dir $t" \
          --export-json "$RES/cold2.$label.$i.json" \
          "taskset -c 0,1 env CARGO_BUILD_JOBS=2 cargo build -q -p $pkg --target-dir $t" >&2
      done
    done
  )
}

# ------------------------------------------------------------------ components
run_components() {
  local dir="$WORK/${BOTH_NAME:-both}"
  if [ ! -d "$dir/target/bench/nightly-project" ]; then
    echo "components: run the both section first (its target dirs are reused)" >&2
    exit 1
  fi
  env_info components
  cd "$dir"
  command -v perf >/dev/null || { echo "components: needs perf (package linux-perf)" >&2; exit 1; }
  local runs=${RUNS_COMPONENTS:-5} i v name pkg args touchf lib data=()
  log "components: $runs compiles of each under perf record"
  for ((i = 1; i <= runs; i++)); do
    for v in "project|corpus_project||corpus_project/src/lib.rs|libvorna_derive" \
        "bridge|corpus|--features bridge|corpus/src/lib.rs|libfloor_bridge"; do
      IFS='|' read -r name pkg args touchf lib <<<"$v"
      touch "$touchf"
      RUSTFLAGS=-Zallow-features= FLOOR_RATIO="${BOTH_RATIO:-20}" perf record -q \
        -e cpu-clock -F 4000 -o "$RES/components.$name.$i.data" -- \
        cargo +"$NIGHTLY" rustc -q -p "$pkg" $args --target-dir "$dir/target/bench/nightly-$name" \
        -- -Zunpretty=expanded >/dev/null 2>&1
      data+=("$lib:$RES/components.$name.$i.data")
    done
  done
  cd - >/dev/null
  python3 "$REPO/bench/components.py" "${data[@]}" | tee "$RES/components.txt"
}

# ------------------------------------------------------------------ release
# The corpus variants the release and callgrind sections compile:
# LABEL:PACKAGE:FEATURE (our crate's corpus has no feature).
CORPUS_VARIANTS=(bridge-empty:corpus:bridge-empty bridge:corpus:bridge syn:corpus:syn
  project:corpus_project:)

# Sets `label`, `args` (cargo's package and feature flags) and `touchf` (the
# file to touch for the corpus crate to be compiled again) of one variant.
variant_parts() { # LABEL:PACKAGE:FEATURE
  local pkg feat
  IFS=: read -r label pkg feat <<<"$1"
  args="-p $pkg"
  [ -n "$feat" ] && args="$args --features $feat"
  touchf=corpus/src/lib.rs
  [ "$pkg" = corpus_project ] && touchf=corpus_project/src/lib.rs
  return 0
}

run_release() {
  local dir="$WORK/e2e"
  [ -f "$dir/run.sh" ] || dir=$(copy_anchors e2e)
  env_info release
  # The harness with every section skipped only writes its cargo config and
  # the corpus crate of our derive.
  if [ ! -f "$dir/corpus_project/Cargo.toml" ]; then
    env SKIP_COLD=1 SKIP_CORPUS=1 SKIP_EXPAND=1 PROJECT_DEPS="$DEPS" \
      bash "$dir/run.sh" "$CRATE" >/dev/null 2>&1
  fi
  cd "$dir"
  log "release: corpus compile, release profile"
  local v label args touchf
  for v in "${CORPUS_VARIANTS[@]}"; do
    variant_parts "$v"
    local t="$dir/target/bench/release-$label"
    cargo build -q --release $args --target-dir "$t"
    hyperfine --style basic --runs "$RUNS" --warmup 1 --prepare "touch $touchf" \
      --export-json "$RES/release.$label.json" "cargo build -q --release $args --target-dir $t" >&2
  done
  cd - >/dev/null
}

# ------------------------------------------------------------------ scaling
# A crate in $WORK/scale/NAME compiling SOURCE with our derives.
scale_crate() { # NAME SOURCE-FILE
  local d="$WORK/scale/$1"
  mkdir -p "$d/src"
  cp "$2" "$d/src/targets.rs"
  cat >"$d/Cargo.toml" <<EOF
[package]
name = "scale_$1"
version = "0.0.0"
edition = "2021"
publish = false

[dependencies]
vorna_derive = { path = "$CRATE" }
$DEPS

[workspace]
EOF
  cat >"$d/src/lib.rs" <<'EOF'
pub mod __floor {
    pub trait FloorSer { fn floor_ser(&self) -> u64; }
    pub trait FloorDe { fn floor_de(&self) -> u64; }
}
use vorna_derive::{Deserialize, Serialize};
mod targets;
EOF
  echo "$d"
}

# One struct deriving Serialize and Deserialize with N fields.
wide_source() { # N
  python3 - "$1" <<'EOF'
import sys
n = int(sys.argv[1])
types = ["u32", "String", "Option<u64>", "Vec<(u16, bool)>", "Box<str>",
         "std::collections::BTreeMap<String, u64>", "(u32, String)", "bool"]
print("#![allow(dead_code)]\nuse crate::{Deserialize, Serialize};\n")
print("#[derive(Serialize, Deserialize)]\n#[vorna(rename_all = \"camelCase\")]\npub struct Wide {")
for i in range(n):
    if i % 3 == 0:
        print('    #[vorna(rename = "f%d")]' % i)
    print("    pub field_%d: %s," % (i, types[i % len(types)]))
print("}")
EOF
}

run_scaling() {
  env_info scaling
  local gen="$ANCHORS/gen_corpus.py" tmp="$WORK/scale/src"
  mkdir -p "$tmp"
  python3 "$gen" --count 300 -o "$tmp/x1.rs"
  python3 "$gen" --count 3000 -o "$tmp/x10.rs"
  python3 "$gen" --count 30000 -o "$tmp/x100.rs"
  for n in 10 100 1000; do wide_source "$n" >"$tmp/wide$n.rs"; done
  : >"$RES/scaling.txt"
  local name runs d i
  for name in x1 x10 x100 wide10 wide100 wide1000; do
    runs=$RUNS_SCALE; [ "$name" = x100 ] && runs=1
    d=$(scale_crate "$name" "$tmp/$name.rs")
    log "scaling: $name ($runs runs)"
    (cd "$d" && RUSTFLAGS=-Zallow-features= cargo +"$NIGHTLY" rustc -q --profile=check \
      --target-dir "$WORK/scale/target" >/dev/null 2>&1) || true
    for ((i = 0; i < runs; i++)); do
      touch "$d/src/lib.rs"
      (cd "$d" && RUSTFLAGS=-Zallow-features= cargo +"$NIGHTLY" rustc -q --profile=check \
        --target-dir "$WORK/scale/target" -- -Z time-passes 2>&1) |
        awk -v n="$name" -F'\t' '$NF == "expand_crate" || $NF == "total" {
          match($0, /time: *[0-9.]+/); t = substr($0, RSTART + 6, RLENGTH - 6); gsub(/ /, "", t)
          print n, $NF, t }' >>"$RES/scaling.txt"
    done
    python3 - "$tmp/$name.rs" "$name" >>"$RES/scaling.items.txt" <<'EOF'
import re, sys
text = open(sys.argv[1]).read()
print(sys.argv[2], len(re.findall(r"^#\[derive\(", text, re.M)), len(text))
EOF
  done
}

# ------------------------------------------------------------------ callgrind
run_callgrind() {
  local name=${CG_NAME:-callgrind}
  local dir; dir=$(copy_anchors "$name")
  env_info "$name"
  # The harness with every section skipped only writes its cargo config and
  # the corpus crate of our derive.
  env SKIP_COLD=1 SKIP_CORPUS=1 SKIP_EXPAND=1 PROJECT_DEPS="$DEPS" \
    bash "$dir/run.sh" "$CRATE" >/dev/null 2>&1
  cd "$dir"
  # As the harness's nightly builds: proc-macro2 1.0.47 would turn on
  # proc_macro features that current nightlies no longer have.
  export RUSTFLAGS="-Zallow-features="
  local out="$RES/$name.txt"; : >"$out"
  local v label args touchf
  for v in "${CORPUS_VARIANTS[@]}"; do
    variant_parts "$v"
    local t="$dir/target/bench/callgrind-$label"
    log "$name: $label"
    cargo +"$NIGHTLY" build -q $args --target-dir "$t"
    touch "$touchf"
    # The compiler's own command line, run again under callgrind.
    local cmd
    cmd=$(cargo +"$NIGHTLY" rustc -v $args --target-dir "$t" -- -Zunpretty=expanded 2>&1 >/dev/null |
      sed -n 's/^ *Running `\(.*\)`$/\1/p' | tail -1)
    local cg="$RES/$name.$label.callgrind"
    local bytes
    bytes=$(eval "env FLOOR_RATIO=${BOTH_RATIO:-20} valgrind --tool=callgrind --callgrind-out-file=$cg $cmd" 2>/dev/null | wc -c)
    local expand
    expand=$(callgrind_annotate --inclusive=yes "$cg" 2>/dev/null |
      awk '/MacroExpander>::expand_crate/ && !found { gsub(",", "", $1); print $1; found = 1 }')
    echo "$label $expand $bytes" >>"$out"
  done
  unset RUSTFLAGS
  cd - >/dev/null
  # expand_crate inclusive and its difference over bridge-empty, in G.
  awk 'NR == 1 { base = $2 }
       { printf "| %s | %.3f G | %.3f G | %s |\n", $1, $2 / 1e9, ($2 - base) / 1e9, $3 }' \
    "$out" >"$RES/$name.md"
  log "$name: $(tr '\n' ' ' <"$RES/$name.md")"
}

# ------------------------------------------------------------------ pathological
run_pathological() {
  log "pathological: building vorna-expand"
  env_info pathological
  local build; build=$(build_bench_target vorna-expand)
  log "pathological: running (about a minute; the largest item peaks near 4.5 GB)"
  python3 "$REPO/bench/pathological.py" "$build/vorna-expand" "$RES" >&2
}

# ------------------------------------------------------------------ main
sections=("$@")
[ ${#sections[@]} -gt 0 ] || sections=(core e2e seronly seronly4 both release scaling pathological readme)
for s in "${sections[@]}"; do
  case $s in
    core) run_core ;;
    e2e) run_harness e2e none ;;
    seronly) run_harness seronly ser-only SKIP_COLD=1 ;;
    seronly4) run_harness seronly4 ser-only SKIP_COLD=1 SKIP_CORPUS=1 FLOOR_RATIO=4 ;;
    both) run_harness "${BOTH_NAME:-both}" none SKIP_COLD=1 SKIP_CORPUS=1 FLOOR_RATIO="${BOTH_RATIO:-20}" ;;
    cold) run_cold ;;
    components) run_components ;;
    callgrind) run_callgrind ;;
    release) run_release ;;
    scaling) run_scaling ;;
    pathological) run_pathological ;;
    readme) python3 "$REPO/bench/summarize.py" "$RES" --readme "$REPO/bench/README.md" ;;
    *) echo "unknown section: $s" >&2; exit 2 ;;
  esac
done
python3 "$REPO/bench/summarize.py" "$RES" >"$RES/summary.md"
log "summary: $RES/summary.md"
