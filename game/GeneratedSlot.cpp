#include "game/GeneratedSlot.h"

#include "game/GamePreferences.h"

namespace nt {

GeneratedSlot::GeneratedSlot(IKeyValueStore& store, std::string prefix)
    : _store(store), _prefix(std::move(prefix)) {}

const ConstraintList& GeneratedSlot::Constraints() const {
    static const ConstraintList none;
    return _level ? _level->Constraints : none;
}

int GeneratedSlot::BoardChanges() const {
    return _store.GetInt(Key("BoardChanges"), 0);
}

void GeneratedSlot::SetBoardChanges(int value) {
    _store.SetInt(Key("BoardChanges"), value);
}

std::optional<TileGrid> GeneratedSlot::Tiles(std::string* why) const {
    const std::string text = _store.GetString(Key("Tiles")).value_or("");
    std::string problem;
    std::optional<TileGrid> tiles = GamePreferences::Deserialize(text, problem);
    if (why != nullptr)
        *why = problem;
    return tiles;
}

void GeneratedSlot::SetTiles(const TileGrid& tiles) {
    _store.SetString(Key("Tiles"), GamePreferences::Serialize(tiles));
}

std::string GeneratedSlot::History() const {
    return _store.GetString(Key("History")).value_or("");
}

void GeneratedSlot::SetHistory(const std::string& text) {
    _store.SetString(Key("History"), text);
}

void GeneratedSlot::Won() {
    if (onWon)
        onWon();
}

void GeneratedSlot::Hold(GeneratedLevel level, int historyLevel) {
    _level = std::move(level);
    _historyLevel = historyLevel;
}

bool GeneratedSlot::Holds(std::uint64_t seed, Difficulty tier) const {
    return _level && _level->Seed == seed && _level->Tier == tier;
}

bool GeneratedSlot::HasBoard() const {
    return !_store.GetString(Key("Tiles")).value_or("").empty();
}

std::string GeneratedSlot::BoardCode() const {
    return _store.GetString(Key("BoardCode")).value_or("");
}

void GeneratedSlot::SetBoardCode(const std::string& code) {
    if (BoardCode() != code)
        _store.SetString(Key("BoardCode"), code);
}

bool GeneratedSlot::DropDamaged(const StoredValueLog& logError) {
    const auto named = [](const std::string& key) { return "\"" + key + "\""; };
    if (!KeepText(_store, Key("Tiles"), named(Key("Tiles")), "the board is dealt afresh",
                  logError)) {
        ClearBoard();
        return false;
    }
    const bool history = KeepText(_store, Key("History"), named(Key("History")),
                                  "the undo history starts afresh", logError);
    const bool count = KeepCount(_store, Key("BoardChanges"), 0, 0, named(Key("BoardChanges")),
                                 "the moves are counted from 0", logError);
    return history && count;
}

void GeneratedSlot::ClearBoard() {
    _store.SetString(Key("Tiles"), "");
    _store.SetString(Key("History"), "");
    _store.SetInt(Key("BoardChanges"), 0);
}

}  // namespace nt
