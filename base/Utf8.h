#pragma once
// Reading UTF-8 one character at a time, for the text the game draws and the script errors it
// prints.

#include <cstddef>
#include <optional>
#include <string_view>

namespace nt {

struct Utf8Character {
    char32_t code = 0;
    std::size_t length = 0;  // in bytes
};

// The character at the start of `text`; none when its first byte starts no whole character in
// the shortest form (a stray continuation byte, a cut sequence, an overlong form, a surrogate,
// a value past U+10FFFF) or `text` is empty.
inline std::optional<Utf8Character> FirstUtf8Character(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return Utf8Character{lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return Utf8Character{code, length};
}

}  // namespace nt
