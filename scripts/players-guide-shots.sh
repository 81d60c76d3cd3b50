#!/usr/bin/env bash
# Takes the screenshots of docs/players-guide.md with the built game on SDL's dummy drivers:
#   bash scripts/players-guide-shots.sh [build folder]
# The how-to-play card of a first start, and the level grid of a player at level 21.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
game() {
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/app/ninetiles" --no-ads --size 720x1280 \
        --resources "$build/res" --data-dir "$1" --script "$2" >/dev/null 2>&1
}

mkdir -p "$work/first"
printf 'wait 0.5\nscreenshot %s\nquit\n' "$PWD/docs/help-card.png" >"$work/help.txt"
game "$work/first" "$work/help.txt"

mkdir -p "$work/progress"
printf '{\n"currentLevel": 20,\n"lastUnlockedLevel": 22,\n"helpSeen": 1\n}\n' \
    >"$work/progress/preferences.json"
# The level number sits in the middle of the bar at the top of an upright window.
printf 'wait 0.5\ntap 360 70\nwait 0.3\nscreenshot %s\nquit\n' "$PWD/docs/level-grid.png" \
    >"$work/grid.txt"
game "$work/progress" "$work/grid.txt"
echo "wrote docs/help-card.png and docs/level-grid.png"
