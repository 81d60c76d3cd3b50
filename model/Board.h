#pragma once
// The 3 x 3 board: the tile set that fills it, the player's moves, the reshuffle of a new level
// and the rule that every tile must meet its neighbours.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/Event.h"
#include "model/Direction.h"
#include "model/Tile.h"
#include "model/TileCountMap.h"

namespace nt {

// Why nine cells cannot be a board. Saved boards and solution records come from outside the
// program, so they are checked where they are read, and a refusal says what was wrong.
enum class BoardRefusal : std::uint8_t {
    EmptyCell,
    UnknownTile,
    NotTheTileSet,
};

// The refusal in words, for messages such as the solutions tool's.
std::string_view Describe(BoardRefusal refusal);

// The board the player rearranges. It owns its nine tiles through Tiles and never copies a
// tile: moves exchange tiles between cells or change their rotation, so identity survives.
class Board {
  public:
    // Number of rows of the grid.
    static constexpr int Rows = 3;
    // Number of columns of the grid.
    static constexpr int Columns = 3;

    // The grid, Tiles[row][column]; every cell holds a distinct tile.
    TileGrid Tiles;
    // A tile now stands in another cell.
    Event<Tile&> OnTilePositionChange;
    // A tile's rotation was set.
    Event<Tile&> OnTileRotationChange;
    // A complete move or shuffle has finished.
    Event<> OnBoardChange;

    // A board of new tiles drawn at random from the tile set. Raises nothing.
    Board();
    // A board over `tiles`, taken over as it is. Raises nothing.
    explicit Board(TileGrid tiles);
    // Boards are never copied: that would duplicate tile identities.
    Board(const Board&) = delete;
    // Boards are never copied.
    Board& operator=(const Board&) = delete;

    // The tile set that fills every board: Turn 3, Pass 2, Fork 2, Crossing 1, Bridge 1, in
    // that key order. Shared and never modified.
    static const TileCountMap& TileSet();
    // None when the cells hold the tile set, each tile at one of its type's possible rotations;
    // otherwise the first problem found, cells taken in row-major order before the counts.
    static std::optional<BoardRefusal> CheckTiles(const TileGrid& tiles);
    // CheckTiles for every run of nine tiles in cell order, as a level's block of solution
    // records holds them: the first refusal, or none. Throws std::invalid_argument when the
    // count is not a multiple of nine.
    static std::optional<BoardRefusal> CheckBoards(std::span<const Tile> cells);
    // Reseeds the shared generator; for tests that need reproducible boards.
    static void SeedRandom(std::uint32_t seed);

    // Fills all nine cells with new random tiles from the tile set. Raises nothing.
    void InitRandom();
    // Draws a type (each remaining key equally likely) and takes one of it out of the map.
    static TileType RandomTileType(TileCountMap& remainingTiles);
    // Draws one of the type's possible rotations; draws no number when there is only one.
    static TileRotation RandomTileRotation(TileType tileType);

    // The tap move: turns a rotatable tile clockwise, then raises its rotation change and the
    // board change. A tile that cannot rotate changes nothing and raises nothing.
    void RotateRight(Tile& tile);
    // The drag move: exchanges the cells of both tiles, raises a position change for each,
    // then the board change. Throws std::out_of_range when a tile is not on the board.
    void Swap(Tile& tile1, Tile& tile2);
    // Exchanges the cells of both tiles without notifications; std::out_of_range when a tile
    // is not on the board.
    void SwapSilently(Tile& tile1, Tile& tile2);
    // Draws every rotation afresh and moves each tile from cell n to cell (n + 7) mod 9, with
    // 9 rotation changes, 144 position changes and one board change. Throws
    // std::invalid_argument, changing nothing, when a cell is empty.
    void Shuffle();

    // The first cell, scanning row by row, that holds `tile`; (-1, -1) when it is not here.
    void FindPosition(const Tile& tile, int& row, int& column) const;
    // The cell across side `direction`; may lie off the grid (-1 or 3). Throws
    // ArgumentOutOfRange("direction") outside 0..3.
    static void FindNeighborPosition(int row, int column, Direction direction, int& neighborRow,
                                     int& neighborColumn);
    // Whether the tile at (row, column) carries track on each in-grid side exactly when its
    // neighbour does on the facing side. Throws std::out_of_range off the grid and
    // std::invalid_argument for an empty cell.
    bool IsTileValid(int row, int column) const;
    // IsTileValid for all nine cells in row-major order, stopping at the first false.
    bool IsValid() const;

  private:
    // The cell holding `tile`; std::out_of_range when it is not on the board.
    TilePtr& CellOf(const Tile& tile);
};

}  // namespace nt
