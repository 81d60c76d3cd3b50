#!/usr/bin/env bash
# A tap and the animation it starts, as the player sees them: nt_first_frame_probe clicks a
# tile of the running game through XTEST and times the click to the next drawing in the window,
# then counts the frames of the turn animation, their rate and the game's CPU time per frame
# (all its threads, from /proc). Each size and renderer in turn, on a fresh Xvfb large enough.
#   usage: bench/desktop/tap_and_draw.sh [BUILD_DIR] [TAPS]      (defaults: build, 10)
# CASES="software:720x1280 software:1440x2560 default:2160x3840" chooses (software means
# SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0). The music is off and the audio
# driver is SDL's dummy one, so only the animation draws.
set -euo pipefail

BUILD_DIR="${1:-build}"
TAPS="${2:-10}"
CASES="${CASES:-software:720x1280 software:1440x2560 default:720x1280 default:2160x3840}"
PROBE="$BUILD_DIR/bench/desktop/nt_first_frame_probe"
GAME="$BUILD_DIR/app/ninetiles"
for program in "$PROBE" "$GAME"; do
    [[ -x "$program" ]] || { echo "missing $program; build the project first" >&2; exit 1; }
done

SCREEN="2200x3900x24"
# Level 1, unsolved, with tiles that turn (a turn and a fork) in both left corners.
BOARD='Turn,Angle0|Pass,Angle90|Fork,Angle0|Turn,Angle90|Crossing,Angle0|Bridge,Angle0|Fork,Angle180|Pass,Angle0|Turn,Angle270'
source "$(dirname "$0")/xvfb.sh"
export SDL_AUDIODRIVER=dummy

echo "machine: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
echo "taps per case: $TAPS, on the top left tile, each once the window has drawn nothing for 0.6 s"
for case in $CASES; do
    renderer="${case%%:*}" size="${case#*:}"
    width="${size%x*}" height="${size#*x}"
    unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
    if [[ "$renderer" == software ]]; then
        export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
    fi
    data="$(mktemp -d "$WORK/data.XXXXXX")"
    # A fixed board: a fresh level is shuffled, and a crossing or a bridge in the tapped
    # corner (two starts in nine) does not turn, so the taps would draw nothing.
    printf '{\n"musicOn": 0,\n"helpSeen": 1,\n"tiles": "%s"\n}\n' "$BOARD" >"$data/preferences.json"
    # The top left tile sits at (190, 628) of a 720 x 1280 window, in proportion elsewhere.
    x=$((190 * width / 720)) y=$((628 * height / 1280))
    "$PROBE" --timeout 60 --settle 0.6 --tap "$x" "$y" --taps "$TAPS" -- \
        "$GAME" --size "$size" --no-ads --data-dir "$data" >"$WORK/out.txt" 2>/dev/null
    read -r -a taps < <(awk '$1 == "tap-ms" { $1 = ""; print }' "$WORK/out.txt")
    median="$(printf '%s\n' "${taps[@]}" | sort -g | awk '{ v[NR] = $1 } END {
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')"
    echo
    echo "== $renderer $size"
    echo "  tap to next drawing, ms: ${taps[*]} (median $median)"
    awk '$1 == "animation-frames" {
        printf "  animation: %d frames, %.1f frames per second, %.2f ms of CPU per frame\n", $2, $4, $6 }' \
        "$WORK/out.txt"
done
