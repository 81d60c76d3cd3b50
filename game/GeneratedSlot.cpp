/*
 * Every board value goes straight to the store under the keys of the way and is read back on each
 * call, while the held level and its history number live in memory only. Hold therefore changes
 * what is played without touching the stored board, and a caller that puts in another level has to
 * clear or match the board itself.
 */
#include "game/GeneratedSlot.h"

#include "game/GamePreferences.h"

namespace nt {

GeneratedSlot::GeneratedSlot(IKeyValueStore& store, std::string way)
    : _store(store), _way(std::move(way)) {}

const ConstraintList& GeneratedSlot::Constraints() const {
    // A shared empty list gives the returned reference something lasting to point at while no
    // level is held.
    static const ConstraintList none;
    return _level ? _level->Constraints : none;
}

int GeneratedSlot::BoardChanges() const {
    return ReadStored(_store, StoredKeys::WayBoardChanges, _way);
}

void GeneratedSlot::SetBoardChanges(int value) {
    WriteStored(_store, StoredKeys::WayBoardChanges, value, _way);
}

std::optional<TileGrid> GeneratedSlot::Tiles(std::string* why) const {
    return GamePreferences::ReadTiles(_store, StoredKeys::WayTiles, _way, why);
}

void GeneratedSlot::SetTiles(const TileGrid& tiles) {
    GamePreferences::WriteTiles(_store, StoredKeys::WayTiles, tiles, _way);
}

std::string GeneratedSlot::History() const {
    return ReadStored(_store, StoredKeys::WayHistory, _way).value_or("");
}

void GeneratedSlot::SetHistory(const std::string& text) {
    WriteStored(_store, StoredKeys::WayHistory, text, _way);
}

void GeneratedSlot::Won() {
    if (onWon)
        onWon();
}

void GeneratedSlot::Moved() {
    if (onMoved)
        onMoved();
}

void GeneratedSlot::Hold(GeneratedLevel level, int historyLevel) {
    _level = std::move(level);
    _historyLevel = historyLevel;
}

bool GeneratedSlot::Holds(std::uint64_t seed, Difficulty tier) const {
    return _level && _level->Seed == seed && _level->Tier == tier;
}

// An empty text counts as no board just as an absent one does, because ClearBoard stores "" and
// does not remove the key.
bool GeneratedSlot::HasBoard() const {
    return !ReadStored(_store, StoredKeys::WayTiles, _way).value_or("").empty();
}

std::string GeneratedSlot::BoardCode() const {
    return ReadStored(_store, StoredKeys::WayBoardCode, _way).value_or("");
}

void GeneratedSlot::SetBoardCode(const std::string& code) {
    // A code that is already stored is not written again.
    if (BoardCode() != code)
        WriteStored(_store, StoredKeys::WayBoardCode, code, _way);
}

bool GeneratedSlot::DropDamaged(const StoredValueLog& logError) {
    // The tiles are checked first, since a history and a count mean nothing without their board.
    if (!KeepStored(_store, StoredKeys::WayTiles.row, _way, logError)) {
        ClearBoard();
        return false;
    }
    // Both checks run before the results are joined; joined directly with &&, a dropped history
    // would leave the count unchecked.
    const bool history = KeepStored(_store, StoredKeys::WayHistory.row, _way, logError);
    const bool count = KeepStored(_store, StoredKeys::WayBoardChanges.row, _way, logError);
    return history && count;
}

// The board code stays as it was; only SetBoardCode changes it.
void GeneratedSlot::ClearBoard() {
    WriteStored(_store, StoredKeys::WayTiles, "", _way);
    WriteStored(_store, StoredKeys::WayHistory, "", _way);
    WriteStored(_store, StoredKeys::WayBoardChanges, 0, _way);
}

}  // namespace nt
