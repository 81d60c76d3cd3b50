#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Nine Tiles and runs every test.
#   BUILD_DIR   build folder (default: build)
#   JOBS        parallel compile jobs (default: number of cores)
#   TEST_JOBS   tests at a time (default: twice JOBS, as many tests wait on the game)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# shellcheck disable=SC1091
. scripts/quiet-passes.sh
BUILD_DIR="${BUILD_DIR:-build}"
JOBS="${JOBS:-$(nproc)}"
TEST_JOBS="${TEST_JOBS:-$(( JOBS * 2 ))}"

# The tests' own sources at -O1: their work is in the code they test, which builds as it ships.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DNT_WARNINGS_AS_ERRORS="${NT_WARNINGS_AS_ERRORS:-OFF}" -DNT_TEST_COMPILE_OPTIONS=-O1 \
      ${CMAKE_EXTRA_ARGS:-}
cmake --build "$BUILD_DIR" -j "$JOBS"
# A passing test says nothing but a count every hundred; a failing one prints its output, and
# CTest's summary closes the run (the whole log: $BUILD_DIR/Testing/Temporary/LastTest.log).
ctest --test-dir "$BUILD_DIR" -j "$TEST_JOBS" --output-on-failure --timeout 600 "$@" | quiet_passes
