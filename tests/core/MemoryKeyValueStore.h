#pragma once
// A test-only key-value store kept in memory, with a count of writes.

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/prefs/KeyValueStore.h"

namespace nt::test {

// Integers and texts in a map; reading a key as the other kind gives the default.
class MemoryKeyValueStore : public IKeyValueStore {
  public:
    // Number of SetInt and SetString calls so far.
    int writes = 0;

    // The integer under `key`, or `defaultValue`.
    int GetInt(const std::string& key, int defaultValue) const override {
        const auto it = _values.find(key);
        if (it == _values.end() || !std::holds_alternative<int>(it->second))
            return defaultValue;
        return std::get<int>(it->second);
    }
    // Stores an integer.
    void SetInt(const std::string& key, int value) override {
        _values[key] = value;
        ++writes;
    }
    // The text under `key`, or none.
    std::optional<std::string> GetString(const std::string& key) const override {
        const auto it = _values.find(key);
        if (it == _values.end() || !std::holds_alternative<std::string>(it->second)) {
            return std::nullopt;
        }
        return std::get<std::string>(it->second);
    }
    // Stores a text.
    void SetString(const std::string& key, const std::string& value) override {
        _values[key] = value;
        ++writes;
    }
    // True when `key` holds a value.
    bool HasKey(const std::string& key) const override { return _values.count(key) != 0; }
    // Nothing to make durable.
    void Flush() override {}

  private:
    std::map<std::string, std::variant<int, std::string>> _values;
};

}  // namespace nt::test
