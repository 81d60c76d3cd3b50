#pragma once
// The persistent key-value store of integers and texts that keeps the player's progress.

#include <optional>
#include <string>
#include <vector>

namespace nt {

// What a key holds: nothing, one of the two kinds the store reads, or a value of another kind
// (a file written by hand or by another version: a fraction, a list, true, null), which reads
// as absent but is kept.
enum class StoredKind { None, Int, Text, Other };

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
    // What `key` holds, so a reader can tell a value it must drop from none at all.
    virtual StoredKind KindOf(const std::string& key) const = 0;
    // Every key held, of whatever kind, in order: for a reader that sums the values under a
    // pattern of keys (the stars of every generated level played).
    virtual std::vector<std::string> Keys() const = 0;
    // Makes every value written so far durable. The frame loop calls it every frame, so it must
    // cost nothing when nothing changed since the last flush.
    virtual void Flush() = 0;
};

}  // namespace nt
