#!/usr/bin/env bash
# How often the game wakes while the player thinks: the game runs on a fresh Xvfb with the
# music off and then on, is left alone for 3 s, and then the context switches of each of its
# threads (voluntary and not, from /proc/PID/task/*/status) are counted over SECONDS. Nothing
# moves on the board meanwhile; with the music off nothing plays either.
#   usage: bench/desktop/idle_wakeups.sh [BUILD_DIR] [SECONDS]      (defaults: build, 10)
set -euo pipefail

BUILD_DIR="${1:-build}"
SECONDS_IDLE="${2:-10}"
GAME="$BUILD_DIR/app/ninetiles"
[[ -x "$GAME" ]] || { echo "missing $GAME; build the project first" >&2; exit 1; }

SCREEN="1080x1920x24"
source "$(dirname "$0")/xvfb.sh"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# "thread-id name switches" for every thread of the game.
switches() {
    for task in /proc/"$PROGRAM_PID"/task/*; do
        echo "$(basename "$task") $(cat "$task/comm") $(awk '/ctxt_switches/ { s += $2 } END { print s }' "$task/status")"
    done | sort
}

echo "audio: SDL_AUDIODRIVER=$SDL_AUDIODRIVER; counted over $SECONDS_IDLE s after 3 s alone"
for music in 0 1; do
    data="$(mktemp -d "$WORK/data.XXXXXX")"
    printf '{\n"musicOn": %s,\n"helpSeen": 1\n}\n' "$music" >"$data/preferences.json"
    "$GAME" --size 720x1280 --no-ads --data-dir "$data" >/dev/null 2>&1 &
    PROGRAM_PID=$!
    sleep 3
    switches >"$WORK/before.txt"
    ticks_before="$(awk '{ print $14 + $15 }' /proc/"$PROGRAM_PID"/stat)"
    sleep "$SECONDS_IDLE"
    switches >"$WORK/after.txt"
    ticks_after="$(awk '{ print $14 + $15 }' /proc/"$PROGRAM_PID"/stat)"
    echo
    echo "== music $([[ $music == 1 ]] && echo on || echo off)"
    join "$WORK/before.txt" "$WORK/after.txt" | awk -v s="$SECONDS_IDLE" '
        { d = $5 - $3; total += d; printf "  thread %-16s %6d wake-ups (%.1f a second)\n", $2, d, d / s }
        END { printf "  all threads      %6d wake-ups (%.1f a second)\n", total, total / s }'
    echo "  CPU time: $(( (ticks_after - ticks_before) * 10 )) ms"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=""
done
