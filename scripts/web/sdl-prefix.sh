#!/usr/bin/env bash
# Builds static SDL2, SDL2_image, SDL2_ttf and FreeType for WebAssembly into
# WEB_BUILD_DIR/sdl-prefix, from Debian's source packages of the versions the desktop build
# uses. Does nothing when the prefix was already built by this same script for the same
# versions. Runs scripts/web/toolchain.sh first.
#   WEB_BUILD_DIR   web build folder (default: build-web in the repo)
#   JOBS            parallel jobs (default: number of cores)
#   FORCE=1         rebuild even if the prefix is complete
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
export WEB_BUILD_DIR="${WEB_BUILD_DIR:-$REPO/build-web}"
bash "$HERE/toolchain.sh"
# shellcheck disable=SC1091
. "$WEB_BUILD_DIR/env.sh"
JOBS="${JOBS:-$(nproc)}"

# Upstream versions, the same as the desktop build links against.
declare -A WANT=(
    [libsdl2]=2.26.5
    [libsdl2-image]=2.6.3
    [libsdl2-ttf]=2.20.1
    [freetype]=2.12.1
)
SOURCES=(libsdl2 libsdl2-image libsdl2-ttf freetype)

PREFIX="$WEB_BUILD_DIR/sdl-prefix"
SRC="$WEB_BUILD_DIR/sdl-src"
BUILD="$WEB_BUILD_DIR/sdl-build"
STAMP="$PREFIX/.complete"

# The stamp names everything that decides what lands in the prefix: this script (which holds
# every option), the compiler, and the wanted versions.
want_stamp() {
    echo "script $(sha256sum "$HERE/sdl-prefix.sh" | cut -d' ' -f1)"
    echo "emscripten $(emcc -dumpversion)"
    for p in "${SOURCES[@]}"; do echo "$p ${WANT[$p]}"; done
}
if [ "${FORCE:-0}" != 1 ] && [ -f "$STAMP" ] && cmp -s "$STAMP" <(want_stamp); then
    echo "SDL prefix up to date: $PREFIX"
    exit 0
fi

t0=$(date +%s)
stamp_time() { echo "[$(( $(date +%s) - t0 ))s] $*"; }

# Fetch the source packages through a private apt configuration: a deb-src copy of the
# machine's Debian entries, with its own lists and cache, so /etc/apt and the machine's lists
# stay as they are. Entries may be in either of apt's formats: deb822 `.sources` files, or
# one-line `deb …` entries in /etc/apt/sources.list and `.list` files.
APT_DIR="$WEB_BUILD_DIR/apt"
rm -rf "$APT_DIR/sources.list.d"
mkdir -p "$APT_DIR/sources.list.d" "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
src_entries=""
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -q 'debian' "$f" && src_entries+="$(sed 's/^Types:.*/Types: deb-src/' "$f")"$'\n\n'
done
[ -n "$src_entries" ] && printf '%s' "$src_entries" > "$APT_DIR/sources.list.d/debian-src.sources"
src_lines=""
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    src_lines+="$(sed -n 's/^[[:space:]]*deb\([[:space:]].*debian.*\)$/deb-src\1/p' "$f")"$'\n'
done
src_lines="$(grep -v '^$' <<<"$src_lines" | sort -u || true)"
[ -n "$src_lines" ] && printf '%s\n' "$src_lines" > "$APT_DIR/sources.list.d/debian-src.list"
if [ -z "$src_entries" ] && [ -z "$src_lines" ]; then
    echo "no Debian entry in /etc/apt/sources.list or /etc/apt/sources.list.d/ to take the source packages from" >&2
    exit 1
fi
APT_OPTS=(
    -o Dir::Etc::SourceList=/dev/null
    -o Dir::Etc::SourceParts="$APT_DIR/sources.list.d"
    -o Dir::State::Lists="$APT_DIR/lists"
    -o Dir::Cache="$APT_DIR/cache"
    -o APT::Sandbox::User=root
    -q
)
apt-get "${APT_OPTS[@]}" update >"$APT_DIR/update.log" 2>&1 || { cat "$APT_DIR/update.log" >&2; exit 1; }

rm -rf "$SRC" "$BUILD" "$PREFIX"
mkdir -p "$SRC/downloads" "$BUILD" "$PREFIX"
(cd "$SRC/downloads" && apt-get "${APT_OPTS[@]}" source --download-only "${SOURCES[@]}" >"$BUILD/fetch.log" 2>&1) \
    || { cat "$BUILD/fetch.log" >&2; exit 1; }
