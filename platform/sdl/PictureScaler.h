// Desktop and browser: pictures scaled once to the size they are drawn at, with a filter, so that
// drawing them is a plain one-to-one copy. No SDL: it runs on worker threads.

#pragma once

#include <cstdint>

#include "base/Color.h"
#include "platform/sdl/RgbaImage.h"

namespace nt {

// Writes `source` scaled to `width` x `height`, multiplied by `tint` (alpha included) and then
// turned `quarterTurns` times a quarter turn counter-clockwise, into `out`: rows from the top
// with `pitch` bytes between them, each pixel a 32-bit ARGB word (straight alpha). A quarter
// or three-quarter turn makes the output `height` wide and `width` tall. Shrinking averages
// the pixels covered (weighted by their alpha, so no dark fringes); enlarging interpolates.
// Only the unturned output rows [firstRow, endRow) are written, so that bands of one picture
// can be scaled side by side; the default is all of them.
void ScalePicture(const RgbaImage& source, int width, int height, Color tint, int quarterTurns,
                  std::uint32_t* out, int pitch, int firstRow = 0, int endRow = -1);

}  // namespace nt
