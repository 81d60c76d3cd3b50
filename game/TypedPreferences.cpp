/*
 * Maps typed getters and setters onto a key-value store passed in by reference, using the keys
 * declared by GamePreferences. The getters supply a default for a missing key and keep no copy, so
 * each call goes to the store again. KeepCount and KeepText look at how a value is stored before
 * it is trusted, log a sentence built with DescribeStored, and overwrite what fails.
 */
#include "game/TypedPreferences.h"

#include "base/ReadableText.h"
#include "game/GamePreferences.h"

namespace nt {

int TypedPreferences::CurrentLevel() const {
    return _store.GetInt(GamePreferences::CurrentLevelKey, 0);
}
void TypedPreferences::SetCurrentLevel(int value) {
    _store.SetInt(GamePreferences::CurrentLevelKey, value);
}

int TypedPreferences::BoardChanges() const {
    return _store.GetInt(GamePreferences::CurrentLevelBoardChangesKey, 0);
}
void TypedPreferences::SetBoardChanges(int value) {
    _store.SetInt(GamePreferences::CurrentLevelBoardChangesKey, value);
}

int TypedPreferences::LastUnlockedLevel() const {
    return _store.GetInt(GamePreferences::LastUnlockedLevelKey, 0);
}
void TypedPreferences::SetLastUnlockedLevel(int value) {
    _store.SetInt(GamePreferences::LastUnlockedLevelKey, value);
}

std::optional<TileGrid> TypedPreferences::Tiles(std::string* why) const {
    const std::optional<std::string> text = _store.GetString(GamePreferences::TilesKey);
    // A missing key returns here before `why` is written; the caller's string changes only when a
    // text was found and parsed.
    if (!text)
        return std::nullopt;
    std::string problem;
    std::optional<TileGrid> tiles = GamePreferences::Deserialize(*text, problem);
    if (why != nullptr)
        *why = std::move(problem);
    return tiles;
}
void TypedPreferences::SetTiles(const TileGrid& tiles) {
    _store.SetString(GamePreferences::TilesKey, GamePreferences::Serialize(tiles));
}

bool TypedPreferences::MusicOn() const {
    // Compares with 1 rather than testing for non-zero, so a stored 2 reads as off.
    return _store.GetInt(GamePreferences::MusicOnKey, 1) == 1;
}
void TypedPreferences::SetMusicOn(bool value) {
    _store.SetInt(GamePreferences::MusicOnKey, value ? 1 : 0);
    // Raised after the store is written, so a listener that reads MusicOn() from the same store
    // finds the new value.
    GamePreferences::MusicOnEvent().Raise(value);
}

bool TypedPreferences::SoundOn() const {
    return _store.GetInt(GamePreferences::SoundOnKey, 1) == 1;
}
void TypedPreferences::SetSoundOn(bool value) {
    _store.SetInt(GamePreferences::SoundOnKey, value ? 1 : 0);
}

std::string TypedPreferences::History() const {
    return _store.GetString(GamePreferences::HistoryKey).value_or("");
}
void TypedPreferences::SetHistory(const std::string& value) {
    _store.SetString(GamePreferences::HistoryKey, value);
}

std::string TypedPreferences::SolvedLevels() const {
    return _store.GetString(GamePreferences::SolvedLevelsKey).value_or("");
}
void TypedPreferences::SetSolvedLevels(const std::string& value) {
    _store.SetString(GamePreferences::SolvedLevelsKey, value);
}

bool TypedPreferences::HelpSeen() const {
    return _store.GetInt(GamePreferences::HelpSeenKey, 0) == 1;
}
void TypedPreferences::SetHelpSeen(bool value) {
    _store.SetInt(GamePreferences::HelpSeenKey, value ? 1 : 0);
}

std::string DescribeStored(const IKeyValueStore& store, const std::string& key) {
    switch (store.KindOf(key)) {
        case StoredKind::Int:
            // The kind is already known to be Int, so the 0 is only a formal default.
            return "the number " + std::to_string(store.GetInt(key, 0));
        case StoredKind::Text:
            return QuotedText(store.GetString(key).value_or(""));
        case StoredKind::Other:
        case StoredKind::None:
            break;
    }
    return "a value of another kind";
}

bool KeepCount(IKeyValueStore& store, const std::string& key, int least, int fallback,
               std::string_view what, std::string_view then, const StoredValueLog& logError) {
    const StoredKind kind = store.KindOf(key);
    // The kind is tested first, so GetInt runs only on a stored number. With `least` 1, a missing
    // key and a stored 1 pass, while a stored 0 or a text goes on to be replaced.
    if (kind == StoredKind::None || (kind == StoredKind::Int && store.GetInt(key, least) >= least))
        return true;
    std::string line = "The stored ";
    // The description reads the store, so it has to be built before SetInt below overwrites the
    // value. A stored 0 appears in the line as "(the number 0)".
    line.append(what).append(" (").append(DescribeStored(store, key));
    line.append(") is not a whole number from ").append(std::to_string(least));
    line.append(" on; ").append(then).append(".");
    logError(line);
    // `fallback` is written as given, without being compared with `least`; callers must pass one
    // that satisfies it.
    store.SetInt(key, fallback);
    return false;
}

bool KeepText(IKeyValueStore& store, const std::string& key, std::string_view what,
              std::string_view then, const StoredValueLog& logError) {
    // Only the kind is judged here, not the content: an empty or damaged text passes and is left
    // for its reader to handle.
    const StoredKind kind = store.KindOf(key);
    if (kind == StoredKind::None || kind == StoredKind::Text)
        return true;
    std::string line = "The stored ";
    line.append(what).append(" (").append(DescribeStored(store, key));
    line.append(") is no text; ").append(then).append(".");
    logError(line);
    store.SetString(key, "");
    return false;
}

}  // namespace nt
