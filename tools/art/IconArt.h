#pragma once
// The application icon: a small solved board of tinted track tiles.

#include "tools/art/Canvas.h"

namespace nt::art {

// Paints the full-colour icon over the whole canvas, which should be square.
void DrawIcon(Canvas& canvas);

}  // namespace nt::art
