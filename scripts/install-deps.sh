#!/usr/bin/env bash
# Installs what the tests need and the machine lacks, on Debian: the C++
# compilers, CMake, GoogleTest, clang's sanitizer runtime and the Rust
# toolchain. Installs nothing when everything is there. Needs root (or sudo)
# only when something is missing.
set -euo pipefail

missing=()
need_command() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
need_package() { dpkg -s "$1" >/dev/null 2>&1 || missing+=("$1"); }
need_command g++ g++
need_command cmake cmake
need_command clang++ clang
need_command cargo cargo
need_command rustc rustc
need_package libgtest-dev
# The sanitizer runtime of clang comes in a package of its own.
if command -v clang++ >/dev/null 2>&1; then
  probe="$(mktemp -d)"
  if ! echo 'int main() { return 0; }' |
       clang++ -x c++ -fsanitize=address,undefined - -o "$probe/a.out" >/dev/null 2>&1; then
    missing+=(libclang-rt-dev)
  fi
  rm -rf "$probe"
fi

((${#missing[@]})) || exit 0

echo "installing: ${missing[*]}"
as_root=()
if [[ "$(id -u)" != 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "missing: ${missing[*]}; install them as root (apt-get install ${missing[*]})" >&2
    exit 1
  fi
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
