/*
 * Keeps one variant per key in an ordered map, and the alternative it holds decides what a read
 * returns. Reads never convert or insert, while Set replaces value and kind together and reports
 * whether anything changed.
 */
#include "engine/prefs/PreferenceTable.h"

#include <utility>

namespace nt {

int PreferenceTable::GetInt(const std::string& key, int defaultValue) const {
    const auto found = _entries.find(key);
    if (found == _entries.end()) {
        return defaultValue;
    }
    // Null when the key holds another kind, so a text "7" gives the default, not 7.
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::optional<std::string> PreferenceTable::GetString(const std::string& key) const {
    const auto found = _entries.find(key);
    if (found == _entries.end()) {
        return std::nullopt;
    }
    const auto* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
}

bool PreferenceTable::HasKey(const std::string& key) const {
    const auto found = _entries.find(key);
    // Agrees with the typed reads: a key holding a foreign 5.5 is absent here, though KindOf gives
    // Other and Keys still lists it.
    return found != _entries.end() && !std::holds_alternative<ForeignValue>(found->second);
}

StoredKind PreferenceTable::KindOf(const std::string& key) const {
    const auto found = _entries.find(key);
    if (found == _entries.end())
        return StoredKind::None;
    if (std::holds_alternative<std::int32_t>(found->second))
        return StoredKind::Int;
    return std::holds_alternative<std::string>(found->second) ? StoredKind::Text
                                                              : StoredKind::Other;
}

std::vector<std::string> PreferenceTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& entry : _entries)
        keys.push_back(entry.first);
    return keys;
}

bool PreferenceTable::Set(const std::string& key, PreferenceValue value) {
    const auto found = _entries.find(key);
    if (found == _entries.end()) {
        _entries.emplace(key, std::move(value));
        return true;
    }
    // The game rewrites the same values often (every board change saves every key it owns);
    // telling it apart lets the file store skip a write that would change nothing.
    if (found->second == value) {
        return false;
    }
    // Reached also when only the kind differs, since variants holding different alternatives are
    // never equal: integer 5 over text "5" is a change.
    found->second = std::move(value);
    return true;
}

}  // namespace nt
