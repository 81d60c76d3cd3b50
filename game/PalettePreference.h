#pragma once
// The player's choice of colours, kept in the preferences under a key of its own.

#include "base/Event.h"
#include "base/Log.h"
#include "game/StoredKeys.h"
#include "levels/Palette.h"

namespace nt {

// Static holder of the palette choice (the row StoredKeys::Palette: the palette's name as a
// text), in the store given to GamePreferences::SetStore.
class PalettePreference {
  public:
    static constexpr const char* PaletteKey = StoredKeys::Palette.row.name;

    // The stored palette; standard when nothing, something unknown or no store is there, so
    // that drawing never fails for the want of a setting.
    static Palette Current();
    // Stores the palette's name, then raises PaletteEvent with it (also when unchanged).
    static void SetCurrent(Palette palette);
    // Replaces a stored value that names no palette (another text, or an integer) with the
    // standard palette's name and logs one error line; true when it did. Run once at start.
    static bool DropDamaged(ILog& log);

    // Raised by SetCurrent; lives for the whole process.
    static Event<Palette>& PaletteEvent();
};

}  // namespace nt
