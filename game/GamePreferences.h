#pragma once
// The player's persistent progress: one typed property per key of the progress and switches,
// the music switch notification and the text form of the tile arrangement.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "engine/prefs/KeyValueStore.h"
#include "game/StoredKeys.h"
#include "model/Tile.h"

namespace nt {

// Callback shape of MusicOnEvent: the new value of the music switch.
using MusicToggleHandler = std::function<void(bool musicOn)>;

// Static holder of the preference keys of the player's progress and switches, and their typed
// properties over the store given to SetStore. The keys, like every other stored key, are rows
// of StoredKeys; code that is given its own store (the level flow) reads and writes those rows
// with ReadStored and WriteStored.
class GamePreferences {
  public:
    static constexpr const char* CurrentLevelKey = StoredKeys::CurrentLevel.row.name;
    static constexpr const char* CurrentLevelBoardChangesKey = StoredKeys::BoardChanges.row.name;
    static constexpr const char* LastUnlockedLevelKey = StoredKeys::LastUnlockedLevel.row.name;
    static constexpr const char* TilesKey = StoredKeys::Tiles.row.name;
    static constexpr const char* MusicOnKey = StoredKeys::MusicOn.row.name;
    static constexpr const char* SoundOnKey = StoredKeys::SoundOn.row.name;
    static constexpr const char* HistoryKey = StoredKeys::History.row.name;
    static constexpr const char* SolvedLevelsKey = StoredKeys::SolvedLevels.row.name;
    static constexpr const char* HelpSeenKey = StoredKeys::HelpSeen.row.name;

    // Sets the store every property goes through; nullptr detaches it. The store must
    // outlive its use here.
    static void SetStore(IKeyValueStore* store);
    // The store in use, or nullptr.
    static IKeyValueStore* Store();

    // The level being played; 0 when absent.
    static int CurrentLevel();
    // Stores the level being played.
    static void SetCurrentLevel(int value);
    // Board changes in the current level; 0 when absent.
    static int BoardChanges();
    // Stores the board change count.
    static void SetBoardChanges(int value);
    // The highest unlocked level; 0 when absent.
    static int LastUnlockedLevel();
    // Stores the highest unlocked level.
    static void SetLastUnlockedLevel(int value);
    // The stored arrangement as new tiles, or none when absent, empty or damaged.
    static std::optional<TileGrid> Tiles();
    // Stores the arrangement of `tiles` as text.
    static void SetTiles(const TileGrid& tiles);
    // True exactly when the stored music switch is 1 (default 1).
    static bool MusicOn();
    // Stores 1 or 0, then raises MusicOnEvent with the new value (also when unchanged).
    static void SetMusicOn(bool value);
    // True exactly when the stored sound switch is 1 (default 1).
    static bool SoundOn();
    // Stores 1 or 0; raises nothing.
    static void SetSoundOn(bool value);
    // True exactly when the stored help switch is 1 (default 0).
    static bool HelpSeen();
    // Stores 1 or 0.
    static void SetHelpSeen(bool value);
    // Whether turns and the win's closing of the board's gaps happen at once: the player's
    // stored choice, or `systemChoice` (IAppServices::PrefersReducedMotion) while none is stored.
    static bool ReduceMotion(bool systemChoice);
    static void SetReduceMotion(bool value);

    // Raised by SetMusicOn with the new value; lives for the whole process.
    static Event<bool>& MusicOnEvent();

    // "Type,Rotation" per cell in row-major order from the bottom row, joined by "|".
    // Throws std::invalid_argument for an empty cell.
    static std::string Serialize(const TileGrid& tiles);
    // The grid of a text Serialize can produce, as new tiles; none for an empty text and for
    // any text that is not nine "type,rotation" parts forming the tile set with allowed
    // rotations, so a damaged store starts the game afresh.
    static std::optional<TileGrid> Deserialize(std::string_view s);
    // The same, saying in `why` what is wrong with a text that gives no grid (left empty for
    // an empty text, which only means nothing was saved).
    static std::optional<TileGrid> Deserialize(std::string_view s, std::string& why);

    // An arrangement under a text row of `store` (the ring's "tiles", a way's "<way>Tiles"):
    // none when absent, empty or damaged, and then `why`, when given, says what was wrong
    // with a damaged text (and stays empty otherwise).
    static std::optional<TileGrid> ReadTiles(const IKeyValueStore& store, const TextKey& key,
                                             std::string_view part = {},
                                             std::string* why = nullptr);
    static void WriteTiles(IKeyValueStore& store, const TextKey& key, const TileGrid& tiles,
                           std::string_view part = {});
};

}  // namespace nt
