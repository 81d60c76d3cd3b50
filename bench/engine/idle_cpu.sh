#!/usr/bin/env bash
# CPU time of the game sitting idle for SECONDS with its window open (a script of
# "wait SECONDS" then "quit"), as user + system time of the process and as a share of one core.
# A second run with "wait 0" measures start-up and shutdown, so the idle share itself is shown
# apart from them.
#   usage: bench/engine/idle_cpu.sh [BUILD_DIR] [SECONDS]   (defaults: build, 10)
#   XVFB=1 runs under a fresh Xvfb server; otherwise the current display or, without one,
#   SDL's dummy driver (whose event wait polls every millisecond, so Xvfb is the fair test).
#   MUSIC=off or MUSIC=on stores "musicOn" 0 or 1 in the fresh data folder's preferences.json
#   before each run; unset, the folder starts empty and the game's default (music on) holds.
set -euo pipefail

BUILD_DIR="${1:-build}"
SECONDS_IDLE="${2:-10}"
source "$(dirname "$0")/display.sh"

GAME="$BUILD_DIR/app/ninetiles"
[[ -x "$GAME" ]] || { echo "missing $GAME; build ninetiles" >&2; exit 1; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# Prints "user system wall" seconds of one run that waits $1 seconds.
measure() {
    printf 'wait %s\nquit\n' "$1" >"$WORK/idle.txt"
    rm -rf "$WORK/data"
    case "${MUSIC:-}" in
    off) mkdir -p "$WORK/data" && printf '{\n"musicOn": 0\n}\n' >"$WORK/data/preferences.json" ;;
    on) mkdir -p "$WORK/data" && printf '{\n"musicOn": 1\n}\n' >"$WORK/data/preferences.json" ;;
    "") ;;
    *) echo "MUSIC must be on or off" >&2 && exit 2 ;;
    esac
    /usr/bin/time -f '%U %S %e' -o "$WORK/time.txt" \
        "$GAME" --size 720x1280 --data-dir "$WORK/data" --script "$WORK/idle.txt" >/dev/null 2>&1
    cat "$WORK/time.txt"
}
read -r user system wall < <(measure "$SECONDS_IDLE")
read -r user0 system0 wall0 < <(measure 0)
echo "video driver: $NT_DISPLAY_NAME, audio driver $SDL_AUDIODRIVER, music ${MUSIC:-default}, idle ${SECONDS_IDLE} s"
echo "whole run:        user ${user} s, system ${system} s, wall ${wall} s"
echo "start and stop:   user ${user0} s, system ${system0} s, wall ${wall0} s"
printf 'CPU share of one core, whole run: %.2f %%\n' "$(bc -l <<<"($user + $system) / $wall * 100")"
printf 'CPU share of one core, idle only: %.2f %%\n' \
    "$(bc -l <<<"($user + $system - $user0 - $system0) / ($wall - $wall0) * 100")"
