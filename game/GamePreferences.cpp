/*
 * Forwards typed reads and writes of the player's progress and switches to one process-wide store
 * pointer, pairing each property with its StoredKeys row. The pointer has to be set before use:
 * while it is null the properties throw std::logic_error, except ReduceMotion, which then answers
 * with the system's choice. Tile arrangements take an extra step through text by way of
 * BoardSerializer, and setting the music switch also raises an event.
 */
#include "game/GamePreferences.h"

#include <stdexcept>

#include "model/Board.h"
#include "model/BoardSerializer.h"

namespace nt {

namespace {

// Returns a reference to the pointer itself, so SetStore can assign through it while the readers
// see the same slot.
IKeyValueStore*& StoreSlot() {
    static IKeyValueStore* store = nullptr;
    return store;
}

IKeyValueStore& RequireStore() {
    IKeyValueStore* store = StoreSlot();
    if (store == nullptr)
        throw std::logic_error("GamePreferences has no store");
    return *store;
}

}  // namespace

void GamePreferences::SetStore(IKeyValueStore* store) {
    StoreSlot() = store;
}
IKeyValueStore* GamePreferences::Store() {
    return StoreSlot();
}

int GamePreferences::CurrentLevel() {
    return ReadStored(RequireStore(), StoredKeys::CurrentLevel);
}
void GamePreferences::SetCurrentLevel(int value) {
    WriteStored(RequireStore(), StoredKeys::CurrentLevel, value);
}

int GamePreferences::BoardChanges() {
    return ReadStored(RequireStore(), StoredKeys::BoardChanges);
}
void GamePreferences::SetBoardChanges(int value) {
    WriteStored(RequireStore(), StoredKeys::BoardChanges, value);
}

int GamePreferences::LastUnlockedLevel() {
    return ReadStored(RequireStore(), StoredKeys::LastUnlockedLevel);
}
void GamePreferences::SetLastUnlockedLevel(int value) {
    WriteStored(RequireStore(), StoredKeys::LastUnlockedLevel, value);
}

std::optional<TileGrid> GamePreferences::Tiles() {
    return ReadTiles(RequireStore(), StoredKeys::Tiles);
}
void GamePreferences::SetTiles(const TileGrid& tiles) {
    WriteTiles(RequireStore(), StoredKeys::Tiles, tiles);
}

bool GamePreferences::MusicOn() {
    return ReadStored(RequireStore(), StoredKeys::MusicOn);
}
void GamePreferences::SetMusicOn(bool value) {
    WriteStored(RequireStore(), StoredKeys::MusicOn, value);
    // Raised after the write, so a handler that calls MusicOn() reads the store as already
    // updated. When no store is set, RequireStore throws first and nothing is raised.
    MusicOnEvent().Raise(value);
}

bool GamePreferences::SoundOn() {
    return ReadStored(RequireStore(), StoredKeys::SoundOn);
}
void GamePreferences::SetSoundOn(bool value) {
    WriteStored(RequireStore(), StoredKeys::SoundOn, value);
}

bool GamePreferences::HelpSeen() {
    return ReadStored(RequireStore(), StoredKeys::HelpSeen);
}
void GamePreferences::SetHelpSeen(bool value) {
    WriteStored(RequireStore(), StoredKeys::HelpSeen, value);
}

bool GamePreferences::ReduceMotion(bool systemChoice) {
    // Uses Store() instead of RequireStore(), so this may be asked before a store is attached. The
    // key's presence is tested separately because the bool from ReadStored could not tell a stored
    // choice from none.
    const IKeyValueStore* const store = Store();
    if (store == nullptr || !store->HasKey(StoredKeys::ReduceMotion.row.name))
        return systemChoice;
    return ReadStored(*store, StoredKeys::ReduceMotion);
}
void GamePreferences::SetReduceMotion(bool value) {
    WriteStored(RequireStore(), StoredKeys::ReduceMotion, value);
}

std::optional<TileGrid> GamePreferences::ReadTiles(const IKeyValueStore& store, const TextKey& key,
                                                   std::string_view part, std::string* why) {
    const std::optional<std::string> text = ReadStored(store, key, part);
    // Returns before `why` is written, so a caller that tests it afterwards should pass in an
    // empty string.
    if (!text)
        return std::nullopt;
    // Deserialize needs a string to write to, while `why` may be null, so the reason is collected
    // in a local first.
    std::string problem;
    std::optional<TileGrid> tiles = Deserialize(*text, problem);
    if (why != nullptr)
        *why = std::move(problem);
    return tiles;
}

void GamePreferences::WriteTiles(IKeyValueStore& store, const TextKey& key, const TileGrid& tiles,
                                 std::string_view part) {
    WriteStored(store, key, Serialize(tiles), part);
}

Event<bool>& GamePreferences::MusicOnEvent() {
    static Event<bool> musicOnEvent;
    return musicOnEvent;
}

std::string GamePreferences::Serialize(const TileGrid& tiles) {
    return BoardSerializer::ToText(tiles);
}

std::optional<TileGrid> GamePreferences::Deserialize(std::string_view s) {
    std::string why;
    return Deserialize(s, why);
}

std::optional<TileGrid> GamePreferences::Deserialize(std::string_view s, std::string& why) {
    return BoardSerializer::FromText(s, why);
}

}  // namespace nt
