#pragma once
// The values of a preferences store in memory: integers, texts and values of other kinds kept as
// they were read, so that a rewrite never loses what this version of the game does not understand.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace nt {

// A stored value that is neither a 32-bit integer nor a text, held as its compact JSON text.
struct ForeignValue {
    // The value written as JSON, exactly as it goes back into the file.
    std::string json;
    // Values are equal when their JSON texts are.
    bool operator==(const ForeignValue&) const = default;
};

// One stored value: an integer, a text, or a value of another kind the game does not read.
using PreferenceValue = std::variant<std::int32_t, std::string, ForeignValue>;

// Keys and values with the typed reads and writes both stores share.
class PreferenceTable {
  public:
    // Every entry, ordered by key.
    using Entries = std::map<std::string, PreferenceValue, std::less<>>;

    // The integer under `key`, or `defaultValue` when absent or of another kind.
    int GetInt(const std::string& key, int defaultValue) const;
    // The text under `key`, or none when absent or of another kind.
    std::optional<std::string> GetString(const std::string& key) const;
    // True when `key` holds an integer or a text.
    bool HasKey(const std::string& key) const;
    // Stores `value` under `key`; true when this changed what was stored.
    bool Set(const std::string& key, PreferenceValue value);
    // Every entry, for writing the table out.
    const Entries& All() const { return _entries; }
    // Tables are equal when they hold the same keys with the same values.
    bool operator==(const PreferenceTable&) const = default;

  private:
    Entries _entries;
};

}  // namespace nt
