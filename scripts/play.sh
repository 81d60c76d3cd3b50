#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Nine Tiles and starts the game.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD_DIR" -j "$(nproc)" --target ninetiles
exec "$BUILD_DIR/app/ninetiles" "$@"
