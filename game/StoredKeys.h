#pragma once
// Every key preferences.json may hold, as one table: its name, type, default, allowed values,
// owner and what a damaged value becomes. The game's readers and writers go through its rows.

#include <climits>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/prefs/KeyValueStore.h"

namespace nt {

// What a key holds: a whole number, a switch (1 on; any other number off) or a text.
enum class StoredType { Number, Switch, Text };

// What the game does with a value it could not have written (another kind, a number out of
// range, a text it cannot read). Replace: its owner drops it with one log line and stores the
// default (an empty text for a text without one), so the next start finds it sound. Kept: it is
// read as the row says and stays in the file until the game next writes the key.
enum class OnDamage { Replace, Kept };

// The variable part of a key with a pattern, as "<way>" in "<way>Tiles".
struct KeyPart {
    // The word between the angle brackets.
    const char* name;
    // The values it takes, in words.
    const char* values;
    bool (*accepts)(std::string_view part);
};

// One row of the table. A name with a part in angle brackets ("<way>Tiles") is a pattern: one
// key per value of its part.
struct StoredKey {
    const char* name = "";
    StoredType type = StoredType::Number;
    // The default of a number or a switch, and of a text (none when null).
    int number = 0;
    const char* text = nullptr;
    // The whole numbers a number may hold.
    int least = INT_MIN;
    int most = INT_MAX;
    // The allowed values in words, what reads or writes the key, what it means.
    const char* allowed = "";
    const char* owner = "";
    const char* meaning = "";
    OnDamage onDamage = OnDamage::Replace;
    // What a damaged value becomes, in words that also end its log line.
    const char* damaged = "";
    // How the log line names the value; the key in quotes when null.
    const char* called = nullptr;
    const KeyPart* part = nullptr;

