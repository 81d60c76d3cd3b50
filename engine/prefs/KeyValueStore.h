#pragma once
// The persistent key-value store of integers and texts that keeps the player's progress.

#include <optional>
#include <string>

namespace nt {

// A store of 32-bit integers and texts under text keys. A key holds one value of one kind;
// reading it as the other kind, or reading a missing key, gives the default (or no text).
class IKeyValueStore {
  public:
    virtual ~IKeyValueStore() = default;
    // The integer under `key`, or `defaultValue` when absent or not an integer.
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    // Stores an integer under `key`, replacing whatever was there.
    virtual void SetInt(const std::string& key, int value) = 0;
    // The text under `key`, or none when absent or not a text.
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    // Stores a text under `key`, replacing whatever was there.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // True when `key` holds a value of either kind.
    virtual bool HasKey(const std::string& key) const = 0;
    // Makes every value written so far durable. Cheap when nothing changed since the last flush.
    virtual void Flush() = 0;
};

}  // namespace nt
