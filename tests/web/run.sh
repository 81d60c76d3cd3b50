#!/usr/bin/env bash
# Builds the bare SDL2 page (and, the first time, the toolchain and the SDL prefix), the page
# that exercises the prefix's libraries and, unless scripts/web.sh made it already, the game's
# site; then runs the browser tests in tests/web with Node's test runner and Debian's
# Chromium.
#   WEB_BUILD_DIR   web build folder (default: build-web in the repo)
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
export WEB_BUILD_DIR="${WEB_BUILD_DIR:-$REPO/build-web}"
bash "$REPO/bench/web/build-bare.sh"
# shellcheck disable=SC1091
. "$WEB_BUILD_DIR/env.sh"
# shellcheck disable=SC1091
. "$REPO/scripts/web/flags.sh"

FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
LIBS="$WEB_BUILD_DIR/libs"
mkdir -p "$LIBS"
em++ "${WEB_CXXFLAGS[@]}" -c "$HERE/libs.cpp" -o "$LIBS/libs.o"
em++ "$LIBS/libs.o" "${WEB_SDL_LIBS[@]}" "${WEB_LDFLAGS[@]}" \
    --embed-file "$FONT@/fonts/DejaVuSans.ttf" \
    --shell-file "$REPO/bench/web/shell.html" -o "$LIBS/index.html"

[ -f "$WEB_BUILD_DIR/site/index.html" ] || bash "$REPO/scripts/web.sh" --no-serve

node --test "$HERE"/*.test.mjs
