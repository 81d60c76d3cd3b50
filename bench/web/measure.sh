#!/usr/bin/env bash
# The browser build's figures for docs/performance.md (bench/web/measure.mjs): page load
# against the bare SDL2 page, first-visit transfer by file, idle CPU, frame times while a tile
# turns. Builds the bare page, and the game's site unless it is there already.
#   bash bench/web/measure.sh [rounds (10)] [idle seconds (10)] [turns (10)]
#   WEB_BUILD_DIR   web build folder (default: build-web in the repo)
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
export WEB_BUILD_DIR="${WEB_BUILD_DIR:-$REPO/build-web}"
[ -f "$WEB_BUILD_DIR/site/index.html" ] || bash "$REPO/scripts/web.sh" --no-serve
bash "$HERE/build-bare.sh" >/dev/null
# shellcheck disable=SC1091
. "$WEB_BUILD_DIR/env.sh"
node "$HERE/measure.mjs" "$@" | tee "$WEB_BUILD_DIR/measure.md"
