#pragma once
// The application icon: a small solved board of tinted track tiles.

#include "tools/art/Canvas.h"

namespace nt::art {

// How the icon meets its edges: a rounded tile for desktops and browser tabs, or, for the
// launchers that cut icons to their own shape (web app "maskable" icons), a full-bleed square
// with the board inside the central safe circle, so any mask leaves the board whole.
enum class IconShape { Rounded, Maskable };

// Paints the full-colour icon over the whole canvas, which should be square.
void DrawIcon(Canvas& canvas, IconShape shape = IconShape::Rounded);

// The sizes the desktop's icon theme and the web app manifest ask for, in pixels.
inline constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 192, 256, 512};

}  // namespace nt::art
