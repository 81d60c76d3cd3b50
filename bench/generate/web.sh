#!/usr/bin/env bash
# Builds GenerateTimes.cpp and what it measures (the puzzle core, the generator, the game's ways
# to play over a memory store) with emscripten into WEB_BUILD_DIR/generate-bench<levels> and runs it
# under node: the generation figures of the browser build. Objects are compiled at $OPT (the
# puzzle core at $CORE_OPT); the link is $OPT when scripts/web/toolchain.sh has put acorn on
# NODE_PATH (build-web/env.sh), else -O0, since the JS optimiser of emscripten 3.1.6 needs it.
# Arguments go to the program: `par` measures par alone.
#   usage: web.sh [par]
#   WEB_BUILD_DIR   web build folder (default: build-web in the repo)
#   JOBS            compilers at a time (default 8)
#   OPT             optimisation level of the game's code (default -Oz, as in the browser's game)
#   CORE_OPT        the same for the puzzle core, model, levels, solve and generate (default
#                   -O2, as in the browser's game: cmake/Web.cmake)
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
WEB_BUILD_DIR="${WEB_BUILD_DIR:-$REPO/build-web}"
OPT="${OPT:--Oz}"
CORE_OPT="${CORE_OPT:--O2}"
OUT="$WEB_BUILD_DIR/generate-bench$OPT$CORE_OPT"
mkdir -p "$OUT"
LINK_OPT=-O0
if [[ -f "$WEB_BUILD_DIR/env.sh" ]]; then
    # shellcheck disable=SC1091
    . "$WEB_BUILD_DIR/env.sh"
    LINK_OPT=$OPT
fi
export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}"

sources=("$REPO"/generate/*.cpp "$REPO"/solve/*.cpp "$REPO"/levels/*.cpp "$REPO"/model/*.cpp
         "$REPO"/engine/prefs/{MemoryStore,PreferenceTable}.cpp
         "$REPO"/game/{GeneratedModes,GeneratedSlot,LevelFlow,Move,MoveHistory,MoveRecord}.cpp
         "$REPO"/game/{GamePreferences,StoredKeys}.cpp
         "$HERE"/GenerateMeasures.cpp "$HERE"/GenerateTimes.cpp)
objects=()
for source in "${sources[@]}"; do
    object="$OUT/$(basename "${source%.cpp}").o"
    level="$OPT"
    case "$source" in "$REPO"/generate/* | "$REPO"/solve/* | "$REPO"/levels/* | "$REPO"/model/*) level="$CORE_OPT" ;; esac
    em++ -std=c++20 "$level" -I"$REPO" -c "$source" -o "$object" &
    objects+=("$object")
    # A few compilers at a time.
    while (( $(jobs -r | wc -l) >= ${JOBS:-8} )); do wait -n; done
done
wait
em++ "${objects[@]}" "$LINK_OPT" -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node \
    -o "$OUT/generate-times.js"
echo "emscripten $(em++ --version | head -n1 | sed 's/.*) //'), core $CORE_OPT, the rest $OPT, link $LINK_OPT, node $(node --version)"
node --no-experimental-fetch "$OUT/generate-times.js" "$@"
