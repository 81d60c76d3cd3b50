#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a Linux desktop expects: the
# executable, its resources beside it, a valid desktop entry and AppStream metadata, the icon,
# and that the installed game starts and finds its resources on its own.
#   usage: install_test.sh BUILD_DIR
set -euo pipefail
BUILD_DIR="$1"
PREFIX="$(mktemp -d)"
DATA="$(mktemp -d)"
trap 'rm -rf "$PREFIX" "$DATA"' EXIT
ID=com.ninetiles.NineTiles

cmake --install "$BUILD_DIR" --prefix "$PREFIX" >/dev/null
for file in bin/ninetiles share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
            share/icons/hicolor/256x256/apps/$ID.png share/ninetiles/Solutions/level48 \
            share/ninetiles/art/tile_bridge.png share/ninetiles/sound/win.wav \
            share/ninetiles/fonts/DejaVuSans.ttf share/ninetiles/art/LICENSE-NotoColorEmoji.txt; do
    [[ -e "$PREFIX/$file" ]] || { echo "missing after install: $file" >&2; exit 1; }
done
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$PREFIX/share/metainfo/$ID.metainfo.xml"
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$PREFIX/share/applications/$ID.desktop"
fi
"$PREFIX/bin/ninetiles" --version | grep -q '^ninetiles [0-9]'
# Copied elsewhere the installed tree still works: the game looks beside its executable.
MOVED="$(mktemp -d)"
trap 'rm -rf "$PREFIX" "$DATA" "$MOVED"' EXIT
cp -r "$PREFIX"/. "$MOVED"/
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$MOVED/bin/ninetiles" --data-dir "$DATA" --no-ads --quit-after-first-frame | grep -q first-frame
echo "install layout ok"
