#!/usr/bin/env bash
# Builds the bare SDL2 browser page (bare.cpp) into WEB_BUILD_DIR/bare with the compile and
# link flags the game's browser build uses, and prints the sizes of its files, raw and gzipped.
# Builds the SDL prefix first if it is not there yet.
#   WEB_BUILD_DIR   web build folder (default: build-web in the repo)
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
export WEB_BUILD_DIR="${WEB_BUILD_DIR:-$REPO/build-web}"
bash "$REPO/scripts/web/sdl-prefix.sh"
# shellcheck disable=SC1091
. "$WEB_BUILD_DIR/env.sh"
PREFIX="$WEB_BUILD_DIR/sdl-prefix"
OUT="$WEB_BUILD_DIR/bare"
mkdir -p "$OUT"

# What every SDL2 game page links: SDL2 by path from the prefix (never -lSDL2, which would
# pick emscripten's own), memory that can grow, IndexedDB for saved files, and the two
# runtime functions SDL2's audio calls from JavaScript. The HTML minifier of emscripten
# 3.1.6 crashes at -O1 and above, so the page is left as written.
CXXFLAGS=(-std=c++20 -O2 -Wall -Wextra -I"$PREFIX/include/SDL2")
LDFLAGS=(
    -O2
    "$PREFIX/lib/libSDL2.a"
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -lidbfs.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['\$autoResumeAudioContext','\$dynCall']"
    -sMINIFY_HTML=0
    --shell-file "$HERE/shell.html"
)
start=$(date +%s%N)
em++ "${CXXFLAGS[@]}" -c "$HERE/bare.cpp" -o "$OUT/bare.o"
em++ "$OUT/bare.o" "${LDFLAGS[@]}" -o "$OUT/index.html"
echo "built $OUT/index.html in $(( ($(date +%s%N) - start) / 1000000 )) ms"

for f in index.html index.js index.wasm; do
    printf '%-11s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$OUT/$f")" "$(gzip -9c "$OUT/$f" | wc -c)"
done
