#pragma once
// The preferences store of a run that keeps nothing: the headless platform's twin of FileStore.

#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/PreferenceTable.h"

namespace nt {

// Values live as long as the store. Nothing needs to be made durable, so Flush only counts;
// the counts let a test see what the game asked of its store.
class MemoryStore final : public IKeyValueStore {
  public:
    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    StoredKind KindOf(const std::string& key) const override;
    // Stores a value of a kind the game does not read (its JSON text, "5.5" or "[1]"), as a
    // file written by hand or by another version may hold one.
    void SetOther(const std::string& key, std::string json);
    void Flush() override { ++_flushes; }
    std::vector<std::string> Keys() const override { return _values.Keys(); }

    // SetInt and SetString calls so far, also those that stored an unchanged value.
    int Writes() const { return _writes; }
    // Flush calls so far.
    int Flushes() const { return _flushes; }

  private:
    PreferenceTable _values;
    int _writes = 0;
    int _flushes = 0;
};

}  // namespace nt
