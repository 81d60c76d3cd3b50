#pragma once
// The game's short sound effects.

#include "tools/sound/Clip.h"

namespace nt::sound {

// Sample rate of every effect.
inline constexpr int EffectRate = 44100;

// A bright ascending arpeggio for a solved level, about 1 s.
Clip MakeWin();
// A soft pick-up "tock" when a tile is lifted, about 80 ms.
Clip MakeDrag();
// A soft wooden "clack" when a tile is put down, about 100 ms.
Clip MakeDrop();
// A short whoosh ending in a tick while a tile turns, about 120 ms.
Clip MakeRotate();
// A user-interface click, about 40 ms.
Clip MakeClick();

}  // namespace nt::sound
