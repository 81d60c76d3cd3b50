#!/usr/bin/env bash
# Takes the screenshots of docs/players-guide.md with the built game on SDL's dummy drivers:
#   bash scripts/players-guide-shots.sh [build folder]
# The how-to-play card of a first start, the level grid of a player at level 21, and level 17
# one swap from solved with the hint shown, in the colour-blind palette and as a grayscale copy;
# today's daily puzzle of a player who solved the two before it, that player's calendar, an
# earlier day's puzzle played from it and a solved day's result shared from it; level 1 won at
# par, and the stats card.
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
# Yesterday selected on that calendar (the left arrow) and played (Enter): its board with its
# date; and shared (P): the line under the buttons says the result was copied.
cp -r "$work/calendar" "$work/past"
printf 'wait 0.5\nkey c\nwait 0.3\nkey left\nwait 0.2\nkey return\nwait 0.5\nscreenshot %s\nquit\n' \
    "$PWD/docs/past-daily.png" >"$work/past.txt"
game "$work/past" "$work/past.txt"
cp -r "$work/calendar" "$work/share"
printf 'wait 0.5\nkey c\nwait 0.3\nkey left\nwait 0.2\nkey p\nwait 0.3\nscreenshot %s\nquit\n' \
    "$PWD/docs/share.png" >"$work/share.txt"
game "$work/share" "$work/share.txt"
# Level 1 one swap from its first solution (so par 1), solved by that swap: three stars. The
# cells' centres of an upright window, the bottom row first.
mkdir -p "$work/stars"
read -r tiles drag < <(python3 - "$build/res/Solutions/level1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
known = {data[i:i + 9] for i in range(0, len(data) - 8, 9)}
first = bytearray(data[:9])
types = ["Turn", "Pass", "Fork", "Crossing", "Bridge"]
centres = [(190 + 169 * (c % 3), 966 - 169 * (c // 3)) for c in range(9)]
for a in range(9):
    for b in range(a + 1, 9):
        board = bytearray(first)
        board[a], board[b] = board[b], board[a]
        if board[a] >> 2 != board[b] >> 2 and bytes(board) not in known:
            text = "|".join(f"{types[t >> 2]},Angle{90 * (t & 3)}" for t in board)
            print(text, *centres[a], *centres[b], 0.3)
            sys.exit()
PY
)
printf '{\n"helpSeen": 1,\n"tiles": "%s"\n}\n' "$tiles" >"$work/stars/preferences.json"
printf 'wait 0.5\ndrag %s\nwait 1.0\nscreenshot %s\nquit\n' "$drag" \
    "$PWD/docs/moves-and-stars.png" >"$work/stars.txt"
game "$work/stars" "$work/stars.txt"
# The stats card of the player at level 21, opened from the grid's "Stats" button (top left).
mkdir -p "$work/stats"
printf '{\n"currentLevel": 20,\n"lastUnlockedLevel": 22,\n"helpSeen": 1,\n"level0Stars": 3,\n"level1Stars": 3,\n"level2Stars": 2,\n"movesMade": 412,\n"hintsUsed": 7,\n"endless": 14,\n"dailiesPlayed": 3,\n"dailySolved": "%s,%s"\n}\n' \
    "$(date -u -d '2 days ago' +%F)" "$(date -u -d yesterday +%F)" >"$work/stats/preferences.json"
printf 'wait 0.5\ntap 360 70\nwait 0.3\ntap %s\nwait 0.3\nscreenshot %s\nquit\n' "116 177" \
    "$PWD/docs/stats-card.png" >"$work/stats.txt"
game "$work/stats" "$work/stats.txt"
python3 scripts/grayscale.py "$work/standard.png" docs/seeing-grayscale.png
echo "wrote docs/moves-and-stars.png, docs/stats-card.png, docs/help-card.png, docs/level-grid.png," \
    "docs/seeing-colour-blind-palette.png, docs/seeing-grayscale.png, docs/daily.png, docs/calendar.png," \
    "docs/past-daily.png and docs/share.png"
