/*
 * Reads and writes the palette's name in the store that GamePreferences holds, falling back to the
 * standard palette when no usable name is found, and tells listeners of a new choice.
 */
#include "game/PalettePreference.h"

#include <string>

#include "game/GamePreferences.h"

namespace nt {

Palette PalettePreference::Current() {
    const IKeyValueStore* store = GamePreferences::Store();
    if (store == nullptr)
        return Palette::Standard;
    const auto name = store->GetString(PaletteKey);
    return name ? PaletteMethods::FromName(*name).value_or(Palette::Standard) : Palette::Standard;
}

void PalettePreference::SetCurrent(Palette palette) {
    IKeyValueStore* store = GamePreferences::Store();
    if (store != nullptr)
        store->SetString(PaletteKey, std::string(PaletteMethods::Name(palette)));
    // Comes after the write, so a listener that reads the store finds the new name there.
    PaletteEvent().Raise(palette);
}

bool PalettePreference::DropDamaged(ILog& log) {
    IKeyValueStore* store = GamePreferences::Store();
    // A missing key is an ordinary first run, not damage, and is left missing.
    if (store == nullptr || !store->HasKey(PaletteKey))
        return false;
    const auto name = store->GetString(PaletteKey);
    if (name && PaletteMethods::FromName(*name))
        return false;
    log.Error(std::string("Preferences: \"") + PaletteKey +
              "\" names no palette; the standard colours are used");
    // Written straight to the store, so PaletteEvent is not raised for the repair.
    store->SetString(PaletteKey, std::string(PaletteMethods::Name(Palette::Standard)));
    return true;
}

Event<Palette>& PalettePreference::PaletteEvent() {
    static Event<Palette> paletteEvent;
    return paletteEvent;
}

}  // namespace nt
