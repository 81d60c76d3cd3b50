#pragma once
// The text form of the preferences file: one JSON object of key to value, one key per line.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceTable.h"

namespace nt {

// What could be read from the bytes of a preferences file.
struct ParsedPreferences {
    // Every entry that was read completely; the rest take their defaults.
    PreferenceTable values;
    // Why the bytes are not a clean preferences file, or empty when they are.
    std::string problem;
    // Entries left out for their size, each as its quoted key (cut when long) and its size:
    // "\"history\" (10485760 bytes)".
    std::vector<std::string> oversized;
};

// Reads a preferences file's bytes. Never fails: whatever cannot be read is left out and named in
// `problem`. When the top level is an object, every entry before the first fault is kept, but
// for those whose key and value together are longer than `maxEntryBytes`, which are named in
// `oversized` and read past.
ParsedPreferences ParsePreferences(
    std::string_view bytes, std::size_t maxEntryBytes = std::numeric_limits<std::size_t>::max());

// Writes `values` as the preferences file's text, which ParsePreferences reads back unchanged.
// Texts that are not UTF-8 have their bad bytes replaced by U+FFFD, as JSON holds only Unicode.
std::string SerializePreferences(const PreferenceTable& values);

}  // namespace nt
