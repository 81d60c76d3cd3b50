/*
 * Reads, writes and repairs the stored palette name in whichever store GamePreferences holds at
 * the time of the call. Without a store, reading gives the standard palette and setting still
 * raises the event, so listeners redraw although nothing is kept.
 */
#include "game/PalettePreference.h"

#include <string>

#include "game/GamePreferences.h"

namespace nt {

Palette PalettePreference::Current() {
    const IKeyValueStore* store = GamePreferences::Store();
    if (store == nullptr)
        return Palette::Standard;
    return PaletteMethods::FromName(*ReadStored(*store, StoredKeys::Palette))
        .value_or(Palette::Standard);
}

void PalettePreference::SetCurrent(Palette palette) {
    IKeyValueStore* store = GamePreferences::Store();
    if (store != nullptr)
        WriteStored(*store, StoredKeys::Palette, std::string(PaletteMethods::Name(palette)));
    PaletteEvent().Raise(palette);
}

bool PalettePreference::DropDamaged(ILog& log) {
    IKeyValueStore* store = GamePreferences::Store();
    // A key that was never written is not damage, so a first run logs and writes nothing.
    if (store == nullptr || store->KindOf(PaletteKey) == StoredKind::None)
        return false;
    const auto name = store->GetString(PaletteKey);
    if (name && PaletteMethods::FromName(*name))
        return false;
    const StoredKey& key = StoredKeys::Palette.row;
    log.Error(std::string("Preferences: \"") + key.name + "\" names no palette; " + key.damaged);
    WriteStored(*store, StoredKeys::Palette, key.text);
    return true;
}

Event<Palette>& PalettePreference::PaletteEvent() {
    // Built on the first call, so a listener can subscribe before any palette is set.
    static Event<Palette> paletteEvent;
    return paletteEvent;
}

}  // namespace nt
