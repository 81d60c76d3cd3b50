#pragma once
// The result a player shares: a few lines of text naming the level or the day, the best
// moves against par, the stars, the streak and the code to play it by.

#include <optional>
#include <string>

#include "engine/prefs/KeyValueStore.h"
#include "game/GeneratedModes.h"

namespace nt {

// What a shared result says; what is absent is left out of the text.
struct ShareResult {
    // "Level 12", "Daily Jan 4, 2027", "Endless 7", "Shared".
    std::string title = {};
    std::optional<int> moves = std::nullopt;
    std::optional<int> par = std::nullopt;
    // 0 to 3.
    std::optional<int> stars = std::nullopt;
    // The daily streak, for a daily puzzle.
    std::optional<int> streak = std::nullopt;
    // The share code; empty for a level of the catalogue.
    std::string code = {};
};

// The text: "Nine Tiles · Daily Jan 4, 2027", then "14 moves · par 12 · ★★☆", "Streak 5" and
// "Code 2E08" each on its line when known. Stars beyond 0 to 3 are held to them.
std::string ShareText(const ShareResult& result);

// The stored best of a level of the catalogue (its index from 0) and of a generated level (by
// its code): the moves and stars under "level<N>Best" and "level<N>Stars" (N from 0, as
// "currentLevel" counts) or "code<code>Best" and "code<code>Stars", where they hold numbers,
// and the par kept with the best ("level<N>Par", "code<code>Par"). With that par the stars are
// the best's own against it, which may be fewer than the most won on the level.
void ReadStoredBest(const IKeyValueStore& store, int levelIndex, ShareResult& result);
void ReadStoredBest(const IKeyValueStore& store, const std::string& code, ShareResult& result);

// The result of the daily puzzle of `date`: its day, best, the streak and its code.
ShareResult DayResult(const IKeyValueStore& store, const GeneratedModes& modes,
                      const CivilDate& date);
// The result of the level `played` (a slot of the modes, or the ring's, whose level is
// `ringLevel` from 0): a daily puzzle's as DayResult, a level of the catalogue by its number,
// the endless and shared levels by their label and code.
ShareResult PlayedResult(const IKeyValueStore& store, const GeneratedModes& modes,
                         const ILevelSlot* played, int ringLevel);

}  // namespace nt
