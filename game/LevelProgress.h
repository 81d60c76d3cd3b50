#pragma once
// What a player can see of a level's progress: the moves from the deal, the par of the deal,
// the stars a solve wins, and each level's best and stars as stored.

#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/KeyValueStore.h"
#include "game/MoveHistory.h"

namespace nt {

// The steps of the current line of play: the swaps and turns in force since the last restart
// in force (or since the level was dealt). An undo takes one back, a restart starts the count
// again; a turn either way is one move.
int MovesInLine(const MoveHistory& history);
// The arrangement that line starts from: the one the last restart in force dealt, else the
// history's start.
const std::string& DealOfLine(const MoveHistory& history);

// Three stars at or under par, two up to par + ⌈par/2⌉, else one.
int StarsFor(int moves, int par);
// The stars of a solve in `moves` against `par`: as StarsFor, two when the par is not known.
int SolveStars(int moves, std::optional<int> par);

// A level's stored record; no best before its first solve. The par is that of the deal of
// the solve that set the best, where it was known.
struct LevelRecord {
    std::optional<int> best;
    int stars = 0;
    std::optional<int> par;
};

// Where a level keeps its record: a catalogue level by its index, a generated one by its
// share code.
struct ProgressPlace {
    // Exactly one of the two: an index 0 … 47, or a share code in capitals.
    int level = -1;
    std::string code;

    static ProgressPlace Catalogue(int level) { return {level, {}}; }
    static ProgressPlace Generated(std::string code) { return {-1, std::move(code)}; }
};

// The record under "level<level>Best", "level<level>Stars" and "level<level>Par" (or
// "code<code>…"); a damaged value reads as the rows say.
LevelRecord ReadRecord(const IKeyValueStore& store, const ProgressPlace& place);
// A solve in `moves` against `par` (none when the level has no known par: two stars): keeps
// the fewer moves with this par and the more stars, and adds the moves to "movesMade". Gives the
// stars this solve won. A place no key can name (an empty code) keeps no record.
int RecordSolve(IKeyValueStore& store, const ProgressPlace& place, int moves,
                std::optional<int> par);
// "movesMade": the moves of every solve, added up.
int MovesMade(const IKeyValueStore& store);

}  // namespace nt
