#pragma once
// What the player sees when tracing the track from an animal on the rim, or the pairs of a
// rule: the same path search the rules are judged by, asked for the whole track rather than
// for one answer. Nothing here is a move; the board is only read.

#include <array>
#include <cstdint>
#include <vector>

#include "model/Animal.h"
#include "model/Constraint.h"
#include "model/Tile.h"

namespace nt {

// The track that meets one animal: for each cell (index 3 x row + column) the sides of the
// cell it reaches, as DirectionBit masks (the tile ends that light), and every animal on it.
// A track that meets no animal lights nothing, and the animal itself is then not on it.
struct TrackTrace {
    std::array<std::uint8_t, 9> sides{};
    // Bit a for the animal of value a; the traced animal's own bit when a track meets it.
    std::uint16_t animals = 0;

    std::uint8_t SidesAt(int row, int column) const {
        return sides[static_cast<std::size_t>(row * 3 + column)];
    }
    bool Lit(int row, int column) const { return SidesAt(row, column) != 0; }
    bool Reaches(Animal animal) const {
        return (animals >> static_cast<unsigned>(animal) & 1u) != 0;
    }
    // Both traces' tracks and animals.
    TrackTrace& operator|=(const TrackTrace& other);
};

// The track from `from` on a complete grid (an empty cell carries no track). Throws
// ArgumentOutOfRange("animal") outside the enumeration.
TrackTrace TraceFrom(const TileGrid& tiles, Animal from);

// One pair of a rule, From-major in the rule's order, and whether a path joins it now.
struct RulePair {
    Animal from;
    Animal to;
    bool joined;
    friend bool operator==(const RulePair&, const RulePair&) = default;
};
std::vector<RulePair> PairsOf(const TileGrid& tiles, const Constraint& rule);

// The tracks of every From animal of a rule together: the picture of which pairs join.
TrackTrace TraceRule(const TileGrid& tiles, const Constraint& rule);

}  // namespace nt
