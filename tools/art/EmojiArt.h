#pragma once
// Animal pictures rendered from a colour emoji font.

#include <optional>
#include <string>

#include "tools/art/Canvas.h"

namespace nt::art {

// Renders one emoji code point from the font at `fontPath`, centred on a transparent square of
// `size` pixels with a small margin; nothing (and a message on stderr) if the font or glyph fails.
std::optional<Canvas> RenderEmoji(const std::string& fontPath, char32_t codePoint, int size);

}  // namespace nt::art
