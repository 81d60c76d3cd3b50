#include "model/Board.h"

#include <chrono>
#include <stdexcept>

#include "base/ArgumentOutOfRange.h"
#include "model/Random.h"

namespace nt {

namespace {

// The portable stream, so a seeded deal is the same under every standard library and target.
PortableRandom& Random() {
    static PortableRandom random(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return random;
}

// Callers draw among at most nine choices, so the bound fits the stream's 32-bit range.
std::size_t Draw(std::size_t n) {
    return Random().Below(static_cast<std::uint32_t>(n));
}

bool OnGrid(int row, int column) {
    return row >= 0 && row < Board::Rows && column >= 0 && column < Board::Columns;
}

const Tile& TileAt(const TileGrid& tiles, int row, int column) {
    const TilePtr& tile = tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (!tile)
        throw std::invalid_argument("empty board cell");
    return *tile;
}

// What a board of the tile set is, as two words read once per call: bit 4 x type + rotation is
// set for every allowed tile, and byte t holds the count of type t. Checking a tile is then a
// shift and an add, so a level's block of 28,490 records costs little more than decoding it.
struct TileSetRules {
    std::uint32_t allowed = 0;
    std::uint64_t counts = 0;
};

TileSetRules RulesOfTheTileSet() {
    TileSetRules rules;
    for (unsigned t = 0; t < 5; ++t) {
        const unsigned mask = TileTypeMethods::RotationMask(static_cast<TileType>(t));
        // Each type takes four bits, one per rotation, so type 2 uses bits 8 to 11 and the five
        // types fill bits 0 to 19.
        rules.allowed |= mask << (4 * t);
    }
    for (const auto& [type, count] : Board::TileSet())
        rules.counts += static_cast<std::uint64_t>(count) << (8 * static_cast<unsigned>(type));
    return rules;
}

// The one validator behind CheckTiles and CheckBoards; `cell(k)` is the tile of cell k or null.
template <typename CellAt>
std::optional<BoardRefusal> CheckCells(const TileSetRules& rules, CellAt cell) {
    std::uint64_t counts = 0;
    for (std::size_t k = 0; k < 9; ++k) {
        const Tile* tile = cell(k);
        if (tile == nullptr)
            return BoardRefusal::EmptyCell;
        const auto type = static_cast<std::uint32_t>(tile->Type);
        const auto rotation = static_cast<std::uint32_t>(tile->Rotation);
        // The range tests must come before the shift: rotation 4 of type 0 would read the bit of
        // type 1, rotation 0, and a large type would shift past the word. Negative values turn
        // into large unsigned ones and fail here too.
        if (type >= 5 || rotation >= 4 || ((rules.allowed >> (4 * type + rotation)) & 1u) == 0)
            return BoardRefusal::UnknownTile;
        // The 1 has to be 64 bits wide, since type 4 shifts it by 32. With nine tiles a byte
        // reaches 9 at most, so no count carries into the next type's byte and one comparison
        // settles all five.
        counts += std::uint64_t{1} << (8 * type);
    }
    if (counts != rules.counts)
        return BoardRefusal::NotTheTileSet;
    return std::nullopt;
}

}  // namespace

std::string_view Describe(BoardRefusal refusal) {
    switch (refusal) {
        case BoardRefusal::EmptyCell:
            return "a cell holds no tile";
        case BoardRefusal::UnknownTile:
            return "a tile has no such type, or a rotation its type never takes";
        case BoardRefusal::NotTheTileSet:
            return "the tiles are not 3 turns, 2 passes, 2 forks, a crossing and a bridge";
    }
    throw ArgumentOutOfRange("refusal", static_cast<int>(refusal));
}

Board::Board() {
    InitRandom();
}

// Takes the grid as it is, without any check; an empty cell shows up later, when Shuffle or
// IsTileValid throws.
Board::Board(TileGrid tiles) : Tiles(std::move(tiles)) {}

const TileCountMap& Board::TileSet() {
    static const TileCountMap tileSet{{TileType::Turn, 3},
                                      {TileType::Pass, 2},
                                      {TileType::Fork, 2},
                                      {TileType::Crossing, 1},
                                      {TileType::Bridge, 1}};
    return tileSet;
}

std::optional<BoardRefusal> Board::CheckTiles(const TileGrid& tiles) {
    return CheckCells(RulesOfTheTileSet(),
                      [&tiles](std::size_t k) { return tiles[k / 3][k % 3].get(); });
}

std::optional<BoardRefusal> Board::CheckBoards(std::span<const Tile> cells) {
    if (cells.size() % 9 != 0)
        throw std::invalid_argument("not a whole number of boards");
    const TileSetRules rules = RulesOfTheTileSet();
    for (std::size_t first = 0; first < cells.size(); first += 9) {
        const Tile* board = cells.data() + first;
        // The pointer is never null here, so this path can refuse a board only for an unknown tile
        // or wrong counts.
        if (auto refusal = CheckCells(rules, [board](std::size_t k) { return board + k; }))
            return refusal;
    }
    return std::nullopt;
}

void Board::SeedRandom(std::uint32_t seed) {
    Random() = PortableRandom(seed);
}

void Board::InitRandom() {
    // A copy, because RandomTileType takes tiles out of the map it is given. The counts add up to
    // nine, so the nine cells empty it exactly.
    TileCountMap remaining = TileSet();
    for (auto& row : Tiles) {
        for (auto& cell : row) {
            const TileType type = RandomTileType(remaining);
            cell = std::make_shared<Tile>(type, RandomTileRotation(type));
        }
    }
}

TileType Board::RandomTileType(TileCountMap& remainingTiles) {
    if (remainingTiles.empty())
        throw std::invalid_argument("no tiles remain to draw from");
    // Copied out of the map, as type is still needed after Set or Remove has changed the entry.
    const auto [type, count] = remainingTiles[Draw(remainingTiles.size())];
    if (count - 1 >= 1) {
        remainingTiles.Set(type, count - 1);
    } else {
        // A type leaves with its last tile, so the map's size stays the number of types that can
        // still be drawn.
        remainingTiles.Remove(type);
    }
    return type;
}

TileRotation Board::RandomTileRotation(TileType tileType) {
    const auto& rotations = TileTypeMethods::GetPossibleRotations(tileType);
    if (rotations.size() == 1)
        return rotations.front();
    return rotations[Draw(rotations.size())];
}

void Board::RotateRight(Tile& tile) {
    if (!tile.CanRotate())
        return;
    tile.RotateRight();
    OnTileRotationChange.Raise(tile);
    OnBoardChange.Raise();
}

void Board::Swap(Tile& tile1, Tile& tile2) {
    // Both tiles are in their new cells before the first event, so a subscriber that looks up
    // either one finds its final place. Passing the same tile twice moves nothing but still raises
    // all three events.
    SwapSilently(tile1, tile2);
    OnTilePositionChange.Raise(tile1);
    OnTilePositionChange.Raise(tile2);
    OnBoardChange.Raise();
}

// Returns a reference into Tiles, not a copy of the pointer, so that SwapSilently can exchange the
// cells themselves.
TilePtr& Board::CellOf(const Tile& tile) {
    int row = -1;
    int column = -1;
    FindPosition(tile, row, column);
    if (row < 0)
        throw std::out_of_range("tile is not on the board");
    return Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void Board::SwapSilently(Tile& tile1, Tile& tile2) {
    // Both cells are looked up before anything moves, so a tile that is not on the board throws
    // with the grid unchanged.
    TilePtr& cell1 = CellOf(tile1);
    TilePtr& cell2 = CellOf(tile2);
    cell1.swap(cell2);
}

void Board::Shuffle() {
    // Checked up front so a board adopted with a hole fails before anything has moved.
    for (const auto& row : Tiles) {
        for (const TilePtr& cell : row) {
            if (!cell)
                throw std::invalid_argument("empty board cell");
        }
    }
    for (auto& row : Tiles) {
        for (auto& cell : row) {
            // The draw may repeat the old rotation; the event is raised all the same, which keeps
            // the number of events fixed.
            cell->Rotation = RandomTileRotation(cell->Type);
            OnTileRotationChange.Raise(*cell);
        }
    }
    // Every ordered pair of distinct cells once: a fixed permutation, no random draws. The
    // net effect is the cyclic shift n -> (n + 7) mod 9, which the view animates swap by swap.
    for (std::size_t i = 0; i < 3; ++i) {
        // Cell (i, j) trades with its 8 partners in turn, 72 swaps over all nine cells. The first
        // pass, with i = j = 0, moves every tile one cell on and the tile of cell 8 to cell 0.
        for (std::size_t j = 0; j < 3; ++j) {
            for (std::size_t k = 0; k < 3; ++k) {
                for (std::size_t l = 0; l < 3; ++l) {
                    if (i == k && j == l)
                        continue;
                    // Held by pointer: subscribers may look at the board while we raise.
                    const TilePtr t1 = Tiles[i][j];
                    const TilePtr t2 = Tiles[k][l];
                    // Swap would raise OnBoardChange 72 times, so the position events are raised
                    // by hand and the board change waits for the end.
                    SwapSilently(*t1, *t2);
                    OnTilePositionChange.Raise(*t1);
                    OnTilePositionChange.Raise(*t2);
                }
            }
        }
    }
    OnBoardChange.Raise();
}

void Board::FindPosition(const Tile& tile, int& row, int& column) const {
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            // Compares addresses, not contents: two Turn tiles with the same rotation are still
            // different tiles. An empty cell never matches.
            if (Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].get() == &tile) {
                row = r;
                column = c;
                return;
            }
        }
    }
    row = -1;
    column = -1;
}

