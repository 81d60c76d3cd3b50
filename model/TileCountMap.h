#pragma once
// A small ordered map from tile type to count that keeps insertion order, as the tile set and
// the solver's remaining tiles need.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "model/EnumRange.h"
#include "model/TileType.h"

namespace nt {

// Map TileType -> count in insertion order; holds each of the five types at most once.
// A fixed array of pairs: copying it is cheap and never allocates.
class TileCountMap {
  public:
    // One entry: a type and its count.
    using Entry = std::pair<TileType, int>;

    // The empty map.
    TileCountMap() = default;
    // A map of the given entries, in order; a repeated type updates the earlier entry.
    TileCountMap(std::initializer_list<Entry> entries) {
        for (const auto& [type, count] : entries)
            Set(type, count);
    }

    // Number of keys.
    std::size_t size() const { return _size; }
    // True when the map holds no key.
    bool empty() const { return _size == 0; }
    // First entry in insertion order.
    const Entry* begin() const { return _entries.data(); }
    // Past the last entry.
    const Entry* end() const { return _entries.data() + _size; }
    // The entry at position `index` in insertion order (unchecked beyond size()).
    const Entry& operator[](std::size_t index) const { return _entries[index]; }

    // The count of `type`, or 0 when it is not a key.
    int Count(TileType type) const {
        const Entry* entry = Find(type);
        return entry == nullptr ? 0 : entry->second;
    }
    // Sets the count of `type`, appending the key when it is new. Throws
    // ArgumentOutOfRange("type") outside 0..4, the only way to a sixth key.
    void Set(TileType type, int count) {
        (void)CheckedIndex(type, 5, "type");
        if (Entry* entry = Find(type)) {
            entry->second = count;
        } else {
            _entries[_size++] = Entry{type, count};
        }
    }
    // Removes `type`, keeping the order of the other keys.
    void Remove(TileType type) {
        for (std::size_t i = 0; i < _size; ++i) {
            if (_entries[i].first != type)
                continue;
            for (std::size_t j = i + 1; j < _size; ++j)
                _entries[j - 1] = _entries[j];
            --_size;
            return;
        }
    }
    // Sum of all counts.
    int Total() const {
        int total = 0;
        for (const auto& entry : *this)
            total += entry.second;
        return total;
    }

    // Maps are equal when they hold the same entries in the same order.
    friend bool operator==(const TileCountMap& a, const TileCountMap& b) {
        if (a._size != b._size)
            return false;
        for (std::size_t i = 0; i < a._size; ++i) {
            if (a._entries[i] != b._entries[i])
                return false;
        }
        return true;
    }

  private:
    // The entry of `type`, or nullptr.
    const Entry* Find(TileType type) const {
        for (std::size_t i = 0; i < _size; ++i) {
            if (_entries[i].first == type)
                return &_entries[i];
        }
        return nullptr;
    }
    // The entry of `type`, or nullptr, for changing it.
    Entry* Find(TileType type) {
        return const_cast<Entry*>(static_cast<const TileCountMap*>(this)->Find(type));
    }

    // The entries in insertion order; only the first _size are used.
    std::array<Entry, 5> _entries{};
    // Number of keys.
    std::size_t _size = 0;
};

}  // namespace nt
