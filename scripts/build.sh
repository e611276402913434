#!/usr/bin/env bash
# Configures and builds the game (and its tests and benchmarks) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja ${KURLOS_BUILD_TYPE:+-DCMAKE_BUILD_TYPE="$KURLOS_BUILD_TYPE"} >/dev/null
cmake --build build --parallel "$(nproc)"
