// Par against two searches written without its matching of like tiles: a breadth-first search
// over boards by real moves (the model's own turns and swaps), and a walk over every
// permutation of the nine cells that counts the swaps it makes and turns tiles until they fit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <stdexcept>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "levels/Level.h"
#include "model/Board.h"
#include "model/BoardSerializer.h"
#include "solve/Par.h"
#include "solve/Solver.h"
#include "tests/support/Sweep.h"

namespace nt {
namespace {

using Bytes = std::array<std::uint8_t, 9>;

std::vector<std::uint8_t> RecordsOf(int level) {
    std::vector<std::uint8_t> records;
    for (const TileGrid& grid : Solver::GetSolutions(Level::Get(level))) {
        const Bytes bytes = BoardSerializer::ToBytes(grid);
        records.insert(records.end(), bytes.begin(), bytes.end());
    }
    return records;
}

Bytes RecordAt(const std::vector<std::uint8_t>& records, std::size_t s) {
    Bytes bytes{};
    std::copy_n(records.begin() + static_cast<std::ptrdiff_t>(9 * s), 9, bytes.begin());
    return bytes;
}

std::optional<int> ParOf(const Bytes& board, const std::vector<std::uint8_t>& records) {
    return Par::Of(std::span<const std::uint8_t, 9>(board), records);
}

// The tile of byte `code` turned by the model's own tile: a tap (RotateRight), or the step
// a tap undoes (RotateLeft).
std::uint8_t Turned(std::uint8_t code, void (Tile::*turn)()) {
    Tile tile(static_cast<TileType>(code >> 2), static_cast<TileRotation>(code & 3));
    (tile.*turn)();
    return static_cast<std::uint8_t>(static_cast<int>(tile.Type) * 4 +
                                     static_cast<int>(tile.Rotation));
}

std::uint8_t TurnedRight(std::uint8_t code) {
    return Turned(code, &Tile::RotateRight);
}

std::uint8_t TurnedLeft(std::uint8_t code) {
    return Turned(code, &Tile::RotateLeft);
}

std::uint64_t Key(const Bytes& board) {
    std::uint64_t key = 0;
    for (const std::uint8_t code : board)
        key = key * 32 + code;
    return key;
}

// Every board one move from `board` (a tap on each tile that turns, a swap of each pair), or
// with `turn` = TurnedLeft every board one move before it.
std::vector<Bytes> OneMoveFrom(const Bytes& board,
                               std::uint8_t (*turn)(std::uint8_t) = TurnedRight) {
    std::vector<Bytes> next;
    for (std::size_t k = 0; k < 9; ++k) {
        Bytes turned = board;
        turned[k] = turn(board[k]);
        if (turned != board)
            next.push_back(turned);
        for (std::size_t j = k + 1; j < 9; ++j) {
            Bytes swapped = board;
            std::swap(swapped[k], swapped[j]);
            next.push_back(swapped);
        }
    }
    return next;
}

// The fewest moves from `board` to a record, searched breadth first up to `most` moves; none
// past that.
std::optional<int> BreadthFirst(const Bytes& board, const std::vector<std::uint8_t>& records,
                                int most) {
    std::unordered_set<std::uint64_t> solutions;
    for (std::size_t s = 0; s < records.size() / 9; ++s)
        solutions.insert(Key(RecordAt(records, s)));
    std::unordered_set<std::uint64_t> seen{Key(board)};
    std::vector<Bytes> layer{board};
    for (int moves = 0; moves <= most; ++moves) {
        std::vector<Bytes> nextLayer;
        for (const Bytes& b : layer) {
            if (solutions.contains(Key(b)))
                return moves;
            if (moves == most)
                continue;
            for (const Bytes& n : OneMoveFrom(b)) {
                if (seen.insert(Key(n)).second)
                    nextLayer.push_back(n);
            }
        }
        layer = std::move(nextLayer);
    }
    return std::nullopt;
}

// The fewest moves over every permutation of the cells that puts each tile on a cell of its
// type: the swaps of placing the tiles one cell at a time, and for each tile the taps that
// turn it into the rotation its cell wants.
std::optional<int> EveryPermutation(const Bytes& board, const std::vector<std::uint8_t>& records) {
    std::optional<int> best;
    for (std::size_t s = 0; s < records.size() / 9; ++s) {
        const Bytes record = RecordAt(records, s);
        std::array<int, 9> to{};
        std::iota(to.begin(), to.end(), 0);
        do {
            int taps = 0;
            bool fits = true;
            for (std::size_t k = 0; k < 9 && fits; ++k) {
                std::uint8_t code = board[k];
                const std::uint8_t wanted = record[static_cast<std::size_t>(to[k])];
                int n = 0;
                for (; n < 4 && code != wanted; ++n)
                    code = TurnedRight(code);
                fits = code == wanted;
                taps += n;
            }
            if (!fits)
                continue;
            // Swap each cell's tile straight to where it belongs until every tile is home.
            std::array<int, 9> where = to;
            int swaps = 0;
            for (std::size_t k = 0; k < 9; ++k) {
                while (where[k] != static_cast<int>(k)) {
                    std::swap(where[k], where[static_cast<std::size_t>(where[k])]);
                    ++swaps;
                }
            }
            if (!best || taps + swaps < *best)
                best = taps + swaps;
        } while (std::next_permutation(to.begin(), to.end()));
    }
    return best;
}

// A board dealt at random from the tile set.
Bytes Dealt(std::mt19937& random) {
    Board::SeedRandom(static_cast<std::uint32_t>(random()));
    const Board board;
    return BoardSerializer::ToBytes(board.Tiles);
}

// A board from which `moves` moves lead to a random record, so its par is at most that.
Bytes Scrambled(const std::vector<std::uint8_t>& records, int moves, std::mt19937& random) {
    Bytes board = RecordAt(records, random() % (records.size() / 9));
    for (int m = 0; m < moves; ++m) {
        const std::vector<Bytes> next = OneMoveFrom(board, TurnedLeft);
        board = next[random() % next.size()];
    }
    return board;
}

// Index 24 and 46 have one solution each, 47 four, 29 five, 39 thirteen, 20 eighteen; 0 and
// 26 tens of thousands.
TEST(Par, MatchesEveryPermutationOnDealtBoards) {
    struct Case {
        int level;
        int boards;
    };
    const Case cases[] = {
        {24, test::SweepCount(40, 3)}, {46, test::SweepCount(40, 3)}, {47, test::SweepCount(10, 1)},
        {29, test::SweepCount(10, 1)}, {20, test::SweepCount(4, 0)},  {39, test::SweepCount(4, 0)},
    };
    std::mt19937 random(20);
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> records = RecordsOf(c.level);
        for (int b = 0; b < c.boards; ++b) {
            const Bytes board = Dealt(random);
            EXPECT_EQ(ParOf(board, records), EveryPermutation(board, records))
                << "level index " << c.level << ", board " << b;
        }
    }
}

TEST(Par, MatchesABreadthFirstSearchNearSolutions) {
    struct Case {
        int level;
        int moves;
        int boards;
    };
    const Case cases[] = {
        {0, 3, test::SweepCount(30, 3)}, {0, 4, test::SweepCount(8, 1)},
        {26, 4, test::SweepCount(8, 1)}, {24, 4, test::SweepCount(8, 1)},
        {20, 4, test::SweepCount(8, 1)}, {46, 2, test::SweepCount(30, 3)},
    };
    std::mt19937 random(4);
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> records = RecordsOf(c.level);
        for (int b = 0; b < c.boards; ++b) {
            const Bytes board = Scrambled(records, c.moves, random);
            EXPECT_EQ(ParOf(board, records), BreadthFirst(board, records, c.moves))
                << "level index " << c.level << ", " << c.moves << " moves, board " << b;
        }
    }
}

