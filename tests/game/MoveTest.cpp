// Moves as values against a real board: what applying one raises, inverses, and the record
// of moves replayed and undone.
#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GamePreferences.h"
#include "game/Move.h"
#include "game/MoveRecord.h"

namespace nt {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of Move. A swap prints both cells, as "Swap(0,0 2,2)", and a turn only its own, as
// "RotateRight(0,1)".
void PrintTo(const Move& move, std::ostream* out) {
    // Indexed by the numeric value of move.kind, so the names must stand in the order of the
    // enumerators of Move::Kind.
    static constexpr const char* kinds[] = {"Swap", "RotateRight", "RotateLeft"};
    *out << kinds[static_cast<int>(move.kind)] << "(" << move.cell.row << "," << move.cell.column
         << (move.kind == Move::Kind::Swap
                 ? " " + std::to_string(move.other.row) + "," + std::to_string(move.other.column)
                 : std::string())
         << ")";
}

namespace test {
namespace {

// From the bottom row: Pass0 Turn0 Crossing, Turn90 Fork0 Bridge, Turn180 Fork90 Pass90.
constexpr const char* PlainTiles =
    "Pass,Angle0|Turn,Angle0|Crossing,Angle0|Turn,Angle90|Fork,Angle0|Bridge,Angle0|"
    "Turn,Angle180|Fork,Angle90|Pass,Angle90";

// Which tile stands in each cell, and at which rotation.
struct Snapshot {
    // Borrowed pointers, compared by address: when two tiles of the same type and rotation trade
    // cells, the snapshots still differ.
    std::array<const Tile*, 9> tiles{};
    std::array<TileRotation, 9> rotations{};

    explicit Snapshot(const Board& board) {
        for (std::size_t k = 0; k < 9; ++k) {
            // k counts the cells row by row, so k = 5 is row 1, column 2.
            tiles[k] = board.Tiles[k / 3][k % 3].get();
            rotations[k] = tiles[k]->Rotation;
        }
    }
    bool operator==(const Snapshot&) const = default;
};

// Every move of a board: the 36 swaps of two cells and both turns of each cell.
std::vector<Move> AllMoves() {
    std::vector<Move> moves;
    for (int a = 0; a < 9; ++a) {
        moves.push_back(Move::RotateRight({a / 3, a % 3}));
        moves.push_back(Move::RotateLeft({a / 3, a % 3}));
        // Starting at a + 1 names each pair once and never a cell with itself: 8 + 7 + ... + 1 =
        // 36 swaps, which with the 18 turns makes 54 moves.
        for (int b = a + 1; b < 9; ++b)
            moves.push_back(Move::Swap({a / 3, a % 3}, {b / 3, b % 3}));
    }
    return moves;
}

class BoardUnderMoves : public ::testing::Test {
  protected:
    // The listeners join after the board is built, so the counters hold only what the test body
    // causes.
    BoardUnderMoves() {
        board.OnTilePositionChange.Add([this](Tile&) { ++positions; });
        board.OnTileRotationChange.Add([this](Tile&) { ++rotations; });
        board.OnBoardChange.Add([this] { ++changes; });
    }

    Board board{*GamePreferences::Deserialize(PlainTiles)};
    int positions = 0;
    int rotations = 0;
    int changes = 0;
};

struct ApplyCase {
    const char* name;
    Move move;
    int positions;
    int rotations;
    int changes;
    // The tiles of the two cells of the move afterwards, as Tile::ToString writes them.
    std::string atCell;
    // For a turn this equals atCell, because the other cell of such a move is the turned cell
    // itself.
    std::string atOther;
};

class ApplyMoveTest : public BoardUnderMoves, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ApplyMoveTest, RaisesWhatTheTapOrTheDropRaisesAndKeepsTheTiles) {
    const ApplyCase& c = GetParam();
    // Tied to the one swap case, {0, 0} with {2, 2}: this tile has to turn up at [2][2] below. A
    // swap case over other cells would need both places changed.
    const Tile* const atCell = board.Tiles[0][0].get();
    const std::size_t row = static_cast<std::size_t>(c.move.cell.row);
    const std::size_t column = static_cast<std::size_t>(c.move.cell.column);
    const Tile* const turned = board.Tiles[row][column].get();

    ApplyMove(board, c.move);

