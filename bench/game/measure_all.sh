#!/usr/bin/env bash
# The four performance figures of the running game against their targets, in one table:
# cold start against bare SDL2, idle CPU with music off and on, a board change on level 2,
# and peak memory against bare SDL2. Everything runs under one fresh Xvfb server with SDL's
# software renderer (and no OpenGL-backed window surface) and SDL's dummy audio driver.
#   usage: bench/game/measure_all.sh [BUILD_DIR] [RUNS] [IDLE_SECONDS]   (build, 10, 30)
#   Needs ninetiles, nt_bare_sdl and nt_bench_game built in BUILD_DIR (Release).
set -euo pipefail

BUILD_DIR="${1:-build}"
RUNS="${2:-10}"
IDLE_SECONDS="${3:-30}"
HERE="$(cd "$(dirname "$0")" && pwd)"
ENGINE="$HERE/../engine"

export SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}"
export SDL_FRAMEBUFFER_ACCELERATION="${SDL_FRAMEBUFFER_ACCELERATION:-0}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export XVFB=1 XVFB_SCREEN="${XVFB_SCREEN:-1280x1400x24}"
# Re-runs this script under Xvfb; the scripts it calls then share the server.
source "$ENGINE/display.sh"

BARE="$BUILD_DIR/bench/engine/nt_bare_sdl"
GAME="$BUILD_DIR/app/ninetiles"
BENCH="$BUILD_DIR/bench/game/nt_bench_game"
for program in "$BARE" "$GAME" "$BENCH"; do
    [[ -x "$program" ]] || { echo "missing $program; build it first" >&2; exit 1; }
done
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

echo "machine: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
echo "display: $NT_DISPLAY_NAME, screen $XVFB_SCREEN, audio driver $SDL_AUDIODRIVER"
echo

echo "== 1. cold start ($RUNS runs each)"
"$ENGINE/startup.sh" "$BUILD_DIR" "$RUNS" | tee "$WORK/startup.txt"
ratio=$(awk '/^ratio of the medians/ { print $NF }' "$WORK/startup.txt")
echo

echo "== 2. idle CPU (${IDLE_SECONDS} s)"
MUSIC=off "$ENGINE/idle_cpu.sh" "$BUILD_DIR" "$IDLE_SECONDS" | tee "$WORK/idle_off.txt"
MUSIC=on "$ENGINE/idle_cpu.sh" "$BUILD_DIR" "$IDLE_SECONDS" | tee "$WORK/idle_on.txt"
idle_off=$(awk '/idle only/ { print $(NF - 1) }' "$WORK/idle_off.txt")
idle_on=$(awk '/idle only/ { print $(NF - 1) }' "$WORK/idle_on.txt")
echo

echo "== 3. board change on level 2 (nt_bench_game, 5 repetitions, medians)"
"$BENCH" --benchmark_filter='BM_DropFrame' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep '_median' | tee "$WORK/bench.txt"
# Median manual time in microseconds of one part of the drop's frame.
part_us() { awk -v part="$1" '$1 ~ part && $1 ~ /_median/ { print $2 }' "$WORK/bench.txt"; }
swap_us=$(part_us BoardChange)
after_us=$(part_us FrameAfterSwap)
echo

echo "== 4. peak memory, quitting after the first frame ($RUNS runs each)"
# Maximum resident set size in KiB of one run of the command given.
max_rss_kib() {
    /usr/bin/time -v -o "$WORK/time.txt" "$@" >/dev/null 2>&1
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$WORK/time.txt"
}
# Prints "min median" of the numbers given.
stats() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%d %d\n", v[1], m }'
}
bare_rss=()
game_rss=()
for ((i = 0; i < RUNS; i++)); do
    bare_rss+=("$(max_rss_kib "$BARE")")
    rm -rf "$WORK/data"
    game_rss+=("$(max_rss_kib "$GAME" --size 720x1280 --data-dir "$WORK/data" --quit-after-first-frame)")
done
read -r bare_min bare_med < <(stats "${bare_rss[@]}")
read -r game_min game_med < <(stats "${game_rss[@]}")
printf '  bare SDL2   min %6.1f MiB   median %6.1f MiB\n' "$(bc -l <<<"$bare_min/1024")" \
    "$(bc -l <<<"$bare_med/1024")"
printf '  ninetiles   min %6.1f MiB   median %6.1f MiB\n' "$(bc -l <<<"$game_min/1024")" \
    "$(bc -l <<<"$game_med/1024")"
extra_mib=$(bc -l <<<"($game_med - $bare_med) / 1024")
echo

# "met" or "MISSED" for a measured value against an upper bound.
verdict() { if (($(bc -l <<<"$1 <= $2"))); then echo met; else echo MISSED; fi; }
echo "== summary"
printf '%-44s %-12s %-12s %s\n' "figure" "measured" "target" "verdict"
printf '%-44s %-12s %-12s %s\n' "start to first frame, ratio to bare SDL2" "$ratio" "<= 1.5" \
    "$(verdict "$ratio" 1.5)"
printf '%-44s %-12s %-12s %s\n' "idle CPU, music off (% of one core)" "$idle_off" "< 1" \
    "$(verdict "$idle_off" 1)"
printf '%-44s %-12s %-12s %s\n' "idle CPU, music on (% of one core)" "$idle_on" "< 3" \
    "$(verdict "$idle_on" 3)"
printf '%-44s %-12s %-12s %s\n' "board change, every subscriber (us)" "$swap_us" "< 500" \
    "$(verdict "$swap_us" 500)"
printf '%-44s %-12s %-12s %s\n' "rest of that frame: layout + draw list (us)" "$after_us" "-" "-"
printf '%-44s %-12s %-12s %s\n' "peak memory above bare SDL2 (MiB)" "$(printf '%.1f' "$extra_mib")" \
    "<= 40" "$(verdict "$extra_mib" 40)"
