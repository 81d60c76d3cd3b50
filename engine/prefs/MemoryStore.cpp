/*
 * Forwards typed reads and writes to an in-memory PreferenceTable, counting each write before the
 * table compares values.
 */
#include "engine/prefs/MemoryStore.h"

#include <utility>

namespace nt {

int MemoryStore::GetInt(const std::string& key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}

void MemoryStore::SetInt(const std::string& key, int value) {
    ++_writes;
    _values.Set(key, value);
}

std::optional<std::string> MemoryStore::GetString(const std::string& key) const {
    return _values.GetString(key);
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    ++_writes;
    _values.Set(key, value);
}

bool MemoryStore::HasKey(const std::string& key) const {
    return _values.HasKey(key);
}

StoredKind MemoryStore::KindOf(const std::string& key) const {
    return _values.KindOf(key);
}

void MemoryStore::SetOther(const std::string& key, std::string json) {
    ++_writes;
    // The wrapper keeps the kind apart: a bare string "5.5" would be stored as a text and returned
    // by GetString, not treated as absent.
    _values.Set(key, ForeignValue{std::move(json)});
}

}  // namespace nt
