/*
 * Works out a level's progress from its undo history and keeps it in the key-value store. The
 * current line of play gives the move count and the deal, and count and par together give the
 * stars. A place chooses between the level keys and the code keys. A solve reads the old record
 * first and writes only what it improves, but adds its moves to the running total either way.
 */
#include "game/LevelProgress.h"

#include <algorithm>
#include <climits>

#include "game/StoredKeys.h"

namespace nt {

namespace {

// Only the steps in force count; the line starts after the last restart among them.
std::size_t LineStart(const MoveHistory& history) {
    // Swap, turn, restart, swap at position 4 give start 3 and so one move; with the position back
    // at 2 the restart is out of force and start is 0.
    std::size_t start = 0;
    for (std::size_t i = 0; i < history.Position(); ++i) {
        if (!history.Steps()[i].move)
            start = i + 1;
    }
    return start;
}

// The view returned points into `index` or into `place.code`, so both must outlive it; that is why
// the caller supplies the string.
std::string_view PartOf(const ProgressPlace& place, std::string& index) {
    if (place.level >= 0) {
        index = std::to_string(place.level);
        return index;
    }
    return place.code;
}

const NumberKey& BestKey(const ProgressPlace& place) {
    return place.level >= 0 ? StoredKeys::LevelBest : StoredKeys::CodeBest;
}

const NumberKey& StarsKey(const ProgressPlace& place) {
    return place.level >= 0 ? StoredKeys::LevelStars : StoredKeys::CodeStars;
}

const NumberKey& ParKey(const ProgressPlace& place) {
    return place.level >= 0 ? StoredKeys::LevelPar : StoredKeys::CodePar;
}

// A stored whole number, or none when absent or of another kind.
std::optional<int> ReadNumber(const IKeyValueStore& store, const std::string& key) {
    if (store.KindOf(key) != StoredKind::Int)
        return std::nullopt;
    return store.GetInt(key, 0);
}

// A place no key can name (no level, a code of other characters) keeps no record.
bool HasKeys(const ProgressPlace& place) {
    return place.level >= 0 ? LevelPart.accepts(std::to_string(place.level))
                            : CodePart.accepts(place.code);
}

}  // namespace

int MovesInLine(const MoveHistory& history) {
    const std::size_t start = LineStart(history);
    return static_cast<int>(history.Position() - start);
}

const std::string& DealOfLine(const MoveHistory& history) {
    const std::size_t start = LineStart(history);
    return start == 0 ? history.Start() : history.Steps()[start - 1].after;
}

int StarsFor(int moves, int par) {
    if (moves <= par)
        return 3;
    // The half is rounded up: par 5 gives two stars up to 8 moves and one star from 9.
    return moves <= par + (par + 1) / 2 ? 2 : 1;
}

int SolveStars(int moves, std::optional<int> par) {
    return par ? StarsFor(moves, *par) : 2;
}

LevelRecord ReadRecord(const IKeyValueStore& store, const ProgressPlace& place) {
    LevelRecord record;
    if (!HasKeys(place))
        return record;
    std::string index;
    const std::string_view part = PartOf(place, index);
    if (const std::optional<int> best = ReadNumber(store, BestKey(place).row.Key(part));
        best && *best >= 0) {
        record.best = best;
        if (const std::optional<int> par = ReadNumber(store, ParKey(place).row.Key(part));
            par && *par >= 0)
            record.par = par;
    }
    const StoredKey& stars = StarsKey(place).row;
    record.stars =
        std::clamp(ReadNumber(store, stars.Key(part)).value_or(0), stars.least, stars.most);
    return record;
}

int RecordSolve(IKeyValueStore& store, const ProgressPlace& place, int moves,
                std::optional<int> par) {
    std::string index;
    const std::string_view part = PartOf(place, index);
    const LevelRecord record = ReadRecord(store, place);
    const int stars = SolveStars(moves, par);
    if (HasKeys(place)) {
        if (!record.best || moves < *record.best) {
            WriteStored(store, BestKey(place), moves, part);
            // The -1 reads back as no par, so the par of an earlier best does not stay beside the
            // new one.
            WriteStored(store, ParKey(place), par.value_or(-1), part);
        }
        // Stars are judged apart from the best: 10 moves at par 10 win three, and a later 8 at par
        // 5 win two, which lowers the best but leaves three stars stored.
        if (stars > record.stars)
            WriteStored(store, StarsKey(place), stars, part);
    }
    const int made = MovesMade(store);
    // Comparing with INT_MAX - moves keeps the sum from overflowing.
    WriteStored(store, StoredKeys::MovesMade, made > INT_MAX - moves ? INT_MAX : made + moves);
    return stars;
}

int MovesMade(const IKeyValueStore& store) {
    return std::max(0, ReadNumber(store, StoredKeys::MovesMade.row.name).value_or(0));
}

}  // namespace nt
