#!/usr/bin/env bash
# Runs every test of the project: the C++ unit tests (a plain build, then one
# with AddressSanitizer and UndefinedBehaviorSanitizer under clang), then the
# cargo workspace (the derive crate built by cargo, the runtime, the
# end-to-end tests through the real compiler).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
generator=()
if command -v ninja >/dev/null 2>&1; then
  generator=(-G Ninja)
fi

step() { printf '\n=== %s\n' "$*"; }

# Configures a build dir once; a dir made with another generator is remade.
configure() {
  local dir="$1"
  shift
  if [[ -f "$dir/CMakeCache.txt" ]] &&
     ! grep -q "CMAKE_GENERATOR:INTERNAL=${generator[1]:-Unix Makefiles}\$" "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  cmake -S . -B "$dir" "${generator[@]}" "$@"
}

step "C++ core and unit tests"
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNA_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

step "C++ unit tests with sanitizers (clang)"
configure build-asan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DVORNA_SANITIZE=ON -DVORNA_WERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

step "cargo build"
cargo build --offline -j "$jobs"

step "cargo test"
cargo test --workspace --offline -j "$jobs"

step "all tests passed"
