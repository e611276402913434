#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine and starts the game. Extra arguments go to the game
# (e.g. --headless --autoplay 5).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/app/kurlos "$@"
