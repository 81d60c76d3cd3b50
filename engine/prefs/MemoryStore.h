#pragma once
// A preferences store that lives only as long as the process: for tests and as a fallback.

#include <optional>
#include <string>

#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/PreferenceTable.h"

namespace nt {

// An in-memory key-value store; nothing survives the process, so Flush has nothing to do.
class MemoryStore final : public IKeyValueStore {
  public:
    // The integer under `key`, or `defaultValue` when absent or not an integer.
    int GetInt(const std::string& key, int defaultValue) const override;
    // Stores an integer under `key`.
    void SetInt(const std::string& key, int value) override;
    // The text under `key`, or none when absent or not a text.
    std::optional<std::string> GetString(const std::string& key) const override;
    // Stores a text under `key`.
    void SetString(const std::string& key, const std::string& value) override;
    // True when `key` holds an integer or a text.
    bool HasKey(const std::string& key) const override;
    // Does nothing: the values are already where they will ever be.
    void Flush() override {}

  private:
    PreferenceTable _values;
};

}  // namespace nt
