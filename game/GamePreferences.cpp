#include "game/GamePreferences.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "model/Board.h"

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

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A member name of `names` or a decimal number gives its value; anything else gives 0.
template <std::size_t N>
std::int32_t ParseEnumField(std::string_view field, const std::array<std::string_view, N>& names) {
    field = Trim(field);
    for (std::size_t i = 0; i < N; ++i) {
        if (field == names[i])
            return static_cast<std::int32_t>(i);
    }
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size() ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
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

std::optional<TileGrid> GamePreferences::ReadTiles(const IKeyValueStore& store, const TextKey& key,
                                                   std::string_view part, std::string* why) {
    const std::optional<std::string> text = ReadStored(store, key, part);
    if (!text)
        return std::nullopt;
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
    std::string text;
    for (std::size_t k = 0; k < 9; ++k) {
        const TilePtr& tile = tiles[k / 3][k % 3];
        if (!tile)
            throw std::invalid_argument("cannot save an empty board cell");
        if (k > 0)
            text += '|';
        text += TileTypeMethods::Name(tile->Type);
        text += ',';
        text += RotationMethods::Name(tile->Rotation);
    }
    return text;
}

std::optional<TileGrid> GamePreferences::Deserialize(std::string_view s) {
    std::string why;
    return Deserialize(s, why);
}

std::optional<TileGrid> GamePreferences::Deserialize(std::string_view s, std::string& why) {
    why.clear();
    if (s.empty())
        return std::nullopt;
    const std::vector<std::string_view> parts = Split(s, '|');
    if (parts.size() != 9) {
        why = std::to_string(parts.size()) + " parts instead of 9";
        return std::nullopt;
    }
    TileGrid tiles;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::vector<std::string_view> fields = Split(parts[k], ',');
        if (fields.size() < 2) {
            why = "part " + std::to_string(k + 1) + " is not \"type,rotation\"";
            return std::nullopt;
        }
        const auto type =
            static_cast<TileType>(ParseEnumField(fields[0], TileTypeMethods::Names()));
        const auto rotation =
            static_cast<TileRotation>(ParseEnumField(fields[1], RotationMethods::Names()));
        tiles[k / 3][k % 3] = std::make_shared<Tile>(type, rotation);
    }
    // Only a board the game could have made may reach the board: anything else would fail
    // later, far from the damaged text.
    if (const std::optional<BoardRefusal> refusal = Board::CheckTiles(tiles)) {
        why = std::string(Describe(*refusal));
        return std::nullopt;
    }
    return tiles;
}

}  // namespace nt
