#pragma once
// The fixture of the end-to-end tests: a scratch data folder, a script, one run of the real
// game in a 720 × 1280 window, and the level-1 board one swap from solved.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/soak/Arrangement.h"

namespace nt::test {

// A board one swap away from a stored solution of its level.
struct NearlySolved {
    // The first record of the level's file.
    Arrangement solution;
    // The solution with the tiles of cells `first` and `second` exchanged; not a solution.
    Arrangement board;
    // Cells are numbered 3 × row + column; the two tiles' types differ.
    int first = 0;
    int second = 0;
};
// The first swap of two different tile types in the first solution of level `number` that is
// not itself a solution.
NearlySolved OneSwapFromSolving(int number);

// One move of a plan: a drag of cell `first` onto cell `second`, or a tap on `first` when
// `second` is negative.
struct PlannedMove {
    int first = 0;
    int second = -1;
};
// A way from a board to a solution: swaps that bring every tile type to its cell, then clockwise
// taps, each a board change.
struct SolvingPlan {
    // The solution aimed at: the first of the nearest ones, which is the hint's.
    Arrangement target;
    std::vector<PlannedMove> moves;
};
// The plan from `board` to the nearest of `solutions`; it ends early at an arrangement on the
// way that is already a solution, since the game locks the board there.
SolvingPlan PlanSolution(const Arrangement& board, const std::vector<Arrangement>& solutions);

// Script lines that aim at window points, one line per call: a tap is a mouse click, a touch a
// finger tap.
class Script {
  public:
    Script& Wait(double seconds);
    Script& Tap(Vector2 at);
    Script& Touch(Vector2 at);
    Script& Drag(Vector2 from, Vector2 to, double seconds = 0.3);
    // A key name with its modifiers ("ctrl+z").
    Script& Key(const std::string& name);
    // "connect", "disconnect" or a controller button ("dpleft").
    Script& Pad(const std::string& what);
    Script& Stick(float x, float y, double seconds);
    Script& Screenshot(const std::filesystem::path& file);
    Script& Quit();
    std::string Text() const { return _text.str(); }

  private:
    std::ostringstream _text;
};

// One scratch folder per test, with the data folder and the script inside.
class GameFixture : public testing::Test {
  protected:
    GameFixture() : _folder(testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    // Where the game keeps its files.
    std::filesystem::path Data() const { return _folder.Path() / "data"; }
    std::filesystem::path Prefs() const { return Data() / "preferences.json"; }
    std::filesystem::path Analytics() const { return Data() / "analytics.jsonl"; }
    std::filesystem::path Shot(const std::string& name) const { return _folder.Path() / name; }
    // Centre of the cell numbered 3 × row + column.
    static Vector2 Cell(int cell);
    // Window points across cell `cell`: 25 inside it (the first), then where it meets its
    // right and upper neighbours.
    static std::vector<Vector2> SamplesOf(int cell);
    // The cells a hint marks in `image`: most of their inside is the hint's red.
    static std::set<int> MarkedCells(const RgbaImage& image);
    // The plan's moves as script lines, each given time to finish.
    static Script& Perform(Script& script, const SolvingPlan& plan);
    // Writes the preferences file the game will start with.
    void StorePrefs(const nlohmann::json& prefs) const { WriteText(Prefs(), prefs.dump(4)); }
    // Stores the nearly solved level-1 board as the one to restore.
    NearlySolved StoreNearlySolved() const {
        const NearlySolved nearly = OneSwapFromSolving(1);
        StorePrefs({{"tiles", FormatTiles(nearly.board)}});
        return nearly;
    }
    // The saved "tiles" text, read back as an arrangement (a test failure when it is not one).
    Arrangement SavedTiles() const;
    // Where the game started over the saved preferences draws `picture`, in window points
    // (a test failure when it draws none); its wall clock reads `utc`, 1970 unless given.
    Vector2 WhereTheGameShows(const char* picture, std::int64_t utc = 0) const;

    // Runs the game with `script`; `ads` leaves out --no-ads and `help` --no-help. More
    // options go at the end.
    RunResult RunGame(const Script& script, bool ads = false,
                      const std::vector<std::string>& more = {}, bool help = false) const;

    ScratchFolder _folder;
};

// True for a shade of green: green leads red and blue by a clear share of its own value, which a
// washed-out tile (nearly grey) and the blue background never do.
bool IsGreenShade(Rgb pixel);
// True for a shade of the hint's red: red well above green and blue.
bool IsReddish(Rgb pixel);

}  // namespace nt::test
