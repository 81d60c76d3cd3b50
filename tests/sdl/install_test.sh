#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a Linux desktop and a distribution
# expect: the executable, its resources beside it, a valid desktop entry that names the window's
# class, valid AppStream metadata with a screenshot, a homepage and a content rating, icons in
# every hicolor size and a scalable one, a manual page, the licences of everything shipped, and
# that the installed game starts and finds its resources on its own. The manual page and the
# README name every option of --help and every command of the script parser, and the AppStream
# metadata every way to play.
#   usage: install_test.sh BUILD_DIR
set -euo pipefail
BUILD_DIR="$1"
SOURCE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
README="$SOURCE_DIR/README.md"
PREFIX="$(mktemp -d)"
DATA="$(mktemp -d)"
MOVED="$(mktemp -d)"
trap 'rm -rf "$PREFIX" "$DATA" "$MOVED"' EXIT
ID=com.ninetiles.NineTiles
fail() { echo "install: $*" >&2; exit 1; }

cmake --install "$BUILD_DIR" --prefix "$PREFIX" >/dev/null
for file in bin/ninetiles share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
            share/ninetiles/Solutions/level48 share/ninetiles/art/tile_bridge.png \
            share/ninetiles/art/icons/icon-64.png share/ninetiles/sound/win.wav \
            share/ninetiles/fonts/DejaVuSans.ttf share/ninetiles/art/LICENSE-NotoColorEmoji.txt \
            share/icons/hicolor/scalable/apps/$ID.svg share/man/man6/ninetiles.6 \
            share/licenses/ninetiles/LICENSE share/licenses/ninetiles/DejaVuSans.copyright \
            share/licenses/ninetiles/LICENSE-NotoColorEmoji.txt; do
    [[ -s "$PREFIX/$file" ]] || fail "missing or empty after install: $file"
done

# Every hicolor size, each a PNG of the size its folder names.
for size in 16 22 24 32 48 64 128 192 256 512; do
    icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/$ID.png"
    [[ -f "$icon" ]] || fail "no ${size}x${size} icon"
    read -r width height < <(python3 -c 'import struct,sys
d = open(sys.argv[1], "rb").read(24)
assert d[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
print(*struct.unpack(">II", d[16:24]))' "$icon")
    [[ "$width $height" == "$size $size" ]] || fail "${size}x${size} icon is ${width}x${height}"
done
python3 -c 'import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
assert root.tag.endswith("svg") and root.get("viewBox") == "0 0 256 256", "not a square SVG"' \
    "$PREFIX/share/icons/hicolor/scalable/apps/$ID.svg" || fail "the scalable icon is no SVG"

# The desktop entry: valid, and the window's class is its id.
desktop-file-validate "$PREFIX/share/applications/$ID.desktop"
grep -qx "StartupWMClass=$ID" "$PREFIX/share/applications/$ID.desktop" ||
    fail "the desktop entry names no StartupWMClass=$ID"
grep -qx "Icon=$ID" "$PREFIX/share/applications/$ID.desktop" || fail "the desktop entry's icon"

# AppStream: valid even when pedantic, with what software centres show.
METAINFO="$PREFIX/share/metainfo/$ID.metainfo.xml"
appstreamcli validate --pedantic --no-net "$METAINFO"
python3 -c 'import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
def need(path, what):
    found = root.find(path)
    assert found is not None and (found.text or found.attrib), "no " + what
    return found
assert need("url[@type=\"homepage\"]", "homepage").text.startswith("https://"), "homepage"
assert need("screenshots/screenshot/image", "screenshot").text.startswith("https://"), "screenshot"
assert need("content_rating", "content rating").get("type").startswith("oars-"), "rating"
assert "@" not in tree.tostring(root, encoding="unicode"), "an unconfigured @SETTING@"
controls = {c.text for c in root.findall("supports/control")}
for way in ("pointing", "touch", "keyboard", "gamepad"):
    assert way in controls, "no <control>" + way + "</control> among " + str(sorted(controls))' \
    "$METAINFO" || fail "the AppStream metadata lacks what software centres show"

# The manual page: section 6, well-formed roff that names every option of --help.
MANPAGE="$PREFIX/share/man/man6/ninetiles.6"
head -n1 "$MANPAGE" | grep -q '^\.TH NINETILES 6 ' || fail "the manual page is not in section 6"
if grep -q '@[A-Z_]*@' "$MANPAGE"; then fail "the manual page has an unconfigured @SETTING@"; fi
if command -v groff >/dev/null; then
    warnings="$(groff -man -ww -z "$MANPAGE" 2>&1)"
    [[ -z "$warnings" ]] || fail "groff warns about the manual page: $warnings"
fi
for option in $("$PREFIX/bin/ninetiles" --help | grep -o -- '--[a-z-]*' | sort -u); do
    [[ "$option" == "--option" ]] && continue
    grep -q -- "${option//-/\\\\-}" "$MANPAGE" || fail "the manual page does not explain $option"
    grep -qF -- "\`$option" "$README" || fail "the README does not list $option"
done
# The script's commands as its parser knows them, and the controller's two that take no button.
commands="$(grep -o 'verb == "[a-z]*"' "$SOURCE_DIR/platform/sdl/Script.cpp" | cut -d'"' -f2 | sort -u)"
[[ -n "$commands" ]] || fail "no script commands found in platform/sdl/Script.cpp"
for command in $commands "pad connect" "pad disconnect"; do
    grep -q -- "$command" "$MANPAGE" || fail "the manual page does not explain the script's $command"
    grep -qF -- "\`$command" "$README" || fail "the README does not list the script's $command"
done

"$PREFIX/bin/ninetiles" --version | grep -q '^ninetiles [0-9]'
# Copied elsewhere the installed tree still works: the game looks beside its executable.
cp -r "$PREFIX"/. "$MOVED"/
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$MOVED/bin/ninetiles" --data-dir "$DATA" --no-ads --quit-after-first-frame | grep -q first-frame
echo "install layout ok"
