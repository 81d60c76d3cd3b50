#pragma once
// The player's persistent progress: the preference keys, one typed property per key, the music
// switch notification and the text form of the tile arrangement.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "engine/prefs/KeyValueStore.h"
#include "model/Tile.h"

namespace nt {

// Callback shape of MusicOnEvent: the new value of the music switch.
using MusicToggleHandler = std::function<void(bool musicOn)>;

// Static holder of the preference keys and their typed properties. Every property reads or
// writes the store given to SetStore; TypedPreferences offers the same properties on a store
// its owner hands in.
class GamePreferences {
  public:
    // Index of the level being played (integer, default 0).
    static constexpr const char* CurrentLevelKey = "currentLevel";
    // Board changes counted since the current level was entered (integer, default 0).
    static constexpr const char* CurrentLevelBoardChangesKey = "boardChanges";
    // Highest level index unlocked (integer, default 0).
    static constexpr const char* LastUnlockedLevelKey = "lastUnlockedLevel";
    // The current arrangement in the text form of Serialize (text, default none).
    static constexpr const char* TilesKey = "tiles";
    // Background music switch (integer 1 or 0, default 1).
    static constexpr const char* MusicOnKey = "musicOn";
    // Sound effects switch (integer 1 or 0, default 1).
    static constexpr const char* SoundOnKey = "soundOn";
    // The undo history of the current level in the compact text of MoveHistory::ToText (text,
    // default none: nothing to undo).
    static constexpr const char* HistoryKey = "history";
    // Levels solved at least once: one "1" or "0" per level index (text, default none). Levels
    // below the last unlocked one count as solved whatever it says.
    static constexpr const char* SolvedLevelsKey = "solvedLevels";
    // Set once the player has closed the how-to-play card (integer 1 or 0, default 0).
    static constexpr const char* HelpSeenKey = "helpSeen";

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
};

}  // namespace nt
