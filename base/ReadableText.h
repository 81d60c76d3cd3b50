#pragma once
// Text from outside the game (a command line, a share code, a stored value, a script) made fit
// to show in a message or on a card: whatever it holds, it cannot move a terminal's cursor,
// retitle a window, draw as garbage or fill a screen.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Utf8.h"

namespace nt {

// The pieces `text` is shown as, in order, to `piece`: a printable character as it is (ASCII
// from space to '~', and UTF-8 beyond ASCII but for the C1 controls), any other byte as
// "\xNN". `piece` returns false to stop.
template <typename Piece>
void ForEachReadablePiece(std::string_view text, Piece&& piece) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte >= 0x20 && byte < 0x7F ? 1 : 0;
        if (byte >= 0x80) {
            const std::optional<Utf8Character> character = FirstUtf8Character(text.substr(i));
            if (character && character->code >= 0xA0)
                length = character->length;
        }
        if (length > 0) {
            if (!piece(text.substr(i, length)))
                return;
            i += length;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        if (!piece(std::string_view(escaped)))
            return;
        ++i;
    }
}

// `text` with every byte that is not a printable character escaped as "\xNN".
inline std::string EscapedText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    ForEachReadablePiece(text, [&](std::string_view piece) {
        shown.append(piece);
        return true;
    });
    return shown;
}

// `text` escaped and, when that takes more than `most` characters (an escape counting as the
// four it shows), cut to fewer and ended with "…"; an escape is never cut in two.
struct ShortenedText {
    std::string text;
    // True when `text` ends in the ellipsis of a cut.
    bool cut = false;
};

inline ShortenedText ShortText(std::string_view text, std::size_t most) {
    ShortenedText shown;
    // Where each piece shown ends, in bytes and in characters.
    std::vector<std::pair<std::size_t, std::size_t>> ends;
    std::size_t characters = 0;
    ForEachReadablePiece(text, [&](std::string_view piece) {
        const std::size_t width = piece.size() == 4 && piece[0] == '\\' ? 4 : 1;
        if (characters + width > most) {
            shown.cut = true;
            return false;
        }
        characters += width;
        shown.text.append(piece);
        ends.emplace_back(shown.text.size(), characters);
        return true;
    });
    if (!shown.cut)
        return shown;
    // Room for the ellipsis: pieces come off the end until one character is free.
    while (!ends.empty() && ends.back().second + 1 > most)
        ends.pop_back();
    shown.text.resize(ends.empty() ? 0 : ends.back().first);
    shown.text += "\u2026";
    return shown;
}

// `text` for a log line or a terminal: escaped, in double quotes, and when longer than
// `most` characters cut and followed by its length in bytes.
inline std::string QuotedText(std::string_view text, std::size_t most = 40) {
    const ShortenedText shown = ShortText(text, most);
    std::string quoted = "\"" + shown.text + "\"";
    if (shown.cut)
        quoted += " (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

}  // namespace nt
