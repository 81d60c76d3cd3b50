/*
 * Works out on a model of the board how a level gets solved, turns that into script text, and runs
 * the real game on it. PlanSolution gives swaps and taps; Perform writes them as script lines
 * aimed at the window points that Points() measures, and RunGame saves the script in the test's
 * folder and starts the game with it. The outcome is read back from the preferences by SavedTiles
 * or from a screenshot by MarkedCells. RunGame leaves the data folder as it is, so a second run in
 * one test starts from what the first one saved.
 */
#include "tests/e2e/GameFixture.h"

#include <algorithm>
#include <set>

#include "tests/soak/NullGame.h"

namespace nt::test {

NearlySolved OneSwapFromSolving(int number) {
    const std::vector<Arrangement> solutions = ReadSolutions(number);
    if (solutions.empty()) {
        throw std::runtime_error("level " + std::to_string(number) +
                                 " has no solution file under " + ResourceDir());
    }
    std::set<std::string> known;
    for (const Arrangement& solution : solutions)
        known.insert(FormatTiles(solution));
    NearlySolved nearly;
    nearly.solution = solutions.front();
    // Walks the 36 pairs in a fixed order, (0,1), (0,2) up to (7,8), so a given solution file
    // yields the same board each time.
    for (int first = 0; first < 9; ++first) {
        for (int second = first + 1; second < 9; ++second) {
            // A fresh copy for each pair, so swaps do not add up; `a` and `b` refer into it, and
            // the swap carries type and rotation together.
            Arrangement board = nearly.solution;
            auto& a = board[static_cast<std::size_t>(first)];
            auto& b = board[static_cast<std::size_t>(second)];
            // Two tiles of one type differ in rotation at most, so swapping them would leave every
            // type where it was.
            if (a.type == b.type)
                continue;
            std::swap(a, b);
            if (known.count(FormatTiles(board)) == 0) {
                nearly.board = board;
                nearly.first = first;
                nearly.second = second;
                return nearly;
            }
        }
    }
    throw std::runtime_error("every swap of level " + std::to_string(number) +
                             "'s first solution solves it");
}

SolvingPlan PlanSolution(const Arrangement& board, const std::vector<Arrangement>& solutions) {
    if (solutions.empty())
        throw std::runtime_error("no solution to plan for");
    SolvingPlan plan;
    plan.target = solutions.front();
    for (const Arrangement& solution : solutions) {
        if (Difference(solution, board) < Difference(plan.target, board))
            plan.target = solution;
    }
    std::set<std::string> known;
    for (const Arrangement& solution : solutions)
        known.insert(FormatTiles(solution));
    Arrangement now = board;
    // A board that is already a solution gives an empty plan.
    bool solved = known.count(FormatTiles(now)) > 0;
    // Records a move and plays it on `now`, so later moves are worked out from the board the
    // earlier ones leave. Once a stored solution is reached, the loops below still run to their
    // end, but their moves are dropped.
    const auto add = [&](PlannedMove move) {
        if (solved)
            return;
        plan.moves.push_back(move);
        if (move.second < 0) {
            // A clockwise tap: a quarter turn back; a type of two rotations (one tap from 0 to
            // 1) goes from either to the other.
            CellTile& tile = now[static_cast<std::size_t>(move.first)];
            // A tile of four rotations goes 0, 3, 2, 1 and so needs three taps from 0 to 1; a
            // count of one therefore tells the types of two rotations.
            const bool twoRotations = TapsBetween(tile.type, 0, 1) == 1;
            tile.rotation = twoRotations ? 1 - tile.rotation : (tile.rotation + 3) % 4;
        } else {
            std::swap(now[static_cast<std::size_t>(move.first)],
                      now[static_cast<std::size_t>(move.second)]);
        }
        solved = known.count(FormatTiles(now)) > 0;
    };
    const auto type = [](const Arrangement& tiles, int cell) {
        return tiles[static_cast<std::size_t>(cell)].type;
    };
    // Cells before `cell` already hold their wanted type, so only later ones are searched. This
    // needs the board and the target to hold the same number of each type; otherwise `from` could
    // stay -1.
    for (int cell = 0; cell < 9; ++cell) {
        if (type(now, cell) == type(plan.target, cell))
            continue;
        // A tile of the wanted type from a later cell, one that is out of place itself first.
        int from = -1;
        // With target types A A B and board B A A, cell 0 passes over cell 1, which is in place,
        // and takes cell 2: one swap instead of two.
        for (int other = cell + 1; other < 9; ++other) {
            if (type(now, other) != type(plan.target, cell))
                continue;
            from = other;
            if (type(now, other) != type(plan.target, other))
                break;
        }
        add({from, cell});
    }
    // Rotations come last, because a swap carries a tile's rotation along to its new cell.
    for (int cell = 0; cell < 9; ++cell) {
        const CellTile& tile = now[static_cast<std::size_t>(cell)];
        const CellTile& wanted = plan.target[static_cast<std::size_t>(cell)];
        // The count is taken once, before the first tap, since `tile` refers into `now` and turns
        // with each added move.
        for (int tap = TapsBetween(tile.type, tile.rotation, wanted.rotation); tap > 0; --tap)
            add({cell, -1});
    }
    return plan;
}

namespace {

// Rounds to whole window pixels, halves away from zero: (359.5, 640.2) becomes "360 640".
std::string Point(Vector2 at) {
    return std::to_string(static_cast<int>(std::lround(at.x))) + " " +
           std::to_string(static_cast<int>(std::lround(at.y)));
}

}  // namespace

// Like the other calls it appends one line and returns the same script, so the order of calls is
// the order of the steps. A chain begun on a temporary Script must be used within the same full
// expression.
Script& Script::Wait(double seconds) {
    _text << "wait " << seconds << "\n";
    return *this;
}

Script& Script::Tap(Vector2 at) {
    _text << "tap " << Point(at) << "\n";
    return *this;
}

Script& Script::Touch(Vector2 at) {
    _text << "touch " << Point(at) << "\n";
    return *this;
}

Script& Script::Drag(Vector2 from, Vector2 to, double seconds) {
    _text << "drag " << Point(from) << " " << Point(to) << " " << seconds << "\n";
    return *this;
}

Script& Script::Key(const std::string& name) {
    _text << "key " << name << "\n";
    return *this;
}

Script& Script::Pad(const std::string& what) {
    _text << "pad " << what << "\n";
    return *this;
}

Script& Script::Stick(float x, float y, double seconds) {
    _text << "stick " << x << " " << y << " " << seconds << "\n";
    return *this;
}

Script& Script::Screenshot(const std::filesystem::path& file) {
    _text << "screenshot " << file.string() << "\n";
    return *this;
}

Script& Script::Quit() {
    _text << "quit\n";
    return *this;
}

// Row 0 is the bottom row of the window: cell 5 is row 1, column 2, and cell 7 is in the top row.
Vector2 GameFixture::Cell(int cell) {
    return Points().cells[static_cast<std::size_t>(cell / 3)][static_cast<std::size_t>(cell % 3)];
}

std::vector<Vector2> GameFixture::SamplesOf(int cell) {
    const float pitch = Points().pitch;
    std::vector<Vector2> samples;
    const Vector2 centre = Cell(cell);
    for (float dy : {-0.4f, -0.2f, 0.0f, 0.2f, 0.4f}) {
        for (float dx : {-0.4f, -0.2f, 0.0f, 0.2f, 0.4f})
            samples.push_back(centre + Vector2{dx * pitch, dy * pitch});
    }
    // The borders with the right and upper neighbours (window y grows downwards).
    for (float along : {-0.3f, 0.0f, 0.3f}) {
        // Each inner border is sampled by one cell only, the left or lower of the two. Cell 0 gets
        // 25 + 6 points, cell 8 just the 25.
        if (cell % 3 != 2)
            samples.push_back(centre + Vector2{0.5f * pitch, along * pitch});
        if (cell / 3 != 2)
            samples.push_back(centre + Vector2{along * pitch, -0.5f * pitch});
    }
    return samples;
}

std::set<int> GameFixture::MarkedCells(const RgbaImage& image) {
    std::set<int> marked;
    for (int cell = 0; cell < 9; ++cell) {
        int red = 0;
        const auto samples = SamplesOf(cell);
        // Only the inside points, which SamplesOf puts first; border points belong to two cells at
        // once.
        for (std::size_t i = 0; i < 25; ++i)
            red += IsReddish(PixelAt(image, samples[i])) ? 1 : 0;
        // At least 13 of the 25, a majority.
        if (red > 12)
            marked.insert(cell);
    }
    return marked;
}

// Adds no quit, so the caller can go on with further steps. The wait lets one move finish before
// the next, which was planned for the board it leaves.
Script& GameFixture::Perform(Script& script, const SolvingPlan& plan) {
    for (const PlannedMove& move : plan.moves) {
        if (move.second < 0)
            script.Tap(Cell(move.first)).Wait(0.45);
        else
            script.Drag(Cell(move.first), Cell(move.second)).Wait(0.45);
    }
    return script;
}

Arrangement GameFixture::SavedTiles() const {
    const nlohmann::json prefs = ReadJsonFile(Prefs());
    // The key is checked first because indexing a const json object needs it to exist. A file that
    // did not parse arrives as null and ends here too.
    if (!prefs.contains("tiles") || !prefs["tiles"].is_string()) {
        ADD_FAILURE() << "no tiles saved: " << prefs.dump();
        return {};
    }
    const std::optional<Arrangement> tiles = ParseTiles(prefs["tiles"].get<std::string>());
    if (!tiles) {
        ADD_FAILURE() << "the saved tiles do not read back: " << prefs["tiles"];
        return {};
    }
    return *tiles;
}

// Replays the saved preferences in a null game inside the test process and asks it for the
// picture. Only integers and strings are carried over; entries of other kinds are left out.
Vector2 GameFixture::WhereTheGameShows(const char* picture, std::int64_t utc) const {
    NullGameOptions options;
    const nlohmann::json prefs = ReadJsonFile(Prefs());
    for (auto entry = prefs.begin(); entry != prefs.end(); ++entry) {
        if (entry->is_number_integer())
            options.stored.emplace_back(entry.key(), entry->get<int>());
        else if (entry->is_string())
            options.stored.emplace_back(entry.key(), entry->get<std::string>());
    }
    NullGame game(options);
    // Set before the game settles, so that what it shows already follows from this time.
    game.null.clock.SetUtcSeconds(utc);
    game.Settle();
    const std::optional<Vector2> at = game.Picture(picture);
    EXPECT_TRUE(at) << picture << " is not offered";
    return game.ToWindow(at.value_or(Vector2{}));
}

RunResult GameFixture::RunGame(const Script& script, bool ads, const std::vector<std::string>& more,
                               bool help) const {
    // One file per test, overwritten by each run.
    const auto file = _folder.Path() / "script.txt";
    WriteText(file, script.Text());
    std::vector<std::string> command = {
        NT_NINETILES_EXE,
        "--size",
        std::to_string(WindowWidth) + "x" + std::to_string(WindowHeight),
        "--data-dir",
        Data().string(),
        "--resources",
        ResourceDir(),
        "--script",
        file.string()};
    if (!help)
        command.push_back("--no-help");
    if (!ads)
        command.push_back("--no-ads");
    command.insert(command.end(), more.begin(), more.end());
    return RunProcess(command, _folder.Path());
}

// The lead must be at least a fifth of green: (80, 100, 60) leads by 20 and passes, (81, 100, 60)
// does not. The floor of 20 keeps out near-black pixels.
bool IsGreenShade(Rgb pixel) {
    const int lead = pixel.g - std::max(pixel.r, pixel.b);
    return pixel.g > 20 && lead * 5 >= pixel.g;
}

// Red must be at least 1.4 times the larger of the others, so 140 against 100 passes and 139 does
// not.
bool IsReddish(Rgb pixel) {
    return pixel.r > 40 && pixel.r * 10 >= std::max(pixel.g, pixel.b) * 14;
}

}  // namespace nt::test