    // A swap raises one position change for each of its two tiles but a single board change. A
    // turn that leaves the tile as it was raises nothing at all.
    EXPECT_EQ(positions, c.positions);
    EXPECT_EQ(rotations, c.rotations);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(board.Tiles[row][column]->ToString(), c.atCell);
    EXPECT_EQ(board
                  .Tiles[static_cast<std::size_t>(c.move.other.row)]
                        [static_cast<std::size_t>(c.move.other.column)]
                  ->ToString(),
              c.atOther);
    // Equal text could also come from new tiles or from copied types and rotations, so the
    // addresses are compared too.
    if (c.move.kind == Move::Kind::Swap)
        EXPECT_EQ(board.Tiles[2][2].get(), atCell);
    else
        EXPECT_EQ(board.Tiles[row][column].get(), turned);
}

// A right turn takes Angle0 to Angle270 and a left turn takes it to Angle90. Bridge and Crossing
// stay at Angle0, so their cases expect no event.
INSTANTIATE_TEST_SUITE_P(
    Moves, ApplyMoveTest,
    ::testing::Values(ApplyCase{"Swap", Move::Swap({0, 0}, {2, 2}), 2, 0, 1, "[Pass Angle90]",
                                "[Pass Angle0]"},
                      ApplyCase{"TurnRight", Move::RotateRight({0, 1}), 0, 1, 1, "[Turn Angle270]",
                                "[Turn Angle270]"},
                      ApplyCase{"TurnLeft", Move::RotateLeft({0, 1}), 0, 1, 1, "[Turn Angle90]",
                                "[Turn Angle90]"},
                      ApplyCase{"TurnLeftOfTwoRotations", Move::RotateLeft({0, 0}), 0, 1, 1,
                                "[Pass Angle90]", "[Pass Angle90]"},
                      ApplyCase{"TurnLeftOfABridge", Move::RotateLeft({1, 2}), 0, 0, 0,
                                "[Bridge Angle0]", "[Bridge Angle0]"},
                      ApplyCase{"TurnRightOfACrossing", Move::RotateRight({0, 2}), 0, 0, 0,
                                "[Crossing Angle0]", "[Crossing Angle0]"},
                      ApplyCase{"TurnLeftOfACrossing", Move::RotateLeft({0, 2}), 0, 0, 0,
                                "[Crossing Angle0]", "[Crossing Angle0]"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BoardUnderMoves, ACellOffTheBoardThrowsAndChangesNothing) {
    const Snapshot before(board);
    // Each cell lies one step past a different edge. The swaps try it in both places, so a bad
    // second cell must be noticed before the first tile moves.
    for (const Cell off : {Cell{-1, 0}, Cell{3, 0}, Cell{0, -1}, Cell{0, 3}}) {
        SCOPED_TRACE(::testing::Message() << off.row << "," << off.column);
        EXPECT_THROW(ApplyMove(board, Move::RotateRight(off)), std::out_of_range);
        EXPECT_THROW(ApplyMove(board, Move::RotateLeft(off)), std::out_of_range);
        EXPECT_THROW(ApplyMove(board, Move::Swap({1, 1}, off)), std::out_of_range);
        EXPECT_THROW(ApplyMove(board, Move::Swap(off, {1, 1})), std::out_of_range);
    }
    EXPECT_EQ(Snapshot(board), before);
    // The counters only go up, so a sum of zero means that each of them is zero.
    EXPECT_EQ(positions + rotations + changes, 0);
}

struct RearrangeCase {
    const char* name;
    std::string target;
    int positions;
    int rotations;
    int changes;
};

void PrintTo(const RearrangeCase& c, std::ostream* out) {
    *out << c.name;
}

class RearrangeTest : public BoardUnderMoves,
                      public ::testing::WithParamInterface<RearrangeCase> {};

// The board ends up showing the target with the same nine tiles, a tile already of the right
// type stays in its cell, and listeners hear of it once, with the board already settled.
TEST_P(RearrangeTest, BringsBackAnArrangementInOneBoardChange) {
    const RearrangeCase& c = GetParam();
    // The addresses before the call. Finding each tile of the result among them shows that
    // Rearrange moved and turned the old tiles and created none.
    std::set<const Tile*> tiles;
    for (const auto& row : board.Tiles) {
        for (const auto& tile : row)
            tiles.insert(tile.get());
    }
    // The only Crossing on the board. If the target wants a Crossing in this cell, it must be this
    // tile, left in place.
    const Tile* const crossing = board.Tiles[0][2].get();
    std::string seenAtChange;
    // Serializes the board during the event, so a change raised halfway through the rearranging
    // would show a text other than the target. The lambda refers to a local, so it is good only
    // while this test body runs.
    board.OnBoardChange.Add(
        [this, &seenAtChange] { seenAtChange = GamePreferences::Serialize(board.Tiles); });

    Rearrange(board, c.target);

    EXPECT_EQ(GamePreferences::Serialize(board.Tiles), c.target);
    EXPECT_EQ(positions, c.positions);
    EXPECT_EQ(rotations, c.rotations);
    EXPECT_EQ(changes, c.changes);
    // Without a board change the listener never ran and seenAtChange says nothing.
    if (c.changes == 1) {
        EXPECT_EQ(seenAtChange, c.target);
    }
    for (const auto& row : board.Tiles) {
        for (const auto& tile : row)
            EXPECT_EQ(tiles.count(tile.get()), 1u);
    }
    if (board.Tiles[0][2]->Type == TileType::Crossing) {
        EXPECT_EQ(board.Tiles[0][2].get(), crossing);
    }
}

// OnlyTurns alters the first and last cell, hence two rotations and no position. In
// EverythingElsewhere no cell keeps its type, so all nine tiles move. Its three rotations fit a
// Turn going from Angle180 to Angle270 and both Forks turning, one from Angle0 to Angle270, the
// other from Angle90 to Angle0.
INSTANTIATE_TEST_SUITE_P(
    Targets, RearrangeTest,
    ::testing::Values(
        RearrangeCase{"TheBoardItself", PlainTiles, 0, 0, 0},
        // The two passes keep their cells and trade rotations.
        RearrangeCase{"OnlyTurns",
                      "Pass,Angle90|Turn,Angle0|Crossing,Angle0|Turn,Angle90|Fork,Angle0|"
                      "Bridge,Angle0|Turn,Angle180|Fork,Angle90|Pass,Angle0",
                      0, 2, 1},
        RearrangeCase{"TwoCellsTraded",
                      "Bridge,Angle0|Turn,Angle0|Crossing,Angle0|Turn,Angle90|Fork,Angle0|"
                      "Pass,Angle0|Turn,Angle180|Fork,Angle90|Pass,Angle90",
                      2, 0, 1},
        RearrangeCase{"EverythingElsewhere",
                      "Fork,Angle270|Bridge,Angle0|Turn,Angle90|Pass,Angle0|Crossing,Angle0|"
                      "Turn,Angle0|Fork,Angle0|Pass,Angle90|Turn,Angle270",
                      9, 3, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// A target such as "Turn,Angle0" names one tile where the board has nine. Rearrange has to reject
// it before it touches a tile, or the snapshot and counters would show a half-done change.
TEST_F(BoardUnderMoves, RearrangingToWhatIsNoArrangementOfTheTilesChangesNothing) {
    const Snapshot before(board);
    for (const char* target : {"", "Turn,Angle0", "Crossing,Angle90|Turn,Angle0"}) {
        SCOPED_TRACE(target);
        EXPECT_THROW(Rearrange(board, target), std::invalid_argument);
    }
    EXPECT_EQ(Snapshot(board), before);
    EXPECT_EQ(positions + rotations + changes, 0);
}

TEST(MoveInverseTest, EveryMoveFollowedByItsInverseLeavesEveryTileWhereItWas) {
    // Printed so that a failing run can be repeated by putting the number here in place of the
    // random one.
    const unsigned seed = std::random_device{}();
    std::cout << "seed " << seed << "\n";
    Board::SeedRandom(seed);
    for (int round = 0; round < 20; ++round) {
        Board board;
        for (const Move& move : AllMoves()) {
            SCOPED_TRACE(::testing::PrintToString(move));
            EXPECT_EQ(move.Inverse().Inverse(), move);
            // Taken anew for each move, so one failing pair doesn't make the following ones fail.
            // The board isn't reset between moves, since each pair should restore it.
            const Snapshot before(board);
            ApplyMove(board, move);
            ApplyMove(board, move.Inverse());
            EXPECT_EQ(Snapshot(board), before);
        }
    }
}

// A board whose record follows it, as the level flow keeps one.
class RecordedBoard : public ::testing::Test {
  protected:
    RecordedBoard() {
        // The record needs its starting arrangement before the first change reaches Observe, so
        // Restart comes before the listener is added.
        record.Restart(board);
        board.OnBoardChange.Add([this] { record.Observe(board); });
    }

    Board board{*GamePreferences::Deserialize(PlainTiles)};
    MoveRecord record;
};

TEST_F(RecordedBoard, ReplayingTheRecordRebuildsTheBoardAndUndoingItRestoresTheStart) {
    const unsigned seed = std::random_device{}();
    std::cout << "seed " << seed << "\n";
    std::mt19937 random(seed);
    const std::vector<Move> all = AllMoves();
    // Counts the moves that altered the board. Turning a Bridge or a Crossing alters nothing and
    // must leave no entry in the record.
    std::size_t changing = 0;
    for (int i = 0; i < 300; ++i) {
        const Move& move = all[random() % all.size()];
        const Snapshot before(board);
        // Half the moves reach the board as the view makes them, on the tiles themselves.
        if (random() % 2 == 0 && move.kind != Move::Kind::RotateLeft) {
            // Left turns never come this way: the condition sends them to ApplyMove, and only
            // swaps and right turns are made on the tiles. The record has to recognise these from
            // the board alone.
            Tile& tile = *board.Tiles[static_cast<std::size_t>(move.cell.row)]
                                     [static_cast<std::size_t>(move.cell.column)];
            if (move.kind == Move::Kind::Swap)
                board.Swap(tile, *board.Tiles[static_cast<std::size_t>(move.other.row)]
                                             [static_cast<std::size_t>(move.other.column)]);
            else
                board.RotateRight(tile);
        } else {
            ApplyMove(board, move);
        }
        if (!(Snapshot(board) == before))
            ++changing;
    }
    // The start is still the first arrangement, so none of the 300 steps made the record begin
    // again. The replay and the undoing below depend on that, hence the assertion that stops the
    // test.
    ASSERT_EQ(record.Start(), PlainTiles);
    ASSERT_EQ(record.Moves().size(), changing);

    Board replayed(*GamePreferences::Deserialize(record.Start()));
    ReplayMoves(replayed, record.Moves());
    // Compared as text, because the replayed board has tiles of its own and their addresses
    // differ.
    EXPECT_EQ(GamePreferences::Serialize(replayed.Tiles), GamePreferences::Serialize(board.Tiles));

    // A copy, because each inverse applied below changes the board, and the listener then has the
    // record observe it while the loop is still running.
    const std::vector<Move> done = record.Moves();
    // Last move first: after A then B, the start comes back only through the inverse of B and then
    // that of A.
    for (auto move = done.rbegin(); move != done.rend(); ++move)
        ApplyMove(board, move->Inverse());
    EXPECT_EQ(GamePreferences::Serialize(board.Tiles), PlainTiles);
}

struct RestartCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it can't capture anything.
    void (*change)(Board&);
    // Moves in the record afterwards: the one made before, or none after a restart.
    std::size_t moves;
};

class MoveRecordRestartTest : public RecordedBoard,
                              public ::testing::WithParamInterface<RestartCase> {};

TEST_P(MoveRecordRestartTest, AChangeThatIsNoSingleMoveStartsTheRecordAgain) {
    // Gives the record one entry to lose, which tells a restart (0 moves) from a change that is
    // ignored (1 move).
    ApplyMove(board, Move::Swap({0, 0}, {1, 1}));
    ASSERT_EQ(record.Moves().size(), 1u);

    GetParam().change(board);

    EXPECT_EQ(record.Moves().size(), GetParam().moves);
    // After a restart the record begins at the board as it now stands; otherwise it still begins
    // at the arrangement from before the swap.
    if (GetParam().moves == 0)
        EXPECT_EQ(record.Start(), GamePreferences::Serialize(board.Tiles));
    else
        EXPECT_EQ(record.Start(), PlainTiles);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MoveRecordRestartTest,
    ::testing::Values(RestartCase{"Shuffle", [](Board& b) { b.Shuffle(); }, 0},
                      RestartCase{"TilesSwappedUnseenThenATap",
                                  [](Board& b) {
                                      // The record isn't told of this swap. It first sees it
                                      // together with the turn on the next line, and two moves at
                                      // once can't be written as one.
                                      b.SwapSilently(*b.Tiles[2][0], *b.Tiles[2][1]);
                                      b.RotateRight(*b.Tiles[0][1]);
                                  },
                                  0},
                      RestartCase{"ATileTurnedUnseenBackToWhereItWas",
                                  [](Board& b) {
                                      // Turned on the tile itself, past the board: Angle0 becomes
                                      // Angle90, and the right turn that follows brings back
                                      // Angle0. The board then announces a change, but the record
                                      // finds no difference and keeps its one move.
                                      b.Tiles[0][1]->RotateLeft();
                                      b.RotateRight(*b.Tiles[0][1]);
                                  },
                                  1},
                      RestartCase{"ATileSwappedWithItself",
                                  [](Board& b) { b.Swap(*b.Tiles[1][0], *b.Tiles[1][0]); }, 1}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace test
}  // namespace nt
