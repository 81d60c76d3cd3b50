// Desktop and browser: PNG in memory: pictures decoded to RGBA and encoded from it. No SDL: the
// desktop decodes with libpng directly, on any thread.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/RgbaImage.h"

namespace nt {

// Any PNG (palette, grey, 16-bit, interlaced) as 8-bit RGBA; false with the reason in `error`
// when the bytes are not a sound PNG.
bool DecodePng(const std::vector<std::uint8_t>& bytes, RgbaImage& image, std::string& error);
// `image` as PNG bytes; false with the reason in `error`.
bool EncodePng(const RgbaImage& image, std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace nt
