#!/usr/bin/env bash
# Builds the bare SDL2 browser page (bare.cpp) into WEB_BUILD_DIR/bare with the compile and
# link flags of the game's browser build (scripts/web/flags.sh), and prints the sizes of its
# files, raw and gzipped. Builds the SDL prefix first if it is not there yet.
#   WEB_BUILD_DIR   web build folder (default: build-web in the repo)
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
export WEB_BUILD_DIR="${WEB_BUILD_DIR:-$REPO/build-web}"
bash "$REPO/scripts/web/sdl-prefix.sh"
# shellcheck disable=SC1091
. "$WEB_BUILD_DIR/env.sh"
# shellcheck disable=SC1091
. "$REPO/scripts/web/flags.sh"
OUT="$WEB_BUILD_DIR/bare"
mkdir -p "$OUT"

# SDL2 alone: the baseline has nothing of the other libraries.
start=$(date +%s%N)
em++ "${WEB_CXXFLAGS[@]}" -c "$HERE/bare.cpp" -o "$OUT/bare.o"
em++ "$OUT/bare.o" "$WEB_SDL_PREFIX/lib/libSDL2.a" "${WEB_LDFLAGS[@]}" \
    --shell-file "$HERE/shell.html" -o "$OUT/index.html"
echo "built $OUT/index.html in $(( ($(date +%s%N) - start) / 1000000 )) ms"

for f in index.html index.js index.wasm; do
    printf '%-11s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$OUT/$f")" "$(gzip -9c "$OUT/$f" | wc -c)"
done
