// Thousands of random gestures on the real game's scene, with the board, the drawn tiles and
// the saved arrangement checked against each other after every one.

#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <set>

#include "tests/soak/NullGame.h"
#include "tests/support/Sweep.h"

namespace nt::test {
namespace {

constexpr int LevelCount = 48;

// The seed from NT_SOAK_SEED when given (to replay a failure), else a fresh one.
std::uint32_t SoakSeed() {
    if (const char* text = std::getenv("NT_SOAK_SEED"))
        return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    return std::random_device{}();
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

class Soak : public testing::Test {
  protected:
    Soak() {
        std::cout << "soak seed " << seed << " (replay with NT_SOAK_SEED=" << seed << ")\n";
        for (std::size_t level = 0; level < LevelCount; ++level) {
            solutionRecords[level] = ReadSolutions(static_cast<int>(level) + 1);
            for (const Arrangement& solution : solutionRecords[level])
                solutions[level].insert(FormatTiles(solution));
        }
    }

    // Starts the game with `stored` preferences.
    void Start(NullGameOptions options = {}) {
        options.seed = seed;
        game = std::make_unique<NullGame>(options);
        game->Settle();
    }

    Vector2 Cell(int cell) const {
        return centres[static_cast<std::size_t>(cell / 3)][static_cast<std::size_t>(cell % 3)];
    }
    int Level() const { return game->store.GetInt("currentLevel", 0); }
    // The way being played ("levels", "daily", "endless" or "shared"): the level grid's entries
    // lead from the numbered levels to the generated ones, each saved under keys of its own.
    std::string Way() const { return game->store.GetString("mode").value_or("levels"); }
    std::string TilesKeyOfWay() const {
        const std::string way = Way();
        return way == "levels" ? "tiles" : way + "Tiles";
    }
    bool Solved(const Arrangement& tiles) const {
        return solutions[static_cast<std::size_t>(Level())].count(FormatTiles(tiles)) != 0;
    }

    // Everything that must hold whenever no gesture and no animation is under way.
    void CheckInvariants(const std::string& step) {
        SCOPED_TRACE(step);
        const int level = Level();
        ASSERT_GE(level, 0);
        ASSERT_LT(level, LevelCount);
        const std::vector<DrawnTile> drawn = game->Tiles();
        ASSERT_EQ(drawn.size(), 9u);
        Arrangement shown{};
        std::set<int> cells;
        for (const DrawnTile& tile : drawn) {
            const std::optional<int> cell = CellAt(centres, tile.center, 0.5f);
            ASSERT_TRUE(cell) << "a tile stands off its cell at " << tile.center.x << ", "
                              << tile.center.y;
            ASSERT_TRUE(cells.insert(*cell).second) << "two tiles in cell " << *cell;
            const float quarters = tile.degrees / 90.0f;
            ASSERT_NEAR(quarters, std::round(quarters), 0.001f) << "cell " << *cell;
            shown[static_cast<std::size_t>(*cell)] = {tile.type,
                                                      static_cast<int>(std::round(quarters)) % 4};
            ASSERT_EQ(tile.side, drawn.front().side);
        }
        const std::optional<std::string> text = game->store.GetString(TilesKeyOfWay());
        if (!text || text->empty())
            return;  // nothing changed the random start-up board yet
        const std::optional<Arrangement> saved = ParseTiles(*text);
        ASSERT_TRUE(saved) << *text;
        ASSERT_EQ(TileSetProblem(*saved), "") << *text;
        ASSERT_EQ(FormatTiles(shown), *text) << "the drawn board is not the saved one";
        // The solutions at hand are the numbered levels'.
        if (Way() != "levels")
            return;
        // A won level closes the gaps between the tiles; any other board keeps them.
        const float pitch = Cell(1).x - Cell(0).x;
        if (Solved(*saved)) {
            ASSERT_NEAR(drawn.front().side, pitch, 0.01f) << "solved but not closed up";
        } else {
            ASSERT_LT(drawn.front().side, pitch - 1.0f) << "closed up but not solved";
        }
    }

    // Swaps and taps towards the nearest solution of the current level, checking as it goes.
    void Solve(const std::string& step) {
        const std::optional<Arrangement> saved = game->SavedTiles();
        if (!saved || Way() != "levels")
            return;
        Arrangement board = *saved;
        const auto& all = solutionRecords[static_cast<std::size_t>(Level())];
        const Arrangement* target = &all.front();
        for (const Arrangement& solution : all) {
            if (Difference(solution, board) < Difference(*target, board))
                target = &solution;
        }
        for (std::size_t cell = 0; cell < 9; ++cell) {
            if (board[cell].type == (*target)[cell].type)
                continue;
            for (std::size_t other = cell + 1; other < 9; ++other) {
                if (board[other].type == (*target)[cell].type &&
                    board[other].type != (*target)[other].type) {
                    game->Drag(Cell(static_cast<int>(other)), Cell(static_cast<int>(cell)));
                    std::swap(board[cell], board[other]);
                    CheckInvariants(step + ", solving by a swap");
                    break;
                }
            }
        }
        for (std::size_t cell = 0; cell < 9; ++cell) {
            const int taps =
                TapsBetween(board[cell].type, board[cell].rotation, (*target)[cell].rotation);
            for (int tap = 0; tap < taps; ++tap) {
                game->Tap(Cell(static_cast<int>(cell)));
                CheckInvariants(step + ", solving by a tap");
            }
        }
    }

    // Taps the picture when it is drawn; false when it is not offered.
    bool TapPicture(const char* path) {
        const std::optional<Vector2> at = game->Picture(path);
        if (at)
            game->Tap(*at);
        return at.has_value();
    }

    const std::uint32_t seed = SoakSeed();
    std::mt19937 random{seed};
    std::array<std::set<std::string>, LevelCount> solutions;
    std::array<std::vector<Arrangement>, LevelCount> solutionRecords;
    const std::array<std::array<Vector2, 3>, 3> centres = CellCentres({720.0f, 1280.0f});
    std::unique_ptr<NullGame> game;
};

TEST_F(Soak, EveryLevelSolvedInTurnUnlocksTheNextAndTheRingCloses) {
    Start();
    for (int level = 0; level < LevelCount; ++level) {
        const std::string step = "level index " + std::to_string(level);
        ASSERT_EQ(Level(), level) << step;
        // The first move of a fresh game: a swap, so the random board gets saved.
        if (!game->SavedTiles())
            game->Drag(Cell(0), Cell(8));
        Solve(step);
        CheckInvariants(step + " solved");
        ASSERT_TRUE(Solved(*game->SavedTiles())) << step;
        EXPECT_EQ(game->store.GetInt("lastUnlockedLevel", 0), std::min(level + 1, LevelCount - 1));
        ASSERT_TRUE(TapPicture("art/button_next.png")) << step << ": no next button";
        CheckInvariants(step + " left");
    }
    EXPECT_EQ(Level(), 0) << "from the last level the ring leads back to the first";
    EXPECT_TRUE(game->Picture("art/button_previous.png")) << "all unlocked: the ring goes back";
}

TEST_F(Soak, ThousandsOfRandomGesturesKeepBoardViewAndSaveInStep) {
    // Under the sanitizers 500 steps follow the measure instead of 3000.
    constexpr int Steps = SweepCount(4000, 1500);
    constexpr int MeasureAt = 1000;
    std::size_t heapAtMeasure = 0;
    std::uniform_int_distribution<int> anyCell(0, 8);
    std::uniform_int_distribution<int> percent(0, 99);
    // Every level unlocked, and each visited once, so that the solutions the hint keeps are
    // all loaded before the heap is first measured.
    NullGameOptions options;
    options.stored = {{"lastUnlockedLevel", LevelCount - 1}};
    const std::size_t heapBeforeGame = HeapInUse();
    Start(options);
    for (int level = 0; level < LevelCount; ++level)
        ASSERT_TRUE(TapPicture("art/button_next.png"));
    ASSERT_EQ(Level(), 0);
    std::cout << "heap of the game after visiting every level: "
              << (HeapInUse() - heapBeforeGame) / 1024 << " KiB\n";
    int swaps = 0, taps = 0, levelMoves = 0, solves = 0, hints = 0, strays = 0;
    for (int step = 1; step <= Steps; ++step) {
        const int roll = percent(random);
        const std::string name = "step " + std::to_string(step) + " (seed " + std::to_string(seed) +
                                 ", roll " + std::to_string(roll) + ")";
        if (roll < 38) {
            const int from = anyCell(random);
            const int to = (from + 1 + anyCell(random) % 8) % 9;
            game->Drag(Cell(from), Cell(to));
            ++swaps;
        } else if (roll < 70) {
            game->Tap(Cell(anyCell(random)));
            ++taps;
        } else if (roll < 78) {
            levelMoves += TapPicture("art/button_next.png") ? 1 : 0;
        } else if (roll < 86) {
            levelMoves += TapPicture("art/button_previous.png") ? 1 : 0;
        } else if (roll < 91) {
            Solve(name);
            ++solves;
        } else if (roll < 95) {
            hints += TapPicture("art/hint.png") ? 1 : 0;
        } else {
            // A drag that ends off the board, and a tap on the empty canvas: nothing moves.
            game->Drag(Cell(anyCell(random)), {360.0f, 1270.0f});
            game->Tap({700.0f, 20.0f});
            ++strays;
        }
        CheckInvariants(name);
        if (HasFatalFailure())
            return;
        if (step == MeasureAt)
            heapAtMeasure = HeapInUse();
    }
    const std::size_t heapAtEnd = HeapInUse();
    std::cout << "swaps " << swaps << ", taps " << taps << ", level moves " << levelMoves
              << ", solves " << solves << ", hints " << hints << ", strays " << strays
              << "; heap at step " << MeasureAt << " " << heapAtMeasure << " B, at the end "
              << heapAtEnd << " B\n";
    EXPECT_GT(levelMoves, 0);
    EXPECT_LE(heapAtEnd, heapAtMeasure + 64 * 1024) << "the heap grew during play";
}

TEST_F(Soak, RandomKeysControllerAndPointerTogetherKeepBoardViewAndSaveInStep) {
    constexpr int Steps = 1500;
    const KeyCode arrows[] = {KeyCode::Up, KeyCode::Down, KeyCode::Left, KeyCode::Right};
    const GamepadButton dpad[] = {GamepadButton::DpadUp, GamepadButton::DpadDown,
                                  GamepadButton::DpadLeft, GamepadButton::DpadRight};
    std::uniform_int_distribution<int> anyCell(0, 8);
    std::uniform_int_distribution<int> anyArrow(0, 3);
    std::uniform_int_distribution<int> percent(0, 99);
    NullGameOptions options;
    options.stored = {{"lastUnlockedLevel", 5}};
    Start(options);
    game->null.events.PadPlugged(true);
    const auto press = [this](KeyCode key, bool shift = false, bool ctrl = false) {
        game->null.events.Key(key, shift, ctrl);
        game->Settle();
    };
    const auto button = [this](GamepadButton pressed) {
        game->null.events.PadButton(pressed);
        game->Settle();
    };
    int carries = 0, turns = 0, levelKeys = 0, pointer = 0, sticks = 0, replugs = 0, undos = 0,
        grids = 0;
    for (int step = 1; step <= Steps; ++step) {
        const int roll = percent(random);
        const std::string name = "step " + std::to_string(step) + " (seed " + std::to_string(seed) +
                                 ", roll " + std::to_string(roll) + ")";
        if (roll < 25) {
            press(arrows[anyArrow(random)], percent(random) < 30);
        } else if (roll < 45) {
            // A whole carry: the cursor out, the tile up, some steps, and down again by one
            // of the three ways a carry ends.
            press(KeyCode::Right);
            roll % 2 == 0 ? press(KeyCode::P) : button(GamepadButton::X);
            for (int moves = anyArrow(random); moves >= 0; --moves)
                button(dpad[anyArrow(random)]);
            const int end = percent(random);
            end < 40   ? press(KeyCode::P)
            : end < 70 ? press(KeyCode::Space)
                       : button(GamepadButton::B);
            ++carries;
        } else if (roll < 65) {
            roll % 2 == 0 ? press(KeyCode::Enter) : button(GamepadButton::A);
            game->Wait(0.3);
            ++turns;
        } else if (roll < 73) {
            const KeyCode keys[] = {KeyCode::PageUp, KeyCode::PageDown, KeyCode::LeftBracket,
                                    KeyCode::RightBracket};
            press(keys[anyArrow(random)]);
            ++levelKeys;
        } else if (roll < 76) {
            press(KeyCode::H);
        } else if (roll < 80) {
            // Undo, redo and restart, by their keys and the controller's B.
            const int which = anyArrow(random);
            if (which == 2)
                button(GamepadButton::B);
            else
                press(which == 0 ? KeyCode::U : KeyCode::R, false, which == 3);
            ++undos;
        } else if (roll < 82) {
            // The level grid: opened, walked, and a level chosen or the grid closed.
            press(KeyCode::G);
            for (int moves = anyArrow(random); moves >= 0; --moves)
                press(arrows[anyArrow(random)]);
            roll % 2 == 0 ? press(KeyCode::Enter) : button(GamepadButton::B);
            if (game->Sprites("art/lock.png").size() > 0)
                button(GamepadButton::B);  // a locked level was not taken
            ++grids;
        } else if (roll < 88) {
            roll % 2 == 0 ? game->Tap(Cell(anyCell(random)))
                          : game->Drag(Cell(anyCell(random)), Cell(anyCell(random)));
            ++pointer;
        } else if (roll < 96) {
            game->null.events.PadStick(roll % 2 == 0 ? 0.8f : 0.1f, roll % 3 == 0 ? -0.9f : 0.2f);
            game->Wait(0.3 + 0.1 * anyArrow(random));
            game->null.events.PadStick(0.0f, 0.0f);
            game->Settle();
            ++sticks;
        } else {
            // Unplugged mid-lean, and plugged in again.
            game->null.events.PadStick(-0.9f, 0.0f);
            game->Wait(0.2);
            game->null.events.PadPlugged(false);
            game->Wait(0.5);
            game->null.events.PadPlugged(true);
            game->Settle();
            ++replugs;
        }
        CheckInvariants(name);
        if (HasFatalFailure())
            return;
    }
    std::cout << "carries " << carries << ", turns " << turns << ", level keys " << levelKeys
              << ", undos " << undos << ", grids " << grids << ", pointer gestures " << pointer
              << ", sticks " << sticks << ", replugs " << replugs << "\n";
}

}  // namespace
}  // namespace nt::test
