// The board: random filling, moves, shuffle, notifications and tile validity.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "base/ArgumentOutOfRange.h"
#include "model/Board.h"
#include "model/BoardSerializer.h"
#include "tests/core/GridBuilder.h"

namespace nt {
namespace {

using D = Direction;
using R = TileRotation;
using T = TileType;

// A board of nine distinct, known tiles, with every notification written to a log.
class BoardFixture : public ::testing::Test {
  protected:
    // The tile addresses are noted before any test moves a tile. They stay usable as identities
    // because a swap exchanges which cell holds a tile and does not create new tiles.
    BoardFixture() : _board(test::MakeGrid(test::kExampleCells)) {
        for (std::size_t k = 0; k < 9; ++k)
            _original[k] = &Cell(static_cast<int>(k));
    }

    // Tests call this themselves, once, before the action they watch. A second call would
    // subscribe again and double the log entries.
    void Record() {
        _board.OnTilePositionChange.Add([this](Tile& t) { _log.push_back("pos " + Name(t)); });
        _board.OnTileRotationChange.Add([this](Tile& t) { _log.push_back("rot " + Name(t)); });
        _board.OnBoardChange.Add([this] { _log.push_back("board"); });
    }

    // Cells are numbered row by row from row 0, so Cell(5) is row 1, column 2. The result is
    // whichever tile stands there now; a reference kept across a swap follows the tile, not the
    // cell.
    Tile& Cell(int k) {
        return *_board.Tiles[static_cast<std::size_t>(k / 3)][static_cast<std::size_t>(k % 3)];
    }

    // The starting cell of a tile: names it independently of where it stands now.
    std::string Name(const Tile& t) const {
        // Compares addresses, not type and rotation, so a tile keeps its name after it is turned
        // or moved. A tile that is not one of the starting nine gives "?".
        for (std::size_t k = 0; k < 9; ++k) {
            if (_original[k] == &t)
                return std::to_string(k);
        }
        return "?";
    }