declare -A DIR
: > "$BUILD/versions.txt"
for p in "${SOURCES[@]}"; do
    dsc=("$SRC/downloads/${p}_${WANT[$p]}"*.dsc)
    if [ ${#dsc[@]} -ne 1 ] || [ ! -f "${dsc[0]}" ]; then
        echo "Debian offers no single source of $p ${WANT[$p]}; found: $(ls "$SRC/downloads" | grep "^${p}_" | grep dsc)" >&2
        exit 1
    fi
    version="$(sed -n 's/^Version: //p' "${dsc[0]}")"
    echo "$p $version" >> "$BUILD/versions.txt"
    DIR[$p]="$SRC/$p"
    # apt has checked the files against the signed archive index already.
    dpkg-source --no-check -x "${dsc[0]}" "${DIR[$p]}" >>"$BUILD/fetch.log" 2>&1
done
stamp_time "sources: $(tr '\n' ' ' < "$BUILD/versions.txt")"

COMMON=(
    -G Ninja
    -DCMAKE_TOOLCHAIN_FILE="$NT_EMSCRIPTEN_TOOLCHAIN"
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_FLAGS_RELEASE="-Oz -DNDEBUG"
    -DCMAKE_INSTALL_PREFIX="$PREFIX"
    -DCMAKE_PREFIX_PATH="$PREFIX"
    -DCMAKE_FIND_ROOT_PATH="$PREFIX"
    -DBUILD_SHARED_LIBS=OFF
)

# Every 20 s while a library builds: how far its build has got, so a long configure or
# compile shows itself.
heartbeat() {
    local pid="$1" name="$2" log="$3" last
    while sleep 20 && kill -0 "$pid" 2>/dev/null; do
        last="$(grep -o '^\[[0-9]*/[0-9]*\]' "$log" | tail -1 || true)"
        stamp_time "$name: ${last:+compiling $last}${last:-configuring}"
    done
}

# One library: configure, build, install, each step's output in its log and shown on failure.
build_one() {
    local name="$1" src="$2"; shift 2
    local log="$BUILD/$name.log" start job beat rc=0
    start=$(date +%s)
    { emcmake cmake -S "$src" -B "$BUILD/$name" "${COMMON[@]}" "$@" \
      && cmake --build "$BUILD/$name" -j "$JOBS" \
      && cmake --install "$BUILD/$name"; } >"$log" 2>&1 &
    job=$!
    heartbeat "$job" "$name" "$log" &
    beat=$!
    wait "$job" || rc=$?
    kill "$beat" 2>/dev/null || true
    wait "$beat" 2>/dev/null || true
    if [ "$rc" -ne 0 ]; then
        tail -40 "$log" >&2
        echo "$name failed; the whole log is $log" >&2
        return 1
    fi
    stamp_time "$name built in $(( $(date +%s) - start ))s"
}

# SDL2 keeps the subsystems a game uses (video with the GLES2 renderer, audio, events, timers,
# touch) and leaves out what a browser page has no use for: every byte of the library is
# downloaded before the first frame. So no joysticks (their controller database alone is tens
# of kilobytes), SDL's own small iconv instead of the C library's with its Asian code pages,
# and neither the software renderer (the page needs WebGL anyway), YUV surfaces, RLE nor the
# generated blitters (pictures are converted once, at load, by the generic blitter).
# Its configure is the long pole, hundreds of checks one after another, so FreeType builds
# beside it; the two SDL libraries need SDL2 and then build side by side.
build_sdl2() {
    build_one sdl2 "${DIR[libsdl2]}" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL2_DISABLE_SDL2MAIN=ON -DSDL2_DISABLE_UNINSTALL=ON \
        -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF \
        -DSDL_JOYSTICK=OFF -DSDL_SYSTEM_ICONV=OFF \
        -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON \
        -DCMAKE_C_FLAGS="-DSDL_VIDEO_RENDER_SW=0 -DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_AUTO=0"
}
build_freetype() {
    # No zlib, bzip2, PNG, HarfBuzz or Brotli: plain TrueType outlines are all the game's
    # fonts need, and none of those libraries is in the prefix. For the same reason the module
    # list keeps the TrueType driver, the SFNT tables it reads and the anti-aliasing
    # rasterizer; the other font formats, hinters and renderers are never linked.
    cat > "${DIR[freetype]}/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
    # Nor the features of other font files: compressed (gzip, LZW, WOFF) and Mac fonts, glyphs
    # loaded piecemeal, SVG, colour and bitmap glyphs, variable fonts, BDF properties. The
    # TrueType hinting stays, so text looks as on the desktop.
    local option
    for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_MAC_FONTS \
                  FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS \
                  TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF; do
        sed -i "s|^#define $option\$|/* #define $option */|" \
            "${DIR[freetype]}/include/freetype/config/ftoption.h"
        if grep -q "^#define $option\$" "${DIR[freetype]}/include/freetype/config/ftoption.h"; then
            echo "FreeType option $option still on" >&2
            return 1
        fi
    done
    build_one freetype "${DIR[freetype]}" \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_image() {
    # PNG only, decoded by the stb_image inside the tarball.
    local off=()
    for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
        off+=("-DSDL2IMAGE_$f=OFF")
    done
    build_one sdl2-image "${DIR[libsdl2-image]}" \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON "${off[@]}"
}
build_ttf() {
    build_one sdl2-ttf "${DIR[libsdl2-ttf]}" \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

# Run the given builders side by side; fail if any of them failed.
together() {
    local pids=() f rc=0
    for f in "$@"; do "$f" & pids+=($!); done
    for f in "${pids[@]}"; do wait "$f" || rc=1; done
    return $rc
}
together build_sdl2 build_freetype
together build_image build_ttf

# Every library the game links by path must be there.
for lib in libSDL2.a libSDL2_image.a libSDL2_ttf.a libfreetype.a; do
    if [ ! -f "$PREFIX/lib/$lib" ]; then
        echo "$lib missing from $PREFIX/lib after the build" >&2
        exit 1
    fi
done
cp "$BUILD/versions.txt" "$PREFIX/versions.txt"
want_stamp > "$STAMP"
stamp_time "SDL prefix complete with $JOBS jobs: $PREFIX"
