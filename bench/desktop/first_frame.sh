#!/usr/bin/env bash
# Start-up as the player sees it: milliseconds from launch to the first picture in the window,
# the game against a bare SDL2 window, measured from outside by nt_first_frame_probe on a
# fresh Xvfb server. For each renderer setting, ROUNDS interleaved rounds of (bare, game)
# follow one warm-up round that is not counted; the game gets a fresh --data-dir every
# round. Prints median, min and max, every round's figure, the ratio game/bare, peak memory
# and the number of shared libraries; last, the ratios of the two renderers the targets name.
#   usage: bench/desktop/first_frame.sh [BUILD_DIR] [ROUNDS]      (defaults: build, 10)
# Both programs use SDL's dummy audio driver (an Xvfb machine has no sound card), and the
# same renderer settings:
#   software        SDL_RENDER_DRIVER=software (SDL still presents its frames through OpenGL)
#   default         SDL's own choice: OpenGL, through Mesa on the server's GLX
#   software-x11    SDL_RENDER_DRIVER=software and SDL_FRAMEBUFFER_ACCELERATION=0 (no OpenGL)
# RENDERERS="software default" chooses among them.
set -euo pipefail

BUILD_DIR="${1:-build}"
ROUNDS="${2:-10}"
RENDERERS="${RENDERERS:-software default software-x11}"
SCREEN="1080x1920x24"

PROBE="$BUILD_DIR/bench/desktop/nt_first_frame_probe"
BARE="$BUILD_DIR/bench/desktop/nt_bare_sdl_window"
GAME="$BUILD_DIR/app/ninetiles"
for program in "$PROBE" "$BARE" "$GAME"; do
    [[ -x "$program" ]] || { echo "missing $program; build the project first" >&2; exit 1; }
done
for tool in Xvfb xdpyinfo /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh)" >&2; exit 1; }
done

source "$(dirname "$0")/xvfb.sh"
[[ "$(xdpyinfo -queryExtensions)" == *" DAMAGE "* ]] ||
    { echo "the X server on $DISPLAY has no DAMAGE extension" >&2; exit 1; }
GL="$(glxinfo -B 2>/dev/null | awk -F': ' '/OpenGL renderer string/ { print $2 }' || true)"

export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION

# Environment of one renderer setting.
renderer_env() {
    case "$1" in
        software) echo "SDL_RENDER_DRIVER=software" ;;
        default) echo "" ;;
        software-x11) echo "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0" ;;
        *) echo "unknown renderer setting $1" >&2; exit 1 ;;
    esac
}

# One launch under the probe and GNU time; prints "ms mapped_ms frames expose_missed
# shared_objects rss_kib gnu_time_rss_kib". The program's own output is kept in $WORK/program.txt.
measure() {
    local settings="$1"
    shift
    # shellcheck disable=SC2086  # the settings are words on purpose
    if ! env $settings /usr/bin/time -f '%M' -o "$WORK/time.txt" \
        "$PROBE" --report -- "$@" >"$WORK/probe.txt" 2>"$WORK/program.txt"; then
        cat "$WORK/program.txt" >&2
        exit 1
    fi
    awk -v gnu="$(tail -n 1 "$WORK/time.txt")" '
        NR == 1 { ms = $1 }
        $1 == "mapped-ms" { mapped = $2 }
        $1 == "frames" { frames = $2 }
        $1 == "expose-missed" { missed = $2 }
        $1 == "shared-objects" { objects = $2 }
        $1 == "max-rss-kib" { rss = $2 }
        END { print ms, mapped, frames, missed, objects, rss, gnu }' "$WORK/probe.txt"
}

game_round() {
    local data
    data="$(mktemp -d "$WORK/data.XXXXXX")"
    measure "$1" "$GAME" --size 720x1280 --no-ads --data-dir "$data"
}

# "median min max" of the numbers given.
stats() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR] }'
}
median() { stats "$@" | awk '{ print $1 }'; }

echo "machine: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
echo "server: Xvfb $DISPLAY, screen $SCREEN, GLX on ${GL:-unknown}; DAMAGE present"
echo "audio: SDL dummy driver for both programs; rounds: $ROUNDS after 1 warm-up round"
echo "times: ms from just before fork/exec to half of the window covered by its first picture"