    // The key for `part` ("daily" gives "dailyTiles"); a plain key takes no part. Throws
    // std::logic_error when the part is missing, unwanted or not one the pattern accepts.
    std::string Key(std::string_view keyPart = {}) const;
    // True when `key` is this key or one of its pattern's.
    bool Matches(std::string_view key) const;
    // The part of `key` when it is one of this pattern's keys ("2E0K" of "code2E0KStars"),
    // else none.
    std::optional<std::string_view> PartOf(std::string_view key) const;
    // How a log line names the value under `key`.
    std::string Called(std::string_view keyPart = {}) const;
};

// The rows by type, so that a read gives the value's own type.
struct NumberKey {
    StoredKey row;
};
struct SwitchKey {
    StoredKey row;
};
struct TextKey {
    StoredKey row;
};

constexpr NumberKey NumberRow(StoredKey row) {
    row.type = StoredType::Number;
    return {row};
}
constexpr SwitchKey SwitchRow(StoredKey row) {
    row.type = StoredType::Switch;
    row.least = 0;
    row.most = 1;
    return {row};
}
constexpr TextKey TextRow(StoredKey row) {
    row.type = StoredType::Text;
    return {row};
}

// The ways to play a generated level, each keeping its board under keys of its own.
extern const KeyPart WayPart;
// A catalogue level by its index (0 … 47, as "currentLevel" counts), and a generated level by
// its share code (capitals and digits, as ShareCode::Encode writes it).
extern const KeyPart LevelPart;
extern const KeyPart CodePart;

// The table. The six keys of the player's progress and switches come first, then the game's
// own, then those of the generated levels.
class StoredKeys {
  public:
    static constexpr NumberKey CurrentLevel = NumberRow({
        .name = "currentLevel",
        .number = 0,
        .least = 0,
        .most = 47,
        .allowed = "0 … 47",
        .owner = "LevelFlow",
        .meaning = "index of the level being played",
        .damaged = "the first level is played",
    });
    static constexpr NumberKey BoardChanges = NumberRow({
        .name = "boardChanges",
        .number = 0,
        .least = 0,
        .allowed = "0 on",
        .owner = "LevelFlow",
        .meaning = "board changes since the level was entered: moves and the shuffles of its deal",
        .damaged = "the moves are counted from 0",
    });
    static constexpr NumberKey LastUnlockedLevel = NumberRow({
        .name = "lastUnlockedLevel",
        .number = 0,
        .least = 0,
        .most = 47,
        .allowed = "0 … 47",
        .owner = "LevelFlow",
        .meaning = "highest level index unlocked",
        .onDamage = OnDamage::Kept,
        .damaged = "a number reads as the nearest of 0 … 47, another kind as 0",
    });
    static constexpr TextKey Tiles = TextRow({
        .name = "tiles",
        .allowed = "the nine tiles as \"Type,Rotation\" joined by \"|\"",
        .owner = "LevelFlow",
        .meaning = "arrangement of the board of the levels",
        .damaged = "the board is dealt afresh",
    });
    static constexpr SwitchKey MusicOn = SwitchRow({
        .name = "musicOn",
        .number = 1,
        .allowed = "1 or 0",
        .owner = "GamePreferences",
        .meaning = "background music switch",
        .onDamage = OnDamage::Kept,
        .damaged = "another number reads as off, another kind as on",
    });
    static constexpr SwitchKey SoundOn = SwitchRow({
        .name = "soundOn",
        .number = 1,
        .allowed = "1 or 0",
        .owner = "GamePreferences",
        .meaning = "sound effects switch",
        .onDamage = OnDamage::Kept,
        .damaged = "another number reads as off, another kind as on",
    });
    static constexpr TextKey History = TextRow({
        .name = "history",
        .allowed = "the undo history's text (MoveHistory::ToText)",
        .owner = "LevelFlow",
        .meaning = "undo history of the level being played",
        .damaged = "the undo history starts afresh",
    });
    static constexpr TextKey SolvedLevels = TextRow({
        .name = "solvedLevels",
        .allowed = "one \"1\" or \"0\" per level index",
        .owner = "LevelFlow",
        .meaning = "levels solved at least once",
        .damaged = "the levels below the last unlocked one count as solved",
    });
    static constexpr SwitchKey HelpSeen = SwitchRow({
        .name = "helpSeen",
        .number = 0,
        .allowed = "1 or 0",
        .owner = "HelpCard",
        .meaning = "the how-to-play card was closed once",
        .onDamage = OnDamage::Kept,
        .damaged = "anything but 1 reads as not seen",
    });
    static constexpr TextKey Palette = TextRow({
        .name = "palette",
        .text = "standard",
        .allowed = "\"standard\" or \"colorBlindSafe\"",
        .owner = "PalettePreference",
        .meaning = "the colours the board, the rules and the level number are drawn in",
        .damaged = "the standard colours are used",
    });
    static constexpr SwitchKey Fullscreen = SwitchRow({
        .name = "fullscreen",
        .number = 0,
        .allowed = "1 or 0",
        .owner = "the desktop shell (app/App.cpp)",
        .meaning = "the window was last left fullscreen",
        .onDamage = OnDamage::Kept,
        .damaged = "anything but 1 reads as windowed",
    });
    static constexpr SwitchKey ReduceMotion = SwitchRow({
        .name = "reduceMotion",
        .number = 0,
        .allowed = "1 or 0; absent: the system's choice (a browser's prefers-reduced-motion)",
        .owner = "GamePreferences",
        .meaning = "turns and the win's closing of the board's gaps happen at once",
        .onDamage = OnDamage::Kept,
        .damaged = "anything but 1 reads as full motion",
    });
    static constexpr TextKey Mode = TextRow({
        .name = "mode",
        .text = "levels",
        .allowed = "\"levels\", \"daily\", \"endless\" or \"shared\"",
        .owner = "GeneratedModes",
        .meaning = "the way to play on the board",
        .damaged = "the levels are played",
    });
    static constexpr TextKey DailySolved = TextRow({
        .name = "dailySolved",
        .allowed = "UTC dates (\"2024-12-24\") joined by \",\", the latest 36,525",
        .owner = "GeneratedModes",
        .meaning = "days whose daily puzzle was solved",
        .damaged = "unreadable entries are dropped",
    });
    static constexpr TextKey DailyDay = TextRow({
        .name = "dailyDay",
        .allowed = "a UTC date (\"2024-12-24\"), or empty",
        .owner = "GeneratedModes",
        .meaning = "the day of the daily puzzle on its board",
        .damaged = "its board is dropped",
    });
    static constexpr TextKey DailyLateSolved = TextRow({
        .name = "dailyLateSolved",
        .allowed = "UTC dates (\"2024-12-24\") joined by \",\", the latest 36,525",
        .owner = "GeneratedModes",
        .meaning = "days whose daily puzzle was solved from the calendar after its day (no "
                   "part of the streak)",
        .damaged = "unreadable entries are dropped",
    });
    static constexpr NumberKey Endless = NumberRow({
        .name = "endless",
        .number = 1,
        .least = 1,
        .allowed = "1 on",
        .owner = "GeneratedModes",
        .meaning = "the number of the endless level reached",
        .damaged = "the run starts again at level 1",
        .called = "endless level number",
    });
    static constexpr TextKey Shared = TextRow({
        .name = "shared",
        .allowed = "a share code, or empty",
        .owner = "GeneratedModes",
        .meaning = "the code of the shared level on its board",
        .damaged = "the code and its board are dropped",
    });
    static constexpr TextKey WayTiles = TextRow({
        .name = "<way>Tiles",
        .allowed = "as \"tiles\", or empty",
        .owner = "GeneratedSlot",
        .meaning = "arrangement of the way's board",
        .damaged = "the board is dealt afresh",
        .part = &WayPart,
    });
    static constexpr TextKey WayHistory = TextRow({
        .name = "<way>History",
        .allowed = "as \"history\"",
        .owner = "GeneratedSlot",
        .meaning = "undo history of the way's board",
        .damaged = "the undo history starts afresh",
        .part = &WayPart,
    });
    static constexpr NumberKey WayBoardChanges = NumberRow({
        .name = "<way>BoardChanges",
        .number = 0,
        .least = 0,
        .allowed = "0 on",
        .owner = "GeneratedSlot",
        .meaning = "board changes since the way's level was dealt",
        .damaged = "the moves are counted from 0",
        .part = &WayPart,
    });
    static constexpr TextKey WayBoardCode = TextRow({
        .name = "<way>BoardCode",
        .allowed = "a share code",
        .owner = "GeneratedSlot",
        .meaning = "the code of the level the way's board was kept for",
        .onDamage = OnDamage::Kept,
        .damaged = "reads as no code: the way's board is dealt afresh when its level is next "
                   "put in place",
        .part = &WayPart,
    });

