// Undo, redo and restart on the real game, one run per press: level 1 solved by mouse, the win
// undone, redone, the level dealt again and that undone, with preferences.json read after each
// run and the buttons found where the game on the null platform draws them for the same file.

#include <algorithm>
#include <sstream>

#include "tests/e2e/GameFixture.h"

namespace nt::test {
namespace {

// The stored history as this test reads it: "level;start;position;step,step,…".
struct History {
    int level = -1;
    std::string start;
    int position = -1;
    std::vector<std::string> steps;
};

History ReadHistory(const nlohmann::json& prefs) {
    History history;
    const std::string text = prefs.value("history", "");
    std::vector<std::string> fields;
    std::stringstream in(text);
    for (std::string field; std::getline(in, field, ';');)
        fields.push_back(field);
    if (fields.size() != 4)
        return history;
    history.level = std::stoi(fields[0]);
    history.start = fields[1];
    history.position = std::stoi(fields[2]);
    std::stringstream steps(fields[3]);
    for (std::string step; std::getline(steps, step, ',');)
        history.steps.push_back(step);
    return history;
}

// An arrangement as the history spells it: a type letter and a rotation digit per cell.
std::string Compact(const Arrangement& tiles) {
    std::string code;
    for (const CellTile& tile : tiles) {
        code += "TPFCB"[tile.type];
        code += static_cast<char>('0' + tile.rotation);
    }
    return code;
}

int CountEvents(const std::vector<nlohmann::json>& lines, const std::string& event) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
        return line.value("event", "") == event;
    }));
}

class UndoRedo : public GameFixture {
  protected:
    // One run that presses `picture` and quits.
    void Press(const char* picture) const {
        const Vector2 at = WhereTheGameShows(picture);
        const RunResult run = RunGame(Script().Wait(0.3).Tap(at).Wait(0.4).Quit());
        ASSERT_EQ(run.status, 0) << run.err;
    }
};

TEST_F(UndoRedo, AWinUndoneRedoneAndALevelDealtAgainAreSavedAfterEachPress) {
    const NearlySolved nearly = OneSwapFromSolving(1);
    StorePrefs({{"tiles", FormatTiles(nearly.board)}});
    const auto events = [this](const std::string& event) {
        return CountEvents(ReadJsonLines(Analytics()), event);
    };

    // Solved by a drag: the win is the one step of the history.
    RunResult run =
        RunGame(Script().Wait(0.3).Drag(Cell(nearly.first), Cell(nearly.second)).Wait(1.0).Quit());
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json prefs = ReadJsonFile(Prefs());
    EXPECT_EQ(FormatTiles(SavedTiles()), FormatTiles(nearly.solution));
    EXPECT_EQ(prefs.value("lastUnlockedLevel", -1), 1) << prefs.dump();
    EXPECT_EQ(prefs.value("boardChanges", -1), 1);
    EXPECT_EQ(prefs.value("solvedLevels", "").substr(0, 1), "1") << prefs.dump();
    History history = ReadHistory(prefs);
    EXPECT_EQ(history.level, 0) << prefs.dump();
    EXPECT_EQ(history.start, Compact(nearly.board));
    EXPECT_EQ(history.position, 1);
    EXPECT_EQ(history.steps.size(), 1u);
    EXPECT_EQ(events("level_complete"), 1);

    // Undone: the board as it was, counted as a change, the unlocked level kept.
    Press("art/undo.png");
    prefs = ReadJsonFile(Prefs());
    EXPECT_EQ(FormatTiles(SavedTiles()), FormatTiles(nearly.board));
    EXPECT_EQ(prefs.value("boardChanges", -1), 2);
    EXPECT_EQ(prefs.value("lastUnlockedLevel", -1), 1);
    EXPECT_EQ(ReadHistory(prefs).position, 0);
    EXPECT_EQ(ReadHistory(prefs).steps.size(), 1u);
    EXPECT_EQ(events("level_start"), 1) << "the change that found the count at 1";

    // Redone: won again, and reported again.
    Press("art/redo.png");
    prefs = ReadJsonFile(Prefs());
    EXPECT_EQ(FormatTiles(SavedTiles()), FormatTiles(nearly.solution));
    EXPECT_EQ(prefs.value("boardChanges", -1), 3);
    EXPECT_EQ(prefs.value("lastUnlockedLevel", -1), 1);
    EXPECT_EQ(ReadHistory(prefs).position, 1);
    EXPECT_EQ(events("level_complete"), 2);

    // Dealt again: the same level, a fresh board, the count going on, one more step.
    Press("art/restart.png");
    prefs = ReadJsonFile(Prefs());
    const Arrangement dealt = SavedTiles();
    EXPECT_EQ(TileSetProblem(dealt), "");
    EXPECT_NE(FormatTiles(dealt), FormatTiles(nearly.solution));
    EXPECT_EQ(prefs.value("currentLevel", 0), 0) << "a restart is no level change";
    EXPECT_GE(prefs.value("boardChanges", -1), 4);
    EXPECT_EQ(prefs.value("lastUnlockedLevel", -1), 1);
    history = ReadHistory(prefs);
    EXPECT_EQ(history.position, 2);
    ASSERT_EQ(history.steps.size(), 2u);
    EXPECT_EQ(history.steps[1].front(), 'D') << history.steps[1];
    EXPECT_EQ(history.steps[1].substr(1), Compact(dealt));

    // And the restart undone in one press: the solved board is back.
    const int changes = prefs.value("boardChanges", -1);
    Press("art/undo.png");
    prefs = ReadJsonFile(Prefs());
    EXPECT_EQ(FormatTiles(SavedTiles()), FormatTiles(nearly.solution));
    EXPECT_EQ(prefs.value("boardChanges", -1), changes + 1);
    EXPECT_EQ(ReadHistory(prefs).position, 1);
    EXPECT_EQ(events("level_complete"), 3);
}

}  // namespace
}  // namespace nt::test
