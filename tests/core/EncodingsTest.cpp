// The byte form of a board record.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/Board.h"
#include "model/BoardSerializer.h"
#include "tests/core/GridBuilder.h"

namespace nt {
namespace {

using R = TileRotation;
using T = TileType;

TileGrid ExampleGrid() {
    return test::MakeGrid(test::kExampleCells);
}

TEST(BoardBytes, ExampleRecord) {
    const auto bytes = BoardSerializer::ToBytes(ExampleGrid());
    // A byte is type * 4 + rotation, in cell order. The fork at Angle180 in cell 2 gives 2 * 4 + 2
    // = 0x0A, and the bridge in cell 5 gives 4 * 4 + 0 = 0x10.
    EXPECT_EQ(bytes,
              (std::array<std::uint8_t, 9>{0x00, 0x05, 0x0A, 0x0C, 0x01, 0x10, 0x08, 0x03, 0x04}));
    std::array<test::Cell, 9> bridges;
    bridges.fill({T::Bridge, R::Angle0});
    const auto all16 = BoardSerializer::ToBytes(test::MakeGrid(bridges));
    for (std::uint8_t b : all16)
        EXPECT_EQ(b, 16);
}

TEST(BoardBytes, RoundTripMakesNewTilesOfTheSameKind) {
    const std::uint32_t seed = std::random_device{}();
    std::cout << "board seed " << seed << '\n';
    Board::SeedRandom(seed);
    for (int i = 0; i < 20; ++i) {
        const Board board;
        const auto bytes = BoardSerializer::ToBytes(board.Tiles);
        const TileGrid back = BoardSerializer::FromBytes(bytes);
        EXPECT_EQ(test::CellsOf(back), test::CellsOf(board.Tiles));
        // Compares the pointers, not the tiles: the decoded grid must not share tiles with the
        // board, or turning one would turn the other.
        for (std::size_t k = 0; k < 9; ++k)
            EXPECT_NE(back[k / 3][k % 3], board.Tiles[k / 3][k % 3]);
    }
}

TEST(BoardBytes, ReadsOnlyNineBytesAndDoesNotValidate) {
    // The tenth byte must have no influence; the same nine bytes without it are decoded below for
    // comparison.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 17};
    const TileGrid grid = BoardSerializer::FromBytes(bytes);
    EXPECT_EQ(test::CellsOf(grid),
              test::CellsOf(BoardSerializer::FromBytes(std::span(bytes).first(9))));
    EXPECT_EQ(test::CellsOf(grid), test::kBytesZeroToEightCells);
    // 17 is 4 * 4 + 1, a bridge at a rotation it may not have, and 20 is 5 * 4, a type that does
    // not exist. Both are decoded as they stand, so callers must run the board check on bytes they
    // did not write themselves.
    const std::vector<std::uint8_t> odd{17, 20, 0, 0, 0, 0, 0, 0, 0};
    const TileGrid oddGrid = BoardSerializer::FromBytes(odd);
    EXPECT_EQ(oddGrid[0][0]->Type, T::Bridge);
    EXPECT_EQ(oddGrid[0][0]->Rotation, R::Angle90);
    EXPECT_EQ(static_cast<int>(oddGrid[0][1]->Type), 5);
    EXPECT_THROW(BoardSerializer::FromBytes(std::span(odd).first(8)), std::out_of_range);
}

TEST(BoardBytes, EmptyCellCannotBeWritten) {
    // A byte has no value reserved for an empty cell, so writing fails instead of producing a
    // wrong record.
    TileGrid grid = ExampleGrid();
    grid[2][2].reset();
    EXPECT_THROW(BoardSerializer::ToBytes(grid), std::invalid_argument);
}

}  // namespace
}  // namespace nt
