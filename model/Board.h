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

// The board the player rearranges. It owns its nine tiles through Tiles (indexed
// [row][column], every cell a distinct tile) and never copies a tile: moves exchange tiles
// between cells or change their rotation, so identity survives, and a copy of the board would
// duplicate identities.
class Board {
  public:
    static constexpr int Rows = 3;
    static constexpr int Columns = 3;

    TileGrid Tiles;
    // Raised in the order of the moves below: a tile's position or rotation as each changes,
    // then OnBoardChange once the whole move or shuffle has finished.
    Event<Tile&> OnTilePositionChange;
    Event<Tile&> OnTileRotationChange;
    Event<> OnBoardChange;

    // Without tiles, a board of new tiles drawn at random from the tile set; with them, that
    // very grid. Neither raises anything.
    Board();
    explicit Board(TileGrid tiles);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // The tile set that fills every board: Turn 3, Pass 2, Fork 2, Crossing 1, Bridge 1, in
    // that key order. Shared and never modified.
    static const TileCountMap& TileSet();
    // The one check of stored boards. CheckTiles gives none when the cells hold the tile set,
    // each tile at one of its type's possible rotations, and otherwise the first problem found
    // (cells in row-major order before the counts). CheckBoards asks the same of every run of
    // nine tiles, as a level's block of solution records holds them, and throws
    // std::invalid_argument when the count is not a multiple of nine.
    static std::optional<BoardRefusal> CheckTiles(const TileGrid& tiles);
    static std::optional<BoardRefusal> CheckBoards(std::span<const Tile> cells);

    // Random filling. Every remaining type is equally likely, whatever its count, and a type
    // with one rotation draws no number. One portable stream (model/Random.h) serves all
    // boards, seeded from the clock, so a seed deals the same boards on every compiler and
    // target; SeedRandom is for tests that need reproducible boards.
    void InitRandom();
    static TileType RandomTileType(TileCountMap& remainingTiles);
    static TileRotation RandomTileRotation(TileType tileType);
    static void SeedRandom(std::uint32_t seed);

    // The moves. RotateRight, the tap, turns a rotatable tile clockwise and raises its rotation
    // change and the board change; a tile that cannot rotate changes nothing and raises
    // nothing. Swap, the drag, raises a position change for each tile and then the board
    // change; SwapSilently raises nothing. Both throw std::out_of_range when a tile is not on
    // the board. Shuffle draws every rotation afresh and moves the tile of cell n to cell
    // (n + 7) mod 9 with 9 rotation changes, 144 position changes and one board change; it
    // throws std::invalid_argument, changing nothing, when a cell is empty.
    void RotateRight(Tile& tile);
    void Swap(Tile& tile1, Tile& tile2);
    void SwapSilently(Tile& tile1, Tile& tile2);
    void Shuffle();

    // Geometry. FindPosition scans row by row and gives (-1, -1) for a tile not on the board.
    // FindNeighborPosition does not check bounds, so the result may lie off the grid (-1 or
    // 3); it throws ArgumentOutOfRange("direction") outside 0..3.
    void FindPosition(const Tile& tile, int& row, int& column) const;
    static void FindNeighborPosition(int row, int column, Direction direction, int& neighborRow,
                                     int& neighborColumn);

    // A tile is valid when it meets every in-grid neighbour (TracksMeet); sides facing the rim
    // may or may not carry track. IsTileValid throws std::out_of_range off the grid and
    // std::invalid_argument for an empty cell; IsValid stops at the first invalid cell.
    bool IsTileValid(int row, int column) const;
    bool IsValid() const;

  private:
    // The cell holding `tile`; std::out_of_range when it is not on the board.
    TilePtr& CellOf(const Tile& tile);
};

}  // namespace nt