declare -A summary
for renderer in $RENDERERS; do
    settings="$(renderer_env "$renderer")"
    measure "$settings" "$BARE" >/dev/null
    game_round "$settings" >/dev/null
    bare_ms=() game_ms=() bare_map=() game_map=() ratios=() black=0 missed=0
    bare_so=() game_so=() bare_rss=() game_rss=() bare_gnu=() game_gnu=()
    for ((round = 0; round < ROUNDS; round++)); do
        read -r ms mapped frames late objects rss gnu < <(measure "$settings" "$BARE")
        black=$((black + frames - 1)) missed=$((missed + late))
        bare_ms+=("$ms") bare_map+=("$mapped") bare_so+=("$objects") bare_rss+=("$rss")
        bare_gnu+=("$gnu")
        chosen="$(awk '/^renderer / { print $2 }' "$WORK/program.txt")"
        read -r ms mapped frames late objects rss gnu < <(game_round "$settings")
        black=$((black + frames - 1)) missed=$((missed + late))
        game_ms+=("$ms") game_map+=("$mapped") game_so+=("$objects") game_rss+=("$rss")
        game_gnu+=("$gnu")
        ratios+=("$(awk -v g="$ms" -v b="${bare_ms[-1]}" 'BEGIN { printf "%.4f", g / b }')")
    done
    echo
    echo "== renderer $renderer (${settings:-no SDL variables}; bare SDL chose \"$chosen\")"
    printf '  %-10s %8s %8s %8s %9s   %s\n' "" median min max spread "window first mapped (median)"
    for who in bare game; do
        declare -n values="${who}_ms" maps="${who}_map"
        read -r med lo hi < <(stats "${values[@]}")
        printf '  %-10s %8.1f %8.1f %8.1f %8.0f%%   %.1f ms\n' \
            "$([[ $who == bare ]] && echo "bare SDL2" || echo ninetiles)" "$med" "$lo" "$hi" \
            "$(awk -v a="$lo" -v b="$hi" -v m="$med" 'BEGIN { print 100 * (b - a) / m }')" \
            "$(median "${maps[@]}")"
        unset -n values maps
    done
    read -r bare_med _ < <(stats "${bare_ms[@]}")
    read -r game_med _ < <(stats "${game_ms[@]}")
    read -r ratio_med ratio_lo ratio_hi < <(stats "${ratios[@]}")
    summary["$renderer"]="$(awk -v g="$game_med" -v b="$bare_med" 'BEGIN { printf "%.2f", g / b }')"
    printf '  ratio game/bare: %.2f of the medians; per round median %.2f (min %.2f, max %.2f)\n' \
        "$(awk -v g="$game_med" -v b="$bare_med" 'BEGIN { print g / b }')" \
        "$ratio_med" "$ratio_lo" "$ratio_hi"
    echo "  per round, bare ms:  ${bare_ms[*]}"
    echo "  per round, game ms:  ${game_ms[*]}"
    printf '  peak RSS (MiB, median): bare %.1f, game %.1f  (GNU time: %.1f, %.1f)\n' \
        "$(awk -v k="$(median "${bare_rss[@]}")" 'BEGIN { print k / 1024 }')" \
        "$(awk -v k="$(median "${game_rss[@]}")" 'BEGIN { print k / 1024 }')" \
        "$(awk -v k="$(median "${bare_gnu[@]}")" 'BEGIN { print k / 1024 }')" \
        "$(awk -v k="$(median "${game_gnu[@]}")" 'BEGIN { print k / 1024 }')"
    printf '  shared objects mapped at the first picture (median): bare %.0f, game %.0f\n' \
        "$(median "${bare_so[@]}")" "$(median "${game_so[@]}")"
    if ((black > 0)); then
        echo "  black frames passed over before the picture: $black in all rounds"
    fi
    if ((missed > 0)); then
        echo "  windows mapped before the probe watched their Expose events: $missed"
    fi
done

echo
echo "shared libraries listed by ldd: bare $(ldd "$BARE" | wc -l), game $(ldd "$GAME" | wc -l)"
# The two renderers the targets name: SDL's software renderer, drawing and presenting without
# OpenGL (the setting where the game's own drawing counts most), and SDL's default choice.
echo
echo "first frame, game/bare (ratio of the medians; target 1.2 or less):"
[[ -n "${summary[software-x11]:-}" ]] &&
    echo "  software renderer (software-x11): ${summary[software-x11]}"
[[ -n "${summary[default]:-}" ]] && echo "  default renderer (default):        ${summary[default]}"
[[ -n "${summary[software]:-}" ]] &&
    echo "  also: software drawing shown through OpenGL (software): ${summary[software]}"