void Board::FindNeighborPosition(int row, int column, Direction direction, int& neighborRow,
                                 int& neighborColumn) {
    switch (direction) {
        case Direction::Up:
            // Up adds one because row 0 is the bottom row. From (2, 1) it gives (3, 1), which
            // OnGrid then rejects.
            neighborRow = row + 1;
            neighborColumn = column;
            return;
        case Direction::Down:
            neighborRow = row - 1;
            neighborColumn = column;
            return;
        case Direction::Left:
            neighborRow = row;
            neighborColumn = column - 1;
            return;
        case Direction::Right:
            neighborRow = row;
            neighborColumn = column + 1;
            return;
    }
    throw ArgumentOutOfRange("direction", static_cast<std::int32_t>(direction));
}

bool Board::IsTileValid(int row, int column) const {
    // Must come before TileAt, which indexes the grid without a range check.
    if (!OnGrid(row, column))
        throw std::out_of_range("cell is not on the board");
    const ConnectionList& own = TileAt(Tiles, row, column).GetConnections();
    for (Direction d : DirectionMethods::All()) {
        int nr = 0;
        int nc = 0;
        FindNeighborPosition(row, column, d, nr, nc);
        // A side facing the rim may or may not carry track.
        if (!OnGrid(nr, nc))
            continue;
        // An empty neighbour throws as well, unless an earlier side has already failed to meet.
        const ConnectionList& other = TileAt(Tiles, nr, nc).GetConnections();
        if (!TracksMeet(own, d, other))
            return false;
    }
    return true;
}

bool Board::IsValid() const {
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            // Each of the 12 inner edges is compared from both of its cells on a valid board;
            // TracksMeet gives the same answer either way.
            if (!IsTileValid(r, c))
                return false;
        }
    }
    return true;
}

}  // namespace nt
