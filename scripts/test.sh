#!/usr/bin/env bash
# Runs every test of the project: the C++ unit tests (a plain build, then one
# with AddressSanitizer and UndefinedBehaviorSanitizer under clang), then the
# cargo workspace (the derive crate built by cargo, the runtime, the
# end-to-end tests through the real compiler). Every stage runs even when an
# earlier one failed; the exit status is non-zero if any failed.
set -euo pipefail
cd "$(dirname "$0")/.."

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

cargo_build() { cargo build --offline -j "$jobs"; }

cargo_tests() { cargo test --workspace --offline -j "$jobs"; }

failed=()
stage() {
  printf '\n=== %s\n' "$1"
  if ! "$2"; then
    failed+=("$1")
  fi
}

stage "C++ core and unit tests (g++)" cpp_tests
stage "C++ unit tests with sanitizers (clang++)" sanitizer_tests
stage "cargo build" cargo_build
stage "cargo test" cargo_tests

if ((${#failed[@]})); then
  printf '\nFAILED:\n'
  printf '  %s\n' "${failed[@]}"
  exit 1
fi
printf '\nall tests passed\n'
