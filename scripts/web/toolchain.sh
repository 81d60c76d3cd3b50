#!/usr/bin/env bash
# Sets up what the browser build needs: Debian's emscripten, Node.js with npm, Chromium for the
# browser tests, and the npm modules (acorn for emscripten's JS optimizer, playwright-core for
# the tests) in the web build folder. Writes WEB_BUILD_DIR/env.sh for later steps to source.
# Safe to run again: installs only what is missing.
#   WEB_BUILD_DIR   web build folder (default: build-web in the repo)
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
WEB_BUILD_DIR="${WEB_BUILD_DIR:-$REPO/build-web}"
mkdir -p "$WEB_BUILD_DIR"
WEB_BUILD_DIR="$(cd "$WEB_BUILD_DIR" && pwd)"

# Debian packages. Node.js may come from elsewhere than Debian (it does on some machines, with
# npm inside), so node and npm are asked for by command, the rest by package.
# dpkg-dev unpacks the source packages that sdl-prefix.sh builds; the browser tests render
# text in a DejaVu font.
PACKAGES=(emscripten chromium cmake ninja-build make dpkg-dev xz-utils python3 ca-certificates
          fonts-dejavu-core)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# npm modules go into the build folder from the pinned lock file, never globally. The copy of
# the lock file there tells whether the installed set is still the wanted one.
NODE_DIR="$WEB_BUILD_DIR/node"
mkdir -p "$NODE_DIR"
if ! cmp -s "$HERE/package-lock.json" "$NODE_DIR/package-lock.json" \
   || [ ! -d "$NODE_DIR/node_modules/acorn" ] || [ ! -d "$NODE_DIR/node_modules/playwright-core" ]; then
    cp "$HERE/package.json" "$HERE/package-lock.json" "$NODE_DIR/"
    echo "Installing the npm modules of scripts/web/package-lock.json into $NODE_DIR"
    # playwright-core never downloads a browser by itself, but say so for any module that might.
    (cd "$NODE_DIR" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

# Debian's emscripten comes with every system library prebuilt in a frozen cache under
# /usr/share/emscripten; it only reads it, so EM_CACHE stays where it is.
# emcc runs on whatever python3 comes first on PATH; a python of the user's own (pyenv and the
# like) starts several times slower than Debian's, and every CMake check pays that, so pin it.
CHROMIUM="$(command -v chromium)"
cat > "$WEB_BUILD_DIR/env.sh" <<EOF
# Written by scripts/web/toolchain.sh; source it before emcc, emcmake or the browser tests.
export WEB_BUILD_DIR="$WEB_BUILD_DIR"
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH="$NODE_DIR/node_modules\${NODE_PATH:+:\$NODE_PATH}"
export NT_CHROMIUM="$CHROMIUM"
export NT_EMSCRIPTEN_TOOLCHAIN="$WEB_BUILD_DIR/emscripten.cmake"
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
EOF
# shellcheck disable=SC1091
. "$WEB_BUILD_DIR/env.sh"

# emscripten's CMake toolchain file asks emcc for the compiler's and its own version each time
# CMake reads it, which is once per configure check: two python runs on every one of SDL2's
# hundreds of checks. Answer both up front; pass this file as CMAKE_TOOLCHAIN_FILE to emcmake.
em_v="$(emcc -v 2>&1)"
clang_version="$(sed -n 's/.*clang version \([0-9.]*\).*/\1/p' <<<"$em_v" | head -1)"
emscripten_version="$(sed -n 's/^emcc (.*) \([0-9.]*\).*/\1/p' <<<"$em_v" | head -1)"
if [ -z "$clang_version" ] || [ -z "$emscripten_version" ]; then
    echo "cannot read the versions from emcc -v:" >&2
    echo "$em_v" >&2
    exit 1
fi
cat > "$NT_EMSCRIPTEN_TOOLCHAIN" <<EOF
# Written by scripts/web/toolchain.sh: emscripten's toolchain file, its version probes answered.
set(CMAKE_C_COMPILER_VERSION "$clang_version")
set(CMAKE_CXX_COMPILER_VERSION "$clang_version")
set(EMSCRIPTEN_VERSION "$emscripten_version")
include("/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake")
EOF

# Prove the pieces work together before anything long starts: emcc must get through its JS
# optimizer (which is where a missing acorn shows), and Chromium must start.
probe="$WEB_BUILD_DIR/probe"
mkdir -p "$probe"
printf 'int main(void) { return 0; }\n' > "$probe/probe.c"
emcc -O2 "$probe/probe.c" -o "$probe/probe.js"
"$NT_CHROMIUM" --version 2>/dev/null
echo "emscripten $emscripten_version (clang $clang_version), node $(node --version), npm $(npm --version)"
echo "Environment: . $WEB_BUILD_DIR/env.sh"
