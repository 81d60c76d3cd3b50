#!/usr/bin/env bash
# Cold start to first presented frame: a bare SDL2 program against the game, N runs each,
# interleaved, printing min and median times and the ratio of the medians. Each program prints
# the wall-clock time of its first present, so shutdown is not counted; the time to exit is
# shown too.
#   usage: bench/engine/startup.sh [BUILD_DIR] [N]      (defaults: build, 20)
#   XVFB=1 runs under a fresh Xvfb server (xvfb-run); otherwise the current display is used,
#   or SDL's dummy video driver when there is none.
set -euo pipefail

BUILD_DIR="${1:-build}"
RUNS="${2:-20}"
source "$(dirname "$0")/display.sh"

BARE="$BUILD_DIR/bench/engine/nt_bare_sdl"
GAME="$BUILD_DIR/app/ninetiles"
for program in "$BARE" "$GAME"; do
    [[ -x "$program" ]] || { echo "missing $program; build nt_bare_sdl and ninetiles" >&2; exit 1; }
done
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT

# "first-frame exit" times of one run in microseconds from the launch.
run_us() {
    local start end first
    start=$(date +%s%N)
    first=$("$@" 2>/dev/null | awk '/^first-frame-unix-ns/ { print $2 }')
    end=$(date +%s%N)
    [[ -n "$first" ]] || { echo "no first frame from $1" >&2; exit 1; }
    echo "$(((first - start) / 1000)) $(((end - start) / 1000))"
}

bare=()
game=()
bare_exit=()
game_exit=()
for ((i = 0; i < RUNS; i++)); do
    read -r first end < <(run_us "$BARE")
    bare+=("$first")
    bare_exit+=("$end")
    read -r first end < <(run_us "$GAME" --size 720x1280 --data-dir "$DATA" --quit-after-first-frame)
    game+=("$first")
    game_exit+=("$end")
done

# Prints "min median" of the numbers given.
stats() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%d %d\n", v[1], m }'
}
read -r bare_min bare_med < <(stats "${bare[@]}")
read -r game_min game_med < <(stats "${game[@]}")
read -r _ bare_exit_med < <(stats "${bare_exit[@]}")
read -r _ game_exit_med < <(stats "${game_exit[@]}")
echo "video driver: $NT_DISPLAY_NAME, runs: $RUNS"
ms() { bc -l <<<"$1/1000"; }
echo "to first frame:"
printf '  bare SDL2   min %7.1f ms   median %7.1f ms   (exit: median %7.1f ms)\n' \
    "$(ms "$bare_min")" "$(ms "$bare_med")" "$(ms "$bare_exit_med")"
printf '  ninetiles   min %7.1f ms   median %7.1f ms   (exit: median %7.1f ms)\n' \
    "$(ms "$game_min")" "$(ms "$game_med")" "$(ms "$game_exit_med")"
printf 'ratio of the medians to first frame: %.2f\n' "$(bc -l <<<"$game_med/$bare_med")"
