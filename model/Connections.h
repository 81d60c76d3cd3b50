#pragma once
// Connection sets (sides joined by one track inside a tile) and connection lists (a tile's
// disjoint sets), as small values over four-bit side masks so the path search never allocates.
// Every query checks its side: outside 0..3 a mask would answer for another side's bit, or
// shift by a negative amount, so it raises ArgumentOutOfRange naming the parameter instead.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "base/ArgumentOutOfRange.h"
#include "model/Direction.h"

namespace nt {

// A set of sides joined to each other by track inside one tile, one DirectionBit per side.
class ConnectionSet {
  public:
    // Walks the sides in ascending enumeration order, lowest bit first. The member types and
    // the post-increment make it a standard input iterator.
    class Iterator {
      public:
        using value_type = Direction;
        using difference_type = std::ptrdiff_t;
        constexpr explicit Iterator(std::uint8_t mask = 0) : _mask(mask) {}
        constexpr Direction operator*() const {
            return static_cast<Direction>(std::countr_zero(static_cast<unsigned>(_mask)));
        }
        constexpr Iterator& operator++() {
            _mask = static_cast<std::uint8_t>(_mask & (_mask - 1));
            return *this;
        }
        constexpr Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        friend constexpr bool operator==(Iterator, Iterator) = default;

      private:
        // The sides not visited yet.
        std::uint8_t _mask;
    };

    constexpr ConnectionSet() = default;
    constexpr ConnectionSet(std::initializer_list<Direction> directions) {
        for (Direction d : directions)
            Add(d);
    }
    // The set of the side bits `mask`; throws ArgumentOutOfRange("mask") when a bit above the
    // four sides is set.
    static constexpr ConnectionSet FromMask(std::uint8_t mask) {
        if (mask > 0x0F)
            throw ArgumentOutOfRange("mask", mask);
        ConnectionSet set;
        set._mask = mask;
        return set;
    }

    constexpr void Add(Direction direction) {
        _mask = static_cast<std::uint8_t>(_mask | DirectionBit(direction));
    }
    constexpr bool Empty() const { return _mask == 0; }
    constexpr std::uint8_t Mask() const { return _mask; }
    constexpr Iterator begin() const { return Iterator(_mask); }
    constexpr Iterator end() const { return Iterator(0); }

    friend constexpr bool operator==(ConnectionSet, ConnectionSet) = default;

  private:
    std::uint8_t _mask = 0;
};

// A tile's connections: disjoint connection sets in construction order. Besides the sets it
// keeps, per entry side, the other sides of that side's set, and the union of all sets, so the
// two questions of the path search (is there track on this side, where does it lead) are
// single lookups.
class ConnectionList {
  public:
    // Four sides, each in at most one set.
    static constexpr int MaxSets = 4;

    // A list of the given sets; without any, no side has track. Throws std::invalid_argument
    // when two sets share a side or there are more than MaxSets.
    constexpr ConnectionList() = default;
    constexpr ConnectionList(std::initializer_list<ConnectionSet> sets) {
        for (ConnectionSet set : sets)
            Append(set);
    }

    // The sets in construction order; operator[] throws std::out_of_range outside
    // 0..Count()-1.
    constexpr int Count() const { return _count; }
    constexpr ConnectionSet operator[](int index) const {
        if (index < 0 || index >= _count)
            throw std::out_of_range("connection set index");
        return _sets[static_cast<std::size_t>(index)];
    }
    constexpr const ConnectionSet* begin() const { return _sets.data(); }
    constexpr const ConnectionSet* end() const { return _sets.data() + _count; }

    // Whether some set holds `direction`, i.e. the tile has track on that side; throws
    // ArgumentOutOfRange("direction") outside 0..3.
    constexpr bool HasSide(Direction direction) const {
        return (_sides & DirectionBit(direction)) != 0;
    }
    // The other sides of the set holding `inDirection`, or the empty set; throws
    // ArgumentOutOfRange("inDirection") outside 0..3.
    constexpr ConnectionSet Exits(Direction inDirection) const {
        return ConnectionSet::FromMask(_exits[CheckedIndex(inDirection, 4, "inDirection")]);
    }

  private:
    // Keeps the exit table and the union in step with the sets.
    constexpr void Append(ConnectionSet set) {
        if (_count == MaxSets)
            throw std::invalid_argument("too many connection sets");
        if ((_sides & set.Mask()) != 0)
            throw std::invalid_argument("connection sets share a side");
        _sets[static_cast<std::size_t>(_count++)] = set;
        _sides = static_cast<std::uint8_t>(_sides | set.Mask());
        for (Direction d : set) {
            _exits[static_cast<std::size_t>(d)] =
                static_cast<std::uint8_t>(set.Mask() & ~DirectionBit(d));
        }
    }

    // Only the first _count sets are used.
    std::array<ConnectionSet, MaxSets> _sets{};
    std::array<std::uint8_t, 4> _exits{};
    std::uint8_t _count = 0;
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
