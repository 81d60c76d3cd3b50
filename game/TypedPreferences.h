#pragma once
// The typed preference properties over one store given by reference.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/KeyValueStore.h"
#include "model/Tile.h"

namespace nt {

// GamePreferences' properties, with its keys and defaults, on a store the owner hands in.
// Code that is given its store (the level flow) reads and writes through one of these;
// GamePreferences' static properties are this over the static store. Holds only the reference,
// so it is made where it is needed.
class TypedPreferences {
  public:
    // Reads and writes `store`, which must outlive this object.
    explicit TypedPreferences(IKeyValueStore& store) : _store(store) {}

    int CurrentLevel() const;
    void SetCurrentLevel(int value);
    int BoardChanges() const;
    void SetBoardChanges(int value);
    int LastUnlockedLevel() const;
    void SetLastUnlockedLevel(int value);
    // New tiles, or none when absent, empty or damaged; `why`, when given, says what was
    // wrong with a damaged text (and stays empty otherwise).
    std::optional<TileGrid> Tiles(std::string* why = nullptr) const;
    void SetTiles(const TileGrid& tiles);
    // The switches read as on exactly when stored as 1 (default 1) and are stored as 1 or 0;
    // writing the music switch raises GamePreferences::MusicOnEvent, also when unchanged.
    bool MusicOn() const;
    void SetMusicOn(bool value);
    bool SoundOn() const;
    void SetSoundOn(bool value);
    // The texts of the undo history and of the solved levels; empty when absent.
    std::string History() const;
    void SetHistory(const std::string& value);
    std::string SolvedLevels() const;
    void SetSolvedLevels(const std::string& value);
    // Reads as seen exactly when stored as 1 (default 0); stored as 1 or 0.
    bool HelpSeen() const;
    void SetHelpSeen(bool value);

  private:
    IKeyValueStore& _store;
};

// Checks of stored values the game could not have written, for readers that restore them. A
// value that fails is dropped: said in one line to `logError`, which names it as `what` and
// says `then` (what the game does instead), and replaced in the store by the default; a
// missing key is no failure. Each returns false when it dropped the value.
using StoredValueLog = std::function<void(std::string_view)>;
// A whole number of at least `least`; `fallback` replaces it.
bool KeepCount(IKeyValueStore& store, const std::string& key, int least, int fallback,
               std::string_view what, std::string_view then, const StoredValueLog& logError);
// A text; "" replaces it.
bool KeepText(IKeyValueStore& store, const std::string& key, std::string_view what,
              std::string_view then, const StoredValueLog& logError);
// The value under `key` as such a line names it: its text quoted and escaped, "the number N",
// or "a value of another kind".
std::string DescribeStored(const IKeyValueStore& store, const std::string& key);

}  // namespace nt
