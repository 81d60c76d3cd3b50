#include "solve/PathSearch.h"

#include "model/Board.h"

namespace nt::paths {

namespace {

// Per cell and side: the neighbour cell across it, or -1 off the board.
struct Geometry {
    std::array<std::array<std::int8_t, 4>, 9> neighbor{};
    // Per cell and side mask: the animals sitting on those sides of the cell.
    std::array<std::array<std::uint16_t, 16>, 9> animalsOnSides{};
    // Per animal: its cell and side.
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

constexpr std::array<Direction, 4> kOpposite{Direction::Down, Direction::Up, Direction::Right,
                                             Direction::Left};

}  // namespace

CellConnections ViewOf(const TileGrid& tiles, const ConnectionList& nullConnections) {
    CellConnections cells{};
    for (std::size_t k = 0; k < 9; ++k) {
        const TilePtr& tile = tiles[k / 3][k % 3];
        cells[k] = tile ? &tile->GetConnections() : &nullConnections;
    }
    return cells;
}

std::uint16_t ReachableAnimals(const CellConnections& cells, Animal from, std::uint16_t stopAny) {
    const Geometry& g = Layout();
    (void)ItemMethods::PathStartRow(from);  // rejects values outside the enumeration
    const auto fromIndex = static_cast<std::size_t>(from);
    const int startCell = g.startCell[fromIndex];
    const Direction startSide = g.startSide[fromIndex];
    const ConnectionList& start = *cells[static_cast<std::size_t>(startCell)];
    if (!start.HasSide(startSide))
        return 0;  // no track meets the animal

    // Animals touching the very track the path starts on, including `from` itself.
    std::uint16_t reached =
        g.animalsOnSides[static_cast<std::size_t>(startCell)]
                        [start.Exits(startSide).Mask() | DirectionBit(startSide)];
    if ((reached & stopAny) != 0)
        return reached;

    // Breadth-first over (cell, entry side), at most 36 states; a state is marked when it is
    // queued, so the queue never holds one twice.
    std::array<std::uint8_t, 36> queue{};
    std::size_t head = 0;
    std::size_t tail = 0;
    std::uint64_t visited = 0;
    const auto push = [&](int cell, Direction side) {
        const unsigned id = static_cast<unsigned>(cell) * 4u + static_cast<unsigned>(side);
        if ((visited >> id) & 1u)
            return;
        visited |= std::uint64_t{1} << id;
        queue[tail++] = static_cast<std::uint8_t>(id);
    };
    push(startCell, startSide);
    while (head < tail) {
        const unsigned id = queue[head++];
        const unsigned cell = id / 4;
        const auto entry = static_cast<Direction>(id % 4);
        for (Direction exit : cells[cell]->Exits(entry)) {
            const int next = g.neighbor[cell][static_cast<std::size_t>(exit)];
            if (next < 0)
                continue;  // a track running off the board reaches nobody
            const Direction facing = kOpposite[static_cast<std::size_t>(exit)];
            const ConnectionList& list = *cells[static_cast<std::size_t>(next)];
            if (!list.HasSide(facing))
                continue;
            reached = static_cast<std::uint16_t>(
                reached | g.animalsOnSides[static_cast<std::size_t>(next)]
                                          [list.Exits(facing).Mask() | DirectionBit(facing)]);
            if ((reached & stopAny) != 0)
                return reached;
            push(next, facing);
        }
    }
    return reached;
}

}  // namespace nt::paths
