#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine and runs every test:
#  1. builds the game, its tests and its benchmarks with AddressSanitizer and UndefinedBehaviorSanitizer
#     into build-asan/ and runs the whole CTest suite there in parallel, the headless end-to-end
#     autoplay runs of the game included: a failing case or any sanitizer finding fails the run. One
#     build, not a plain one beside it, keeps a two-core CI run short; the plain build (scripts/build.sh)
#     is the same code at the same optimisation, without the checks;
#  2. builds the game for the web into build-web/ (Emscripten's clang on libc++, warnings as errors,
#     so code that only one standard library accepts is caught there) and plays it in Chromium on a
#     phone-sized page with touch (scripts/web.sh --test).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

cmake -S . -B build-asan -G Ninja -DKURLOS_SANITIZE=address,undefined >/dev/null
cmake --build build-asan --parallel "$(nproc)"
ctest --test-dir build-asan --parallel "$(nproc)" --output-on-failure --timeout 1500
echo "sanitized build: every test, the game's autoplay runs included, ran clean"

# The sanitized build's generated content is the web build's too: the same generator made it.
KURLOS_WEB_GENERATED="$PWD/build-asan/generated" bash scripts/web.sh --test
echo "web build: the game played in Chromium with touch, and its progress survived a reload"
