#!/usr/bin/env bash
# Builds the bare SDL2 page (and, first time, the toolchain and SDL prefix), then runs the
# browser tests in tests/web with Node's test runner and Debian's Chromium.
#   WEB_BUILD_DIR   web build folder (default: build-web in the repo)
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
export WEB_BUILD_DIR="${WEB_BUILD_DIR:-$REPO/build-web}"
bash "$REPO/bench/web/build-bare.sh"
# shellcheck disable=SC1091
. "$WEB_BUILD_DIR/env.sh"
node --test "$HERE"/*.test.mjs
