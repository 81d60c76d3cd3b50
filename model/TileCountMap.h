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

// Map TileType -> count in insertion order, each of the five types at most once. A fixed array
// of pairs: copying it is cheap and never allocates. Maps are equal when they hold the same
// entries in the same order.
class TileCountMap {
  public:
    using Entry = std::pair<TileType, int>;

    // A repeated type in the list updates the earlier entry.
    TileCountMap() = default;
    TileCountMap(std::initializer_list<Entry> entries) {
        for (const auto& [type, count] : entries)
            Set(type, count);
    }

    // Walking and indexing go in insertion order; operator[] is unchecked beyond size().
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const Entry* begin() const { return _entries.data(); }
    const Entry* end() const { return _entries.data() + _size; }
    const Entry& operator[](std::size_t index) const { return _entries[index]; }

    // Count is 0 for a type that is not a key. Set appends a new key at the end and throws
    // ArgumentOutOfRange("type") outside 0..4, the only way to a sixth key. Remove keeps the
    // order of the other keys.
    int Count(TileType type) const {
        const Entry* entry = Find(type);
        return entry == nullptr ? 0 : entry->second;
    }
    void Set(TileType type, int count) {
        (void)CheckedIndex(type, 5, "type");
        if (Entry* entry = Find(type)) {
            entry->second = count;
        } else {
            _entries[_size++] = Entry{type, count};
        }
    }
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
    int Total() const {
        int total = 0;
        for (const auto& entry : *this)
            total += entry.second;
        return total;
    }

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
    const Entry* Find(TileType type) const {
        for (std::size_t i = 0; i < _size; ++i) {
            if (_entries[i].first == type)
                return &_entries[i];
        }
        return nullptr;
    }
    Entry* Find(TileType type) {
        return const_cast<Entry*>(static_cast<const TileCountMap*>(this)->Find(type));
    }

    // Only the first _size entries are used.
    std::array<Entry, 5> _entries{};
    std::size_t _size = 0;
};

}  // namespace nt
