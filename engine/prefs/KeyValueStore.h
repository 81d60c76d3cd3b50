#pragma once
// The persistent key-value store of integers and texts that keeps the player's progress.

#include <optional>
#include <string>

namespace nt {

// A store of 32-bit integers and texts under text keys. A key holds one value of one kind, and
// a write replaces whatever was there; reading a key as the other kind, or reading a missing
// key, gives the default (or no text).
class IKeyValueStore {
  public:
    virtual ~IKeyValueStore() = default;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // True when `key` holds a value of either kind.
    virtual bool HasKey(const std::string& key) const = 0;
    // Makes every value written so far durable. The frame loop calls it every frame, so it must
    // cost nothing when nothing changed since the last flush.
    virtual void Flush() = 0;
};

}  // namespace nt
