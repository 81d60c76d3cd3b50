#pragma once
// A small in-memory preferences store for the engine tests, counting its flushes.

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/prefs/KeyValueStore.h"

namespace nt::test {

// Values live in a map; Flush only counts.
class TestStore : public IKeyValueStore {
  public:
    // The integer under `key`, or the default.
    int GetInt(const std::string& key, int defaultValue) const override {
        const auto found = _values.find(key);
        if (found == _values.end())
            return defaultValue;
        const int* value = std::get_if<int>(&found->second);
        return value != nullptr ? *value : defaultValue;
    }
    // Stores an integer.
    void SetInt(const std::string& key, int value) override { _values[key] = value; }
    // The text under `key`, or none.
    std::optional<std::string> GetString(const std::string& key) const override {
        const auto found = _values.find(key);
        if (found == _values.end())
            return std::nullopt;
        const std::string* value = std::get_if<std::string>(&found->second);
        return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
    }
    // Stores a text.
    void SetString(const std::string& key, const std::string& value) override {
        _values[key] = value;
    }
    // True when the key holds a value.
    bool HasKey(const std::string& key) const override { return _values.count(key) != 0; }
    // Counts the flush.
    void Flush() override { ++flushes; }

    // Number of Flush calls.
    int flushes = 0;

  private:
    std::map<std::string, std::variant<int, std::string>> _values;
};

}  // namespace nt::test
