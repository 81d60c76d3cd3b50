#!/usr/bin/env bash
# Builds Nine Tiles for the browser on a fresh Debian 12 machine and serves it on localhost:
# the toolchain and the SDL libraries for WebAssembly (scripts/web/), the resource generators
# built natively and run, the game built with emscripten, then the site (web/package.mjs).
#   bash scripts/web.sh [--no-serve] [--port N]
#   --no-serve      stop after the build and print the site's folder
#   --port N        serve on port N (default 8080)
#   WEB_BUILD_DIR   web build folder (default: build-web); the site is WEB_BUILD_DIR/site
#   NATIVE_BUILD_DIR  native build whose resources the page ships (default: build when it is
#                   configured already, else WEB_BUILD_DIR/native)
#   JOBS            parallel jobs (default: number of cores)
set -euo pipefail
REPO="$(cd "$(dirname "$0")/.." && pwd)"
cd "$REPO"
serve=1
port=8080
while [ $# -gt 0 ]; do
    case "$1" in
        --no-serve) serve=0 ;;
        --port) port="${2:?--port needs a number}"; shift ;;
        *) echo "usage: bash scripts/web.sh [--no-serve] [--port N]" >&2; exit 2 ;;
    esac
    shift
done
export WEB_BUILD_DIR="${WEB_BUILD_DIR:-$REPO/build-web}"
JOBS="${JOBS:-$(nproc)}"
t0=$(date +%s)
step() { echo "== [$(( $(date +%s) - t0 ))s] $*"; }

step "toolchain and SDL libraries for WebAssembly"
bash scripts/install-deps.sh
JOBS="$JOBS" bash scripts/web/sdl-prefix.sh
# shellcheck disable=SC1091
. "$WEB_BUILD_DIR/env.sh"
# shellcheck disable=SC1091
. scripts/web/flags.sh

# The generators are native programs. A configured build folder already has them (and
# often their output); otherwise a build of the game alone is made for them.
NATIVE_BUILD_DIR="${NATIVE_BUILD_DIR:-}"
if [ -z "$NATIVE_BUILD_DIR" ]; then
    NATIVE_BUILD_DIR="$REPO/build"
    [ -f "$NATIVE_BUILD_DIR/CMakeCache.txt" ] || NATIVE_BUILD_DIR="$WEB_BUILD_DIR/native"
fi
step "resources (native build in $NATIVE_BUILD_DIR)"
if [ ! -f "$NATIVE_BUILD_DIR/CMakeCache.txt" ]; then
    cmake -S . -B "$NATIVE_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DNT_BUILD_TESTS=OFF -DNT_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$NATIVE_BUILD_DIR" -j "$JOBS" --target nt_solutions nt_art nt_sound nt_fonts
RES="$(sed -n 's/^NT_RESOURCE_DIR:PATH=//p' "$NATIVE_BUILD_DIR/CMakeCache.txt")"

# The page gets only what the game loads (web/stage.mjs): what the first frame needs in the
# data package, downloaded before it; the music in a bundle fetched after it.
DATA="$WEB_BUILD_DIR/data"
LATER="$WEB_BUILD_DIR/data-later"
node web/stage.mjs "$RES" "$DATA" "$LATER"

step "the game for the browser"
GAME="$WEB_BUILD_DIR/game"
link_flags="$(IFS=';'; echo "${WEB_LDFLAGS[*]}")"
emcmake cmake -S . -B "$GAME" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$NT_EMSCRIPTEN_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="$WEB_OPT -DNDEBUG" \
    -DNT_WARNINGS_AS_ERRORS="${NT_WARNINGS_AS_ERRORS:-OFF}" \
    -DNT_WEB_SDL_PREFIX="$WEB_SDL_PREFIX" -DNT_WEB_DATA_DIR="$DATA" \
    -DNT_WEB_LINK_FLAGS="$link_flags" >"$WEB_BUILD_DIR/game-configure.log" \
    || { cat "$WEB_BUILD_DIR/game-configure.log" >&2; exit 1; }
cmake --build "$GAME" -j "$JOBS" --target ninetiles

SITE="$WEB_BUILD_DIR/site"
node web/package.mjs "$GAME/app" "$RES" "$LATER" "$SITE"
step "site ready: $SITE"
if [ "$serve" = 0 ]; then
    echo "$SITE"
    exit 0
fi
echo "Open the address below in a browser; Ctrl+C stops the server."
exec node tests/web/serve.mjs "$SITE" --port "$port"