    static constexpr NumberKey LevelBest = NumberRow({
        .name = "level<level>Best",
        .number = 0,
        .least = 0,
        .allowed = "0 on",
        .owner = "LevelProgress",
        .meaning = "fewest moves of a solve of the catalogue level",
        .onDamage = OnDamage::Kept,
        .damaged = "a number below 0 or another kind reads as no best",
        .part = &LevelPart,
    });
    static constexpr NumberKey LevelStars = NumberRow({
        .name = "level<level>Stars",
        .number = 0,
        .least = 0,
        .most = 3,
        .allowed = "0 … 3",
        .owner = "LevelProgress",
        .meaning = "most stars won on the catalogue level",
        .onDamage = OnDamage::Kept,
        .damaged = "a number reads as the nearest of 0 … 3, another kind as 0",
        .part = &LevelPart,
    });
    static constexpr NumberKey CodeBest = NumberRow({
        .name = "code<code>Best",
        .number = 0,
        .least = 0,
        .allowed = "0 on",
        .owner = "LevelProgress",
        .meaning = "fewest moves of a solve of the generated level of that share code",
        .onDamage = OnDamage::Kept,
        .damaged = "a number below 0 or another kind reads as no best",
        .part = &CodePart,
    });
    static constexpr NumberKey CodeStars = NumberRow({
        .name = "code<code>Stars",
        .number = 0,
        .least = 0,
        .most = 3,
        .allowed = "0 … 3",
        .owner = "LevelProgress",
        .meaning = "most stars won on the generated level of that share code",
        .onDamage = OnDamage::Kept,
        .damaged = "a number reads as the nearest of 0 … 3, another kind as 0",
        .part = &CodePart,
    });
    static constexpr NumberKey LevelPar = NumberRow({
        .name = "level<level>Par",
        .number = -1,
        .least = -1,
        .allowed = "0 on, or -1",
        .owner = "LevelProgress",
        .meaning = "par of the deal of the solve that set the catalogue level's best; -1 when "
                   "it was not known",
        .onDamage = OnDamage::Kept,
        .damaged = "a number below 0 or another kind reads as no par",
        .part = &LevelPart,
    });
    static constexpr NumberKey CodePar = NumberRow({
        .name = "code<code>Par",
        .number = -1,
        .least = -1,
        .allowed = "0 on, or -1",
        .owner = "LevelProgress",
        .meaning = "par of the deal of the solve that set the generated level's best; -1 when "
                   "it was not known",
        .onDamage = OnDamage::Kept,
        .damaged = "a number below 0 or another kind reads as no par",
        .part = &CodePart,
    });
    static constexpr NumberKey MovesMade = NumberRow({
        .name = "movesMade",
        .number = 0,
        .least = 0,
        .allowed = "0 on",
        .owner = "LevelProgress",
        .meaning = "moves of every solve, added up",
        .onDamage = OnDamage::Kept,
        .damaged = "a number below 0 or another kind reads as 0",
    });
    static constexpr NumberKey HintsUsed = NumberRow({
        .name = "hintsUsed",
        .number = 0,
        .least = 0,
        .allowed = "0 on",
        .owner = "HintButtonController",
        .meaning = "hints shown, added up",
        .onDamage = OnDamage::Kept,
        .damaged = "a number below 0 or another kind reads as 0",
    });

