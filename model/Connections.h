#pragma once
// Connection sets (sides joined by one track inside a tile) and connection lists (a tile's
// disjoint sets), as small values over four-bit side masks so the path search never allocates.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "model/Direction.h"

namespace nt {

// A set of sides joined to each other by track inside one tile.
class ConnectionSet {
  public:
    // Walks the sides of a set in ascending enumeration order.
    class Iterator {
      public:
        // Iterators yield sides.
        using value_type = Direction;
        // Distance type required of iterators.
        using difference_type = std::ptrdiff_t;
        // An iterator over the remaining bits of `mask`.
        constexpr explicit Iterator(std::uint8_t mask = 0) : _mask(mask) {}
        // The lowest side still to visit.
        constexpr Direction operator*() const {
            return static_cast<Direction>(std::countr_zero(static_cast<unsigned>(_mask)));
        }
        // Moves on to the next side.
        constexpr Iterator& operator++() {
            _mask = static_cast<std::uint8_t>(_mask & (_mask - 1));
            return *this;
        }
        // Moves on, returning the old position.
        constexpr Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        // Iterators are equal when the same sides remain.
        friend constexpr bool operator==(Iterator, Iterator) = default;

      private:
        // Sides not visited yet.
        std::uint8_t _mask;
    };

    // The empty set.
    constexpr ConnectionSet() = default;
    // The set of the given sides.
    constexpr ConnectionSet(std::initializer_list<Direction> directions) {
        for (Direction d : directions)
            Add(d);
    }
    // The set whose side bits (DirectionBit) are `mask`; bits above the fourth are dropped.
    static constexpr ConnectionSet FromMask(std::uint8_t mask) {
        ConnectionSet set;
        set._mask = static_cast<std::uint8_t>(mask & 0x0F);
        return set;
    }

    // Adds `direction`.
    constexpr void Add(Direction direction) {
        _mask = static_cast<std::uint8_t>(_mask | DirectionBit(direction));
    }
    // True when the set holds no side.
    constexpr bool Empty() const { return _mask == 0; }
    // The side bits of the set.
    constexpr std::uint8_t Mask() const { return _mask; }
    // First side, ascending enumeration order.
    constexpr Iterator begin() const { return Iterator(_mask); }
    // Past the last side.
    constexpr Iterator end() const { return Iterator(0); }

    // Sets are equal when they hold the same sides.
    friend constexpr bool operator==(ConnectionSet, ConnectionSet) = default;

  private:
    // One bit per side (DirectionBit).
    std::uint8_t _mask = 0;
};

// A tile's connections: up to four disjoint connection sets. Keeps, per entry side, the other
// sides of its set, so the questions of the path search are single lookups.
class ConnectionList {
  public:
    // The most sets a list can hold: four sides, each in at most one set.
    static constexpr int MaxSets = 4;

    // The empty list: no track on any side.
    constexpr ConnectionList() = default;
    // A list of the given sets, in order; throws std::invalid_argument when two sets share a
    // side or there are more than MaxSets.
    constexpr ConnectionList(std::initializer_list<ConnectionSet> sets) {
        for (ConnectionSet set : sets)
            Append(set);
    }

    // Number of sets.
    constexpr int Count() const { return _count; }
    // The set at `index`; throws std::out_of_range outside 0..Count()-1.
    constexpr ConnectionSet operator[](int index) const {
        if (index < 0 || index >= _count)
            throw std::out_of_range("connection set index");
        return _sets[static_cast<std::size_t>(index)];
    }
    // First set.
    constexpr const ConnectionSet* begin() const { return _sets.data(); }
    // Past the last set.
    constexpr const ConnectionSet* end() const { return _sets.data() + _count; }

    // True when some set contains `direction`: the tile has track on that side.
    constexpr bool HasSide(Direction direction) const {
        return (_sides & DirectionBit(direction)) != 0;
    }
    // The other sides of the set containing `inDirection`, or the empty set.
    constexpr ConnectionSet Exits(Direction inDirection) const {
        return ConnectionSet::FromMask(_exits[static_cast<std::size_t>(inDirection) & 3u]);
    }

  private:
    // Adds one set, keeping the side and exit tables in step.
    constexpr void Append(ConnectionSet set) {
        if (_count == MaxSets)
            throw std::invalid_argument("too many connection sets");
        if ((_sides & set.Mask()) != 0) {
            throw std::invalid_argument("connection sets share a side");
        }
        _sets[static_cast<std::size_t>(_count++)] = set;
        _sides = static_cast<std::uint8_t>(_sides | set.Mask());
        for (Direction d : set) {
            _exits[static_cast<std::size_t>(d)] =
                static_cast<std::uint8_t>(set.Mask() & ~DirectionBit(d));
        }
    }

    // The sets in list order; only the first _count are used.
    std::array<ConnectionSet, MaxSets> _sets{};
    // Per entry side: the other sides of its set.
    std::array<std::uint8_t, 4> _exits{};
    // Number of sets.
    std::uint8_t _count = 0;
    // Union of all sets.
    std::uint8_t _sides = 0;
};

// Whether two neighbouring cells fit across `side` of the first: both carry track there or
// neither does. Which sides a track joins inside a tile plays no part. The board's validity and
// the solver's neighbour checks all ask this one question.
constexpr bool TracksMeet(const ConnectionList& tile, Direction side,
                          const ConnectionList& neighbor) {
    return tile.HasSide(side) == neighbor.HasSide(DirectionMethods::Opposite(side));
}

}  // namespace nt
