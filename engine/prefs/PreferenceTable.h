#pragma once
// The values of a preferences store in memory: integers, texts and values of other kinds kept as
// they were read, so that a rewrite never loses what this version of the game does not understand.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/KeyValueStore.h"

namespace nt {

// A stored value that is neither a 32-bit integer nor a text, held as its compact JSON text.
struct ForeignValue {
    // Exactly as it goes back into the file.
    std::string json;
    bool operator==(const ForeignValue&) const = default;
};

using PreferenceValue = std::variant<std::int32_t, std::string, ForeignValue>;

// Keys and values with the typed reads and writes both stores share.
class PreferenceTable {
  public:
    // Ordered by key, so the file lists its keys in a stable order.
    using Entries = std::map<std::string, PreferenceValue, std::less<>>;

    // As IKeyValueStore reads them; a foreign value counts as absent.
    int GetInt(const std::string& key, int defaultValue) const;
    std::optional<std::string> GetString(const std::string& key) const;
    bool HasKey(const std::string& key) const;
    StoredKind KindOf(const std::string& key) const;
    // True when this changed what was stored.
    bool Set(const std::string& key, PreferenceValue value);
    const Entries& All() const { return _entries; }
    // Every key, in order.
    std::vector<std::string> Keys() const;
    bool operator==(const PreferenceTable&) const = default;

  private:
    Entries _entries;
};

}  // namespace nt