    static constexpr NumberKey DailiesPlayed = NumberRow({
        .name = "dailiesPlayed",
        .number = 0,
        .least = 0,
        .allowed = "0 on",
        .owner = "GeneratedModes",
        .meaning = "days whose daily puzzle had a move made on its day",
        .onDamage = OnDamage::Kept,
        .damaged = "a number below 0 or another kind reads as 0",
    });
    static constexpr TextKey DailyPlayedDay = TextRow({
        .name = "dailyPlayedDay",
        .allowed = "a UTC date (\"2024-12-24\"), or empty",
        .owner = "GeneratedModes",
        .meaning = "the latest day counted in \"dailiesPlayed\"",
        .onDamage = OnDamage::Kept,
        .damaged = "reads as no day: the next move on the daily puzzle counts its day",
    });

    // Every row, in the order above.
    static std::span<const StoredKey* const> All();
    // The row of `key` (a plain key or one of a pattern's), or null for a key the game does
    // not know (which the store keeps as it found it).
    static const StoredKey* Find(std::string_view key);
};

// ---- reading and writing through the rows ----

// The stored number, or the default when absent or of another kind.
int ReadStored(const IKeyValueStore& store, const NumberKey& key, std::string_view part = {});
// True exactly when the stored number is 1; the default when absent or of another kind.
bool ReadStored(const IKeyValueStore& store, const SwitchKey& key, std::string_view part = {});
// The stored text, or the default (none for a text without one) when absent or of another kind.
std::optional<std::string> ReadStored(const IKeyValueStore& store, const TextKey& key,
                                      std::string_view part = {});
void WriteStored(IKeyValueStore& store, const NumberKey& key, int value,
                 std::string_view part = {});
// Stores 1 or 0.
void WriteStored(IKeyValueStore& store, const SwitchKey& key, bool value,
                 std::string_view part = {});
void WriteStored(IKeyValueStore& store, const TextKey& key, const std::string& value,
                 std::string_view part = {});

// The check of a value the game could not have written for the readers that restore it: a
// number of another kind or outside least … most, a text of another kind. One that fails is
// said in one line to `logError` and replaced by the default (an empty text for a text without
// one); a missing key is no failure, nor is anything under a Kept row. False when it dropped
// the value. What a text says is its owner's to check.
using StoredValueLog = std::function<void(std::string_view)>;
bool KeepStored(IKeyValueStore& store, const StoredKey& key, std::string_view part,
                const StoredValueLog& logError);
// The value under `key` as such a line names it: its text quoted and escaped, "the number N",
// or "a value of another kind".
std::string DescribeStored(const IKeyValueStore& store, const std::string& key);

}  // namespace nt