TEST(Par, CountsOneTapOrOneSwapAsOneMove) {
    // The one solution of index 24, and boards a move or two from it.
    const std::vector<std::uint8_t> records = RecordsOf(24);
    ASSERT_EQ(records.size(), 9u);
    const Bytes solution = RecordAt(records, 0);
    const auto cellOf = [&](TileType type) {
        for (std::size_t k = 0; k < 9; ++k) {
            if (solution[k] >> 2 == static_cast<int>(type))
                return k;
        }
        throw std::logic_error("no such tile");
    };
    struct Case {
        const char* what;
        Bytes board;
        int par;
    };
    std::vector<Case> cases;
    cases.push_back({"the solution", solution, 0});
    for (const TileType type : {TileType::Turn, TileType::Pass, TileType::Fork}) {
        Bytes board = solution;
        board[cellOf(type)] = TurnedLeft(board[cellOf(type)]);
        cases.push_back({"a tile one tap short", board, 1});
    }
    Bytes swapped = solution;
    std::swap(swapped[cellOf(TileType::Crossing)], swapped[cellOf(TileType::Bridge)]);
    cases.push_back({"a crossing and a bridge swapped", swapped, 1});
    Bytes cycled = solution;
    const std::size_t c = cellOf(TileType::Crossing);
    const std::size_t b = cellOf(TileType::Bridge);
    const std::size_t f = cellOf(TileType::Fork);
    std::tie(cycled[c], cycled[b], cycled[f]) =
        std::make_tuple(solution[b], solution[f], solution[c]);
    cases.push_back({"three tiles moved round", cycled, 2});
    for (const Case& k : cases) {
        EXPECT_EQ(ParOf(k.board, records), k.par) << k.what;
        EXPECT_EQ(BreadthFirst(k.board, records, 3), k.par) << k.what;
    }
}

