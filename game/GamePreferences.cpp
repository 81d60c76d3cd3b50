#include "game/GamePreferences.h"

#include <stdexcept>

#include "game/TypedPreferences.h"
#include "model/BoardSerializer.h"

namespace nt {

namespace {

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
    return TypedPreferences(RequireStore()).CurrentLevel();
}
void GamePreferences::SetCurrentLevel(int value) {
    TypedPreferences(RequireStore()).SetCurrentLevel(value);
}

int GamePreferences::BoardChanges() {
    return TypedPreferences(RequireStore()).BoardChanges();
}
void GamePreferences::SetBoardChanges(int value) {
    TypedPreferences(RequireStore()).SetBoardChanges(value);
}

int GamePreferences::LastUnlockedLevel() {
    return TypedPreferences(RequireStore()).LastUnlockedLevel();
}
void GamePreferences::SetLastUnlockedLevel(int value) {
    TypedPreferences(RequireStore()).SetLastUnlockedLevel(value);
}

std::optional<TileGrid> GamePreferences::Tiles() {
    return TypedPreferences(RequireStore()).Tiles();
}
void GamePreferences::SetTiles(const TileGrid& tiles) {
    TypedPreferences(RequireStore()).SetTiles(tiles);
}

bool GamePreferences::MusicOn() {
    return TypedPreferences(RequireStore()).MusicOn();
}
void GamePreferences::SetMusicOn(bool value) {
    TypedPreferences(RequireStore()).SetMusicOn(value);
}

bool GamePreferences::SoundOn() {
    return TypedPreferences(RequireStore()).SoundOn();
}
void GamePreferences::SetSoundOn(bool value) {
    TypedPreferences(RequireStore()).SetSoundOn(value);
}

bool GamePreferences::HelpSeen() {
    return TypedPreferences(RequireStore()).HelpSeen();
}
void GamePreferences::SetHelpSeen(bool value) {
    TypedPreferences(RequireStore()).SetHelpSeen(value);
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
