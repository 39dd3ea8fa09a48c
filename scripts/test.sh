#!/usr/bin/env bash
# Runs every test of the project, after installing what is missing
# (scripts/install-deps.sh): the C++ unit tests (a plain build, then one
# with AddressSanitizer and UndefinedBehaviorSanitizer under clang), a fuzz
# smoke of each fuzz target, the thread test under ThreadSanitizer, then the
# cargo workspace (the derive crate built by cargo, the runtime, the
# end-to-end tests through the real compiler). Every stage runs even when an
# earlier one failed; the exit status is non-zero if any failed.
set -euo pipefail
cd "$(dirname "$0")/.."

# The Rust toolchain lives in the user's cargo home when rustup installed it.
cargo_home="${CARGO_HOME:-${HOME:-/root}/.cargo}"
if ! command -v cargo >/dev/null 2>&1 && [[ -x "$cargo_home/bin/cargo" ]]; then
  export PATH="$cargo_home/bin:$PATH"
fi
./scripts/install-deps.sh

jobs="$(nproc)"
generator=()
if command -v ninja >/dev/null 2>&1; then
  generator=(-G Ninja)
fi

# Configures a build dir; a dir made with another generator is remade.
configure() {
  local dir="$1"
  shift
  if [[ -f "$dir/CMakeCache.txt" ]] &&
     ! grep -q "^CMAKE_GENERATOR:INTERNAL=${generator[1]:-Unix Makefiles}\$" "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  cmake -S . -B "$dir" "${generator[@]}" "$@"
}

# Warnings fail only the clang build: g++'s flow-based warnings at -O2
# (maybe-uninitialized) have false positives that no code change should need.
cpp_tests() {
  configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNA_WERROR=OFF &&
    cmake --build build -j "$jobs" &&
    ctest --test-dir build --output-on-failure -j "$jobs"
}

sanitizer_tests() {
  configure build-asan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
      -DVORNA_SANITIZE=ON -DVORNA_WERROR=ON &&
    cmake --build build-asan -j "$jobs" &&
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure -j "$jobs"
}

# The fuzz targets with the core instrumented, about a minute each on the
# committed corpus (fuzz/smoke.sh; fuzz/README.md has the long runs).
fuzz_smoke() {
  configure build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVORNA_FUZZ=ON -DVORNA_SANITIZE=ON -DVORNA_WERROR=ON &&
    cmake --build build-fuzz -j "$jobs" --target parse_fuzz item_fuzz bridge_fuzz &&
    ./fuzz/smoke.sh build-fuzz 60
}

# Both derives on 8 threads at once under ThreadSanitizer. Older sanitizer
# runtimes cannot map their shadow memory under the address randomisation of
# some kernels; the test then runs again with randomisation off.
thread_tests() {
  configure build-tsan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVORNA_TSAN=ON -DVORNA_WERROR=ON &&
    cmake --build build-tsan -j "$jobs" --target threads_test || return 1
  local run=(env TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
             ctest --test-dir build-tsan -R '^threads[.]' --output-on-failure)
  local out
  if out="$("${run[@]}" 2>&1)"; then
    printf '%s\n' "$out"
    return 0
  fi
  printf '%s\n' "$out"
  grep -q 'unexpected memory mapping' <<<"$out" || return 1
  echo "retrying with address randomisation off"
  setarch "$(uname -m)" -R "${run[@]}"
}

cargo_build() { cargo build --offline -j "$jobs"; }

cargo_tests() { cargo test --workspace --offline -j "$jobs"; }

failed=()
# Every stage's output is also kept here, for the totals at the end.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
stage() {
  printf '\n=== %s\n' "$1"
  if ! "$2" 2>&1 | tee -a "$log"; then
    failed+=("$1")
  fi
}

# Sums the test counts that ctest and cargo test printed.
totals() {
  awk '
    /tests passed, [0-9]+ tests? failed out of [0-9]+/ {
      for (i = 1; i <= NF; i++) {
        if ($i == "failed") bad = $(i - 2)
        if ($i == "of") all = $(i + 1)
      }
      passed += all - bad; failed += bad
    }
    /^test result: / {
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^passed;/) passed += $(i - 1)
        if ($i ~ /^failed;/) failed += $(i - 1)
      }
    }
    END { printf "total: %d passed, %d failed\n", passed, failed }
  ' "$log"
}

stage "C++ core and unit tests (g++)" cpp_tests
stage "C++ unit tests with sanitizers (clang++)" sanitizer_tests
stage "fuzz smoke (clang++, libFuzzer)" fuzz_smoke
stage "threads under ThreadSanitizer (clang++)" thread_tests
stage "cargo build" cargo_build
stage "cargo test" cargo_tests

printf '\n'
if ((${#failed[@]})); then
  printf 'FAILED:\n'
  printf '  %s\n' "${failed[@]}"
  totals
  exit 1
fi
printf 'all stages passed\n'
totals