TEST(Par, ASolvedBoardOfAnySolutionIsZero) {
    for (const int level : {0, 20, 37, 47}) {
        const std::vector<std::uint8_t> records = RecordsOf(level);
        const std::size_t count = records.size() / 9;
        for (const std::size_t s : {std::size_t{0}, count / 2, count - 1})
            EXPECT_EQ(ParOf(RecordAt(records, s), records), 0) << level << ", record " << s;
    }
}

TEST(Par, TakesABoardAsTilesAndRefusesWhatIsNoBoard) {
    const std::vector<std::uint8_t> records = RecordsOf(24);
    const Bytes solution = RecordAt(records, 0);
    const TileGrid grid = BoardSerializer::FromBytes(solution);
    EXPECT_EQ(Par::Of(grid, records), 0);

    Bytes fourTurns = solution;
    for (std::uint8_t& code : fourTurns)
        if (code >> 2 == static_cast<int>(TileType::Pass)) {
            code = 0;
            break;
        }
    Bytes passAt180 = solution;
    for (std::uint8_t& code : passAt180)
        if (code >> 2 == static_cast<int>(TileType::Pass)) {
            code = 4 + 2;
            break;
        }
    for (const Bytes& bad : {fourTurns, passAt180}) {
        EXPECT_THROW(ParOf(bad, records), std::invalid_argument);
        EXPECT_THROW(Par::Of(BoardSerializer::FromBytes(bad), records), std::invalid_argument);
    }
    TileGrid holed = grid;
    holed[1][1] = nullptr;
    EXPECT_THROW(Par::Of(holed, records), std::invalid_argument);
    std::vector<std::uint8_t> cut = records;
    cut.pop_back();
    EXPECT_THROW(ParOf(solution, cut), std::invalid_argument);
}

TEST(Par, PassesOverRecordsThatAreNoBoardsAndAnswersNoneWithoutAny) {
    const std::vector<std::uint8_t> records = RecordsOf(24);
    const Bytes solution = RecordAt(records, 0);
    Bytes nineBridges{};
    nineBridges.fill(16);
    Bytes oddByte = solution;
    oddByte[0] = 200;
    std::vector<std::uint8_t> damaged;
    for (const Bytes& bad : {nineBridges, oddByte})
        damaged.insert(damaged.end(), bad.begin(), bad.end());
    EXPECT_EQ(ParOf(solution, damaged), std::nullopt);
    EXPECT_EQ(ParOf(solution, {}), std::nullopt);
    damaged.insert(damaged.end(), records.begin(), records.end());
    EXPECT_EQ(ParOf(solution, damaged), 0);
}

}  // namespace
}  // namespace nt
