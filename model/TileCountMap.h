#pragma once
// A small ordered map from tile type to count that keeps insertion order, as the tile set and
// the solver's remaining tiles need.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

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
    std::size_t size() const { return size_; }
    // True when the map holds no key.
    bool empty() const { return size_ == 0; }
    // First entry in insertion order.
    const Entry* begin() const { return entries_.data(); }
    // Past the last entry.
    const Entry* end() const { return entries_.data() + size_; }
    // The entry at position `index` in insertion order (unchecked beyond size()).
    const Entry& operator[](std::size_t index) const { return entries_[index]; }

    // True when `type` is a key.
    bool Contains(TileType type) const { return Find(type) != nullptr; }
    // The count of `type`, or 0 when it is not a key.
    int Count(TileType type) const {
        const Entry* entry = Find(type);
        return entry == nullptr ? 0 : entry->second;
    }
    // Sets the count of `type`, appending the key when it is new.
    void Set(TileType type, int count) {
        if (Entry* entry = Find(type)) {
            entry->second = count;
        } else if (size_ < entries_.size()) {
            entries_[size_++] = Entry{type, count};
        }
    }
    // Removes `type`, keeping the order of the other keys.
    void Remove(TileType type) {
        for (std::size_t i = 0; i < size_; ++i) {
            if (entries_[i].first != type)
                continue;
            for (std::size_t j = i + 1; j < size_; ++j)
                entries_[j - 1] = entries_[j];
            --size_;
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
        if (a.size_ != b.size_)
            return false;
        for (std::size_t i = 0; i < a.size_; ++i) {
            if (a.entries_[i] != b.entries_[i])
                return false;
        }
        return true;
    }

  private:
    // The entry of `type`, or nullptr.
    const Entry* Find(TileType type) const {
        for (std::size_t i = 0; i < size_; ++i) {
            if (entries_[i].first == type)
                return &entries_[i];
        }
        return nullptr;
    }
    // The entry of `type`, or nullptr, for changing it.
    Entry* Find(TileType type) {
        return const_cast<Entry*>(static_cast<const TileCountMap*>(this)->Find(type));
    }

    // The entries in insertion order; only the first size_ are used.
    std::array<Entry, 5> entries_{};
    // Number of keys.
    std::size_t size_ = 0;
};

}  // namespace nt
