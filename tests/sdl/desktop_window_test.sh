#!/usr/bin/env bash
# The game's window on a real X server (Xvfb, no window manager): its class is the desktop
# entry's id, it carries the game's icon and a minimum size, F11 switches fullscreen on and off,
# the next start remembers it, and --fullscreen starts in it without changing what is remembered.
#   usage: desktop_window_test.sh NINETILES RESOURCE_DIR
set -euo pipefail
EXE="$1"
RESOURCES="$2"
WORK="$(mktemp -d)"
# A server of its own, on a display number the server picks itself: xvfb-run -a guesses a free
# number from lock files, and two runs at once can meet on one server and see each other's
# windows.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
trap 'kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; rm -rf "$WORK"' EXIT
for _ in $(seq 100); do
    [[ -s "$WORK/display" ]] && break
    sleep 0.05
done
[[ -s "$WORK/display" ]] || { cat "$WORK/xvfb.log" >&2; echo "window: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$WORK/display")"
ID=com.ninetiles.NineTiles
unset SDL_VIDEODRIVER WAYLAND_DISPLAY SDL_VIDEO_X11_WMCLASS
export SDL_AUDIODRIVER=dummy
# In the sanitizer build: Xlib and D-Bus keep allocations to the end of the process, which the
# leak checker would blame on the game; leaks are checked on the dummy drivers instead.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fail() { echo "window: $*" >&2; exit 1; }

# Plays `script` in the background with further arguments; the script's first step is a
# screenshot named ready.png, which shows the window is up.
start() {
    local script="$1"
    shift
    rm -f "$WORK/ready.png"
    printf 'screenshot %s\n%b' "$WORK/ready.png" "$script" >"$WORK/script.txt"
    "$EXE" --data-dir "$WORK/data" --resources "$RESOURCES" --no-ads --no-help --script "$WORK/script.txt" \
        "$@" 2>>"$WORK/stderr.txt" &
    GAME=$!
    for _ in $(seq 200); do
        [[ -s "$WORK/ready.png" ]] && return
        sleep 0.05
    done
    fail "the game did not show its first frame: $(cat "$WORK/stderr.txt")"
}
finish() { wait "$GAME" || fail "the game failed: $(cat "$WORK/stderr.txt")"; }
window() { xwininfo -root -tree | awk '/"Nine Tiles"/ { print $1; exit }'; }
size_of() {
    python3 -c 'import struct, sys
print("%dx%d" % struct.unpack(">II", open(sys.argv[1], "rb").read(24)[16:24]))' "$1"
}
remembered() {
    python3 -c 'import json, sys
print(json.load(open(sys.argv[1])).get("fullscreen", "none"))' "$WORK/data/preferences.json"
}

# First run: a window of the game's class, icon and minimum size; F11 makes it cover the screen.
start 'wait 0.2\nkey F11\nwait 0.5\nscreenshot '"$WORK/full.png"'\nwait 0.5\nquit\n'
ID_HEX="$(window)"
[[ -n "$ID_HEX" ]] || fail "no window titled Nine Tiles"
xprop -id "$ID_HEX" WM_CLASS | grep -qF "= \"$ID\", \"$ID\"" ||
    fail "window class: $(xprop -id "$ID_HEX" WM_CLASS)"
xprop -id "$ID_HEX" WM_NORMAL_HINTS | grep -q 'minimum size: 270 by 480' ||
    fail "minimum size: $(xprop -id "$ID_HEX" WM_NORMAL_HINTS)"
# grep -c reads the whole dump: grep -q would stop early, and under pipefail the writer's
# broken pipe would fail the check now and then.
xprop -id "$ID_HEX" _NET_WM_ICON | grep -c 'Icon (64 x 64)' >/dev/null || fail "the window has no icon"
finish
[[ "$(size_of "$WORK/ready.png")" != 1280x1024 ]] || fail "the first run started fullscreen"
[[ "$(size_of "$WORK/full.png")" == 1280x1024 ]] || fail "F11: $(size_of "$WORK/full.png")"
[[ "$(remembered)" == 1 ]] || fail "fullscreen is not remembered"

# The next run starts fullscreen; F11 leaves it, which is remembered too. (Without a window
# manager nobody gives the window its old size back, so the size is checked on the next start.)
start 'wait 0.2\nkey F11\nwait 0.3\nquit\n'
finish
[[ "$(size_of "$WORK/ready.png")" == 1280x1024 ]] || fail "the second run did not start fullscreen"
[[ "$(remembered)" == 0 ]] || fail "leaving fullscreen is not remembered"
start 'quit\n'
finish
[[ "$(size_of "$WORK/ready.png")" != 1280x1024 ]] || fail "the third run did not start windowed"

# --fullscreen is for one run only.
start 'quit\n' --fullscreen
finish
[[ "$(size_of "$WORK/ready.png")" == 1280x1024 ]] || fail "--fullscreen did not start fullscreen"
[[ "$(remembered)" == 0 ]] || fail "--fullscreen changed what is remembered"

[[ ! -s "$WORK/stderr.txt" ]] || fail "the game wrote to stderr: $(cat "$WORK/stderr.txt")"

# A window larger than the screen opens fitted to it, with one line that says so.
start 'quit\n' --size 16383x16383
finish
[[ "$(size_of "$WORK/ready.png")" == 1024x1024 ]] || fail "--size 16383x16383: $(size_of "$WORK/ready.png")"
[[ "$(wc -l <"$WORK/stderr.txt")" == 1 ]] && grep -qF -e \
    "--size 16383x16383 is larger than the screen's free area (1280x1024); the window opens at 1024x1024" \
    "$WORK/stderr.txt" || fail "--size 16383x16383 said: $(cat "$WORK/stderr.txt")"
echo "desktop window ok"
