#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine and runs every test:
#  1. builds with g++ (libstdc++) and runs the whole CTest suite in parallel, which includes
#     headless end-to-end autoplay runs of the game;
#  2. builds the tests and the game again with AddressSanitizer and UndefinedBehaviorSanitizer
#     into build-asan/ (no benchmarks) and runs the same suite there: any finding fails the run;
#  3. compiles every library of the game with clang 14 on libc++ 14, the web build's toolchain,
#     so code that only one standard library accepts is caught.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --parallel "$(nproc)" --output-on-failure --timeout 600

cmake -S . -B build-asan -G Ninja -DKURLOS_SANITIZE=address,undefined -DKURLOS_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan --parallel "$(nproc)"
ctest --test-dir build-asan --parallel "$(nproc)" --output-on-failure --timeout 900
echo "sanitized build: every test, the game's autoplay runs included, ran clean"

CXX=clang++-14 CC=clang-14 cmake -S . -B build-libcxx -G Ninja \
  -DCMAKE_CXX_FLAGS="-stdlib=libc++" \
  -DKURLOS_BUILD_TESTS=OFF -DKURLOS_BUILD_BENCH=OFF -DKURLOS_BUILD_APP=OFF >/dev/null
cmake --build build-libcxx --parallel "$(nproc)"
echo "libc++ build: every library compiles with clang 14 on libc++ 14"
