#!/usr/bin/env bash
# Takes the screenshots of docs/players-guide.md with the built game on SDL's dummy drivers:
#   bash scripts/players-guide-shots.sh [build folder]
# The how-to-play card of a first start, the level grid of a player at level 21, and level 17
# one swap from solved with the hint shown, in the colour-blind palette and as a grayscale copy;
# today's daily puzzle of a player who solved the two before it, and that player's calendar.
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
# Level 17's first stored solution with two tiles exchanged; the hint is second in the bottom
# bar, and a press elsewhere makes its marks solid.
tiles="Turn,Angle180|Pass,Angle0|Turn,Angle0|Turn,Angle0|Bridge,Angle0|Fork,Angle180"
tiles="$tiles|Fork,Angle180|Crossing,Angle0|Pass,Angle0"
for palette in standard colorBlindSafe; do
    mkdir -p "$work/$palette"
    printf '{\n"currentLevel": 16,\n"lastUnlockedLevel": 16,\n"helpSeen": 1,\n"tiles": "%s",\n"palette": "%s"\n}\n' \
        "$tiles" "$palette" >"$work/$palette/preferences.json"
    printf 'wait 0.5\ntap 283 1210\nwait 0.5\ntap 3 3\nwait 0.4\nscreenshot %s\nquit\n' \
        "$work/$palette.png" >"$work/$palette.txt"
    game "$work/$palette" "$work/$palette.txt"
done
cp "$work/colorBlindSafe.png" docs/seeing-colour-blind-palette.png

mkdir -p "$work/daily"
printf '{\n"mode": "daily",\n"dailySolved": "%s,%s",\n"helpSeen": 1\n}\n' \
    "$(date -u -d '2 days ago' +%F)" "$(date -u -d yesterday +%F)" >"$work/daily/preferences.json"
printf 'wait 0.5\nscreenshot %s\nquit\n' "$PWD/docs/daily.png" >"$work/daily.txt"
game "$work/daily" "$work/daily.txt"
# The calendar (the C key) of the same player, who also solved the day before those late.
mkdir -p "$work/calendar"
printf '{\n"dailySolved": "%s,%s",\n"dailyLateSolved": "%s",\n"helpSeen": 1\n}\n' \
    "$(date -u -d '2 days ago' +%F)" "$(date -u -d yesterday +%F)" "$(date -u -d '3 days ago' +%F)" \
    >"$work/calendar/preferences.json"
printf 'wait 0.5\nkey c\nwait 0.3\nscreenshot %s\nquit\n' "$PWD/docs/calendar.png" \
    >"$work/calendar.txt"
game "$work/calendar" "$work/calendar.txt"
python3 scripts/grayscale.py "$work/standard.png" docs/seeing-grayscale.png
echo "wrote docs/help-card.png, docs/level-grid.png, docs/seeing-colour-blind-palette.png," \
    "docs/seeing-grayscale.png, docs/daily.png and docs/calendar.png"
