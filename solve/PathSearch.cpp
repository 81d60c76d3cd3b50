#include "solve/PathSearch.h"

#include "model/Board.h"

namespace nt::paths {

namespace {

// The board's fixed geometry, worked out once: per cell and side the neighbour cell across it
// (-1 off the board), per cell and side mask the animals sitting on those sides, and per animal
// its cell and side.
struct Geometry {
    std::array<std::array<std::int8_t, 4>, 9> neighbor{};
    std::array<std::array<std::uint16_t, 16>, 9> animalsOnSides{};
    std::array<std::int8_t, ItemMethods::Count> startCell{};
    std::array<Direction, ItemMethods::Count> startSide{};
};

const Geometry& Layout() {
    static const Geometry geometry = [] {
        Geometry g;
        for (int cell = 0; cell < 9; ++cell) {
            for (Direction d : DirectionMethods::All()) {
                int row = 0;
                int column = 0;
                Board::FindNeighborPosition(cell / 3, cell % 3, d, row, column);
                const bool on = row >= 0 && row < 3 && column >= 0 && column < 3;
                g.neighbor[static_cast<std::size_t>(cell)][static_cast<std::size_t>(d)] =
                    static_cast<std::int8_t>(on ? row * 3 + column : -1);
            }
        }
        for (int a = 0; a < ItemMethods::Count; ++a) {
            const auto animal = static_cast<Animal>(a);
            const int cell =
                ItemMethods::PathStartRow(animal) * 3 + ItemMethods::PathStartColumn(animal);
            const Direction side = ItemMethods::PathStartDirection(animal);
            g.startCell[static_cast<std::size_t>(a)] = static_cast<std::int8_t>(cell);
            g.startSide[static_cast<std::size_t>(a)] = side;
            for (unsigned mask = 0; mask < 16; ++mask) {
                if ((mask & DirectionBit(side)) == 0)
                    continue;
                auto& entry = g.animalsOnSides[static_cast<std::size_t>(cell)][mask];
                entry = static_cast<std::uint16_t>(entry | AnimalBit(animal));
            }
        }
        return g;
    }();
    return geometry;
}

}  // namespace

CellConnections ViewOf(const TileGrid& tiles, const ConnectionList& nullConnections) {
    CellConnections cells{};
    for (std::size_t k = 0; k < 9; ++k) {
        const TilePtr& tile = tiles[k / 3][k % 3];
        cells[k] = tile ? &tile->GetConnections() : &nullConnections;
    }
    return cells;
}

Reach ReachableAnimals(const CellConnections& cells, Animal from, std::uint16_t stopAny,
                       std::uint16_t stopAll) {
    const Geometry& g = Layout();
    (void)ItemMethods::PathStartRow(from);  // rejects values outside the enumeration
    const auto fromIndex = static_cast<std::size_t>(from);
    const auto startCell = static_cast<unsigned>(g.startCell[fromIndex]);
    const Direction startSide = g.startSide[fromIndex];
    const ConnectionList& start = *cells[startCell];
    // No track meets the animal.
    if (!start.HasSide(startSide))
        return Reach{0, true, 0};

    // The sets of a cell are disjoint, so entering a cell on any side of one set leads to
    // the same places: the search walks whole tracks, marking every side of a track as
    // entered the moment it is queued. At most 36 sides, so fixed arrays suffice.
    std::array<std::uint8_t, 36> queueCell{};
    std::array<std::uint8_t, 36> queueSides{};
    std::size_t head = 0;
    std::size_t tail = 0;
    std::uint64_t entered = 0;
    std::uint16_t reached = 0;
    const auto enter = [&](unsigned cell, std::uint8_t sides) {
        entered |= std::uint64_t{sides} << (cell * 4u);
        reached = static_cast<std::uint16_t>(reached | g.animalsOnSides[cell][sides]);
        queueCell[tail] = static_cast<std::uint8_t>(cell);
        queueSides[tail++] = sides;
    };
    const auto done = [&] {
        return (reached & stopAny) != 0 || (stopAll != 0 && (reached & stopAll) == stopAll);
    };

    enter(startCell,
          static_cast<std::uint8_t>(start.Exits(startSide).Mask() | DirectionBit(startSide)));
    if (done())
        return Reach{reached, false, entered};
    while (head < tail) {
        const unsigned cell = queueCell[head];
        const ConnectionSet sides = ConnectionSet::FromMask(queueSides[head++]);
        for (Direction exit : sides) {
            const int next = g.neighbor[cell][static_cast<std::size_t>(exit)];
            // A track running off the board reaches nobody, not even the animal there.
            if (next < 0)
                continue;
            const auto n = static_cast<unsigned>(next);
            const Direction facing = DirectionMethods::Opposite(exit);
            const unsigned bit = n * 4u + static_cast<unsigned>(facing);
            if ((entered >> bit) & 1u)
                continue;
            const ConnectionList& list = *cells[n];
            if (!list.HasSide(facing))
                continue;
            enter(n, static_cast<std::uint8_t>(list.Exits(facing).Mask() | DirectionBit(facing)));
            if (done())
                return Reach{reached, false, entered};
        }
    }
    return Reach{reached, true, entered};
}

}  // namespace nt::paths