    Board _board;
    std::array<const Tile*, 9> _original{};
    std::vector<std::string> _log;
};

TEST(BoardRandom, FillsWithTheTileSetAtAllowedRotations) {
    // The seed differs on each run and is printed, so a failing board can be produced again by
    // passing the printed number to SeedRandom.
    const std::uint32_t seed = std::random_device{}();
    std::cout << "board seed " << seed << '\n';
    Board::SeedRandom(seed);
    for (int round = 0; round < 50; ++round) {
        const Board board;
        EXPECT_EQ(Board::CheckTiles(board.Tiles), std::nullopt) << test::Describe(board.Tiles);
    }
    // The counts add up to the nine cells: 3 + 2 + 2 + 1 + 1.
    EXPECT_EQ(
        Board::TileSet(),
        (TileCountMap{{T::Turn, 3}, {T::Pass, 2}, {T::Fork, 2}, {T::Crossing, 1}, {T::Bridge, 1}}));
}

TEST(BoardCheck, SaysWhyNineCellsAreNoBoard) {
    struct Case {
        const char* name;
        int cell;                        // replaced in the example board, -1 for none
        std::optional<test::Cell> tile;  // none empties the cell
        std::optional<BoardRefusal> expected;
    };
    // Takes plain integers so that values outside the enumerations, such as type 5 or rotation 4,
    // can be put into a tile.
    const auto other = [](int type, int rotation) {
        return std::optional<test::Cell>{{static_cast<T>(type), static_cast<R>(rotation)}};
    };
    // The order of the checks shows here: type 5 in cell 0 also leaves only two turns, yet the
    // answer is UnknownTile, so a bad tile is reported ahead of a wrong set. The NotTheTileSet
    // cases use allowed tiles only, for example a turn in place of the bridge in cell 5.
    const std::vector<Case> cases{
        {"the example board", -1, {}, std::nullopt},
        {"an empty cell", 4, std::nullopt, BoardRefusal::EmptyCell},
        {"a bridge turned", 5, other(4, 1), BoardRefusal::UnknownTile},
        {"a pass at 180 degrees", 8, other(1, 2), BoardRefusal::UnknownTile},
        {"type 5", 0, other(5, 0), BoardRefusal::UnknownTile},
        {"type -1", 0, other(-1, 0), BoardRefusal::UnknownTile},
        {"rotation 4", 0, other(0, 4), BoardRefusal::UnknownTile},
        {"four turns and no bridge", 5, other(0, 0), BoardRefusal::NotTheTileSet},
        {"two crossings and one pass", 8, other(3, 0), BoardRefusal::NotTheTileSet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TileGrid grid = test::MakeGrid(test::kExampleCells);
        if (c.cell >= 0) {
            auto& cell =
                grid[static_cast<std::size_t>(c.cell / 3)][static_cast<std::size_t>(c.cell % 3)];
            cell = c.tile ? std::make_shared<Tile>(c.tile->first, c.tile->second) : nullptr;
        }
        EXPECT_EQ(Board::CheckTiles(grid), c.expected);
        // The block below holds tiles by value and has no way to express an empty cell; copying
        // from the null pointer would also be undefined.
        if (c.expected == BoardRefusal::EmptyCell)
            continue;
        // Behind a sound board in a block of records, as the solutions store holds them, the
        // same answer.
        std::vector<Tile> block;
        // The block ends up with 18 tiles, the sound board first and the case under test second. A
        // check that stopped after the first nine would wrongly return no refusal.
        for (const test::Cell& sound : test::kExampleCells)
            block.emplace_back(sound.first, sound.second);
        for (std::size_t k = 0; k < 9; ++k)
            block.push_back(*grid[k / 3][k % 3]);
        EXPECT_EQ(Board::CheckBoards(block), c.expected);
        EXPECT_EQ(Board::CheckBoards(std::span(block).first(9)), std::nullopt);
    }
    // Eight tiles do not make up a whole board. That is a misuse by the caller, so it is an
    // exception and not a BoardRefusal.
    const std::vector<Tile> eight(8, Tile(T::Turn, R::Angle0));
    EXPECT_THROW(Board::CheckBoards(eight), std::invalid_argument);
}

TEST(BoardRandom, TypeDrawsTakeOneTileOut) {
    // With a single type left the outcome is certain, so no seed is needed. The map is changed in
    // place, and a type whose count reaches zero is erased rather than kept with 0.
    TileCountMap single{{T::Crossing, 1}};
    EXPECT_EQ(Board::RandomTileType(single), T::Crossing);
    EXPECT_TRUE(single.empty());
    TileCountMap turns{{T::Turn, 3}};
    EXPECT_EQ(Board::RandomTileType(turns), T::Turn);
    EXPECT_EQ(turns, (TileCountMap{{T::Turn, 2}}));
}

TEST(BoardRandom, EachRemainingTypeIsEquallyLikely) {
    // A fixed seed keeps this statistical check repeatable. For 5000 draws at 1/5 the standard
    // deviation is about 28, so the tolerance of 150 is wide for an even draw but far from the
    // 1667 of a weighted one.
    const std::uint32_t seed = 12345;
    std::cout << "board seed " << seed << '\n';
    Board::SeedRandom(seed);
    int turns = 0;
    constexpr int kDraws = 5000;
    for (int i = 0; i < kDraws; ++i) {
        // A fresh set for each draw, because the draw removes a tile and would otherwise change
        // the odds of the next one.
        TileCountMap remaining = Board::TileSet();
        turns += Board::RandomTileType(remaining) == T::Turn ? 1 : 0;
    }
    // 1/5 per type, not 3/9 for Turn: 1000 expected, 1667 if counts weighted the draw.
    EXPECT_NEAR(turns, kDraws / 5, 150);
}

TEST(BoardRandom, SingleRotationTypesDrawNoNumber) {
    const std::uint32_t seed = 777;
    std::cout << "board seed " << seed << '\n';
    // Returns 30 turn rotations, optionally with a bridge draw ahead of each. If a bridge used up
    // a random number, the turns after it would read later numbers and the two lists would differ.
    const auto draws = [](bool withBridges) {
        std::vector<R> rotations;
        for (int i = 0; i < 30; ++i) {
            if (withBridges) {
                EXPECT_EQ(Board::RandomTileRotation(T::Bridge), R::Angle0);
            }
            rotations.push_back(Board::RandomTileRotation(T::Turn));
        }
        return rotations;
    };
    Board::SeedRandom(seed);
    const auto plain = draws(false);
    // Seeding again restarts the sequence; without it the second list would continue where the
    // first one stopped.
    Board::SeedRandom(seed);
    EXPECT_EQ(draws(true), plain);
}

// A seed deals the same board and the same reshuffle under every standard library and on
// every target (the browser's 32-bit size_t included): the deal draws from the portable stream,
// so these bytes hold everywhere or the stream has been left.
TEST(BoardRandom, ASeedDealsTheSameBoardsEverywhere) {
    using Record = std::array<std::uint8_t, BoardSerializer::RecordSize>;
    Board::SeedRandom(2027);
    Board board;
    const Record dealt = BoardSerializer::ToBytes(board.Tiles);
    board.Shuffle();
    const Record shuffled = BoardSerializer::ToBytes(board.Tiles);
    // Type x 4 + rotation, row by row: the bridge, a turn and the crossing across the top.
    EXPECT_EQ(dealt, (Record{16, 1, 12, 2, 8, 4, 4, 2, 8}));
    // Every rotation drawn afresh and the tile of cell n moved to cell (n + 7) mod 9.
    EXPECT_EQ(shuffled, (Record{12, 3, 11, 4, 4, 1, 8, 16, 3}));
}

TEST_F(BoardFixture, RotateRightRaisesRotationThenBoardChange) {
    Record();
    // A tile with one allowed rotation is left alone and raises nothing, not even the board
    // change.
    _board.RotateRight(Cell(3));  // the crossing cannot turn
    EXPECT_TRUE(_log.empty());
    _board.RotateRight(Cell(0));
    // Angles count anticlockwise, so a turn to the right goes one step back: from Angle0 it wraps
    // to Angle270.
    EXPECT_EQ(Cell(0).Rotation, R::Angle270);
    EXPECT_EQ(_log, (std::vector<std::string>{"rot 0", "board"}));
}

TEST_F(BoardFixture, SwapExchangesCellsAndRaisesInOrder) {
    Record();
    Tile& a = Cell(1);
    Tile& b = Cell(7);
    // The arguments are given in reverse cell order to show that the notifications follow the
    // argument order: the tile from cell 7 is reported first.
    _board.Swap(b, a);
    EXPECT_EQ(&Cell(1), &b);
    EXPECT_EQ(&Cell(7), &a);
    EXPECT_EQ(_log, (std::vector<std::string>{"pos 7", "pos 1", "board"}));

    _log.clear();
    // Swapping a tile with itself is not filtered out. It moves nothing but still raises both
    // position events and the board change.
    _board.Swap(a, a);
    EXPECT_EQ(&Cell(7), &a);
    EXPECT_EQ(_log, (std::vector<std::string>{"pos 1", "pos 1", "board"}));
}

TEST_F(BoardFixture, SwapWithATileNotOnTheBoardFailsWithoutChange) {
    Record();
    Tile stranger(T::Turn, R::Angle0);
    // Both tiles must be found before anything is exchanged or raised, otherwise the failure would
    // leave a half-done swap behind.
    EXPECT_THROW(_board.Swap(Cell(0), stranger), std::out_of_range);
    EXPECT_TRUE(_log.empty());
    for (std::size_t k = 0; k < 9; ++k)
        EXPECT_EQ(&Cell(static_cast<int>(k)), _original[k]);
    // Starting from 0 makes sure that the -1 pair for a tile that was not found is really written
    // by the call.
    int row = 0;
    int column = 0;
    _board.FindPosition(stranger, row, column);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(column, -1);
}

TEST_F(BoardFixture, ShuffleShiftsEveryTileTwoCellsBack) {
    Record();
    _board.Shuffle();
    for (std::size_t k = 0; k < 9; ++k) {
        // Shifting two back equals adding 7 modulo 9: the tile from cell 0 ends in cell 7, the one
        // from cell 2 in cell 0. Positions are therefore fixed and only the rotations are drawn at
        // random.
        EXPECT_EQ(&Cell(static_cast<int>((k + 7) % 9)), _original[k]) << "tile from cell " << k;
        const Tile& t = *_original[k];
        EXPECT_TRUE(TileTypeMethods::IsAllowed(t.Type, t.Rotation));
    }
    // Nine rotation events, then 72 swaps with two position events each, then a single board
    // change. The swaps inside a shuffle must not raise a board change of their own. The crossing
    // and the bridge are reported among the rotations too, unlike in RotateRight.
    ASSERT_EQ(_log.size(), 9u + 144u + 1u);
    for (std::size_t k = 0; k < 9; ++k)
        EXPECT_EQ(_log[k], "rot " + std::to_string(k));
    // The first swap exchanges cells 0 and 1, the second cells 0 (now tile 1) and 2.
    EXPECT_EQ(_log[9], "pos 0");
    EXPECT_EQ(_log[10], "pos 1");
    EXPECT_EQ(_log[11], "pos 1");
    EXPECT_EQ(_log[12], "pos 2");
    EXPECT_EQ(_log.back(), "board");

    // Together with the first shuffle this makes nine, a total shift of 18 cells, which is two
    // full rounds of the board.
    for (int i = 0; i < 8; ++i)
        _board.Shuffle();
    for (std::size_t k = 0; k < 9; ++k)
        EXPECT_EQ(&Cell(static_cast<int>(k)), _original[k]);
}

TEST(BoardGeometry, NeighbourCellsMayLieOffTheGrid) {
    // Up adds one to the row and Down takes one away. The result is not clipped, so callers have
    // to check it against the grid themselves.
    const std::vector<std::tuple<int, int, D, int, int>> cases{
        {0, 0, D::Down, -1, 0}, {2, 2, D::Right, 2, 3}, {1, 1, D::Up, 2, 1}, {1, 1, D::Left, 1, 0}};
    for (const auto& [row, column, d, er, ec] : cases) {
        int nr = 0;
        int nc = 0;
        Board::FindNeighborPosition(row, column, d, nr, nc);
        EXPECT_EQ(nr, er);
        EXPECT_EQ(nc, ec);
    }
    int nr = 0;
    int nc = 0;
    try {
        Board::FindNeighborPosition(0, 0, static_cast<D>(7), nr, nc);
        ADD_FAILURE() << "no failure";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "direction");
        EXPECT_EQ(e.ActualValue(), 7);
    }
}

// A grid of crossings (track on every side) with one tile replaced.
TileGrid CrossingsWith(int cell, T type, R rotation) {
    // Crossings match one another on all sides, so any mismatch in the grid comes from the one
    // replaced tile.
    std::array<test::Cell, 9> cells;
    cells.fill({T::Crossing, R::Angle0});
    cells[static_cast<std::size_t>(cell)] = {type, rotation};
    return test::MakeGrid(cells);
}

TEST(BoardValidity, OnlyInGridSidesAreCompared) {
    // A turn with track Down and Right among crossings: in the top-left corner its bare Up
    // and Left sides face the rim and it fits; in the bottom-right corner they face crossings.
    const Board topLeft(CrossingsWith(6, T::Turn, R::Angle0));
    EXPECT_TRUE(topLeft.IsTileValid(2, 0));
    EXPECT_TRUE(topLeft.IsValid());
    // Cell 2 is row 0, column 2. The turn's Down and Right track leads off the board, which is
    // allowed; its bare Up and Left sides meet the crossings in cells 5 and 1.
    const Board bottomRight(CrossingsWith(2, T::Turn, R::Angle0));
    EXPECT_FALSE(bottomRight.IsTileValid(0, 2));
    EXPECT_FALSE(bottomRight.IsTileValid(1, 2));  // the crossing above meets the bare seam
    // The top-right cell does not touch the turn, so it stays valid: a tile is judged by its
    // direct neighbours only.
    EXPECT_TRUE(bottomRight.IsTileValid(2, 2));
    EXPECT_FALSE(bottomRight.IsValid());
}

TEST(BoardValidity, CentreTurnNeedsTrackBelowAndRightOnly) {
    // Turn Angle0 in the centre: track Down and Right, none Up and Left.
    const auto centre = [](T below, R belowR, T right, R rightR, T above, R aboveR, T left,
                           R leftR) {
        // Row 0 is the bottom, hence cell 1 lies below the centre and cell 7 above it. Only the
        // centre is examined, so mismatches among the outer tiles have no effect.
        std::array<test::Cell, 9> cells;
        cells.fill({T::Crossing, R::Angle0});
        cells[4] = {T::Turn, R::Angle0};
        cells[1] = {below, belowR};
        cells[5] = {right, rightR};
        cells[7] = {above, aboveR};
        cells[3] = {left, leftR};
        return Board(test::MakeGrid(cells)).IsTileValid(1, 1);
    };
    // Fork Angle0 has no Up track; Fork Angle180 has no Down track; Fork 90 no Left; 270 no
    // Right.
    EXPECT_TRUE(centre(T::Crossing, R::Angle0, T::Crossing, R::Angle0, T::Fork, R::Angle180,
                       T::Fork, R::Angle270));
    // The fork below has no Up track to meet the turn's Down track.
    EXPECT_FALSE(centre(T::Fork, R::Angle0, T::Crossing, R::Angle0, T::Fork, R::Angle180, T::Fork,
                        R::Angle270));
    // The fork on the right has no Left track to meet the turn's Right track.
    EXPECT_FALSE(centre(T::Crossing, R::Angle0, T::Fork, R::Angle90, T::Fork, R::Angle180, T::Fork,
                        R::Angle270));
    // The reverse mismatch counts as well: the crossing above sends track down onto the turn's
    // bare Up side.
    EXPECT_FALSE(centre(T::Crossing, R::Angle0, T::Crossing, R::Angle0, T::Crossing, R::Angle0,
                        T::Fork, R::Angle270));
    // Likewise the crossing on the left runs into the bare Left side.
    EXPECT_FALSE(centre(T::Crossing, R::Angle0, T::Crossing, R::Angle0, T::Fork, R::Angle180,
                        T::Crossing, R::Angle0));
}

TEST(BoardValidity, EmptyCellsAndCellsOffTheGridAreRejected) {
    TileGrid grid = CrossingsWith(0, T::Crossing, R::Angle0);
    grid[1][1].reset();
    const Board board(std::move(grid));
    EXPECT_THROW(board.IsTileValid(1, 1), std::invalid_argument);
    // The tile at row 0, column 1 exists, but its upper neighbour is the emptied centre, so
    // comparing sides is impossible here too.
    EXPECT_THROW(board.IsTileValid(0, 1), std::invalid_argument);
    EXPECT_THROW(board.IsTileValid(3, 0), std::out_of_range);

    Board holed(CrossingsWith(0, T::Turn, R::Angle90));
    // The hole is in the last cell, so a shuffle that noticed it only on the way would already
    // have redrawn the rotation of cell 0. The check has to come first.
    holed.Tiles[2][2].reset();
    EXPECT_THROW(holed.Shuffle(), std::invalid_argument);
    EXPECT_EQ(holed.Tiles[0][0]->Rotation, R::Angle90);
}

}  // namespace
}  // namespace nt
