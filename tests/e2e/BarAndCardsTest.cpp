// The real game's button bar and cards as a player meets them: every bar button read off
// screenshots at the same place in every state, Escape over each card and over none, the
// settings worked by keys alone and by a controller alone, and a code typed on the code card's
// keypad by a controller.

#include <chrono>
#include <cmath>

#include "game/CodeCard.h"
#include "game/GeneratedModes.h"
#include "generate/Daily.h"
#include "generate/LevelGenerator.h"
#include "generate/ShareCode.h"
#include "tests/e2e/GameFixture.h"
#include "tests/soak/NullGame.h"

namespace nt::test {
namespace {

// The centres of the buttons drawn along the bar, left to right: runs of columns where, within
// the bar's row, some pixel stands clearly above the plain background (a dimmed button too).
std::vector<float> BarButtons(const RgbaImage& frame) {
    const int middle = static_cast<int>(std::lround(Points().hint.y));
    const int reach = static_cast<int>(0.25f * Points().pitch);
    std::vector<bool> lit(static_cast<std::size_t>(frame.width), false);
    for (int x = 0; x < frame.width; ++x) {
        for (int y = std::max(0, middle - reach); y <= std::min(frame.height - 1, middle + reach);
             ++y) {
            const std::uint8_t* p = frame.At(x, y);
            if (p[0] + p[1] + p[2] > 230)
                lit[static_cast<std::size_t>(x)] = true;
        }
    }
    // A glyph's own gaps are narrower than this; the gaps between buttons far wider.
    constexpr int Gap = 8;
    std::vector<float> centres;
    int first = -1;
    int last = -1;
    for (int x = 0; x <= frame.width; ++x) {
        const bool on = x < frame.width && lit[static_cast<std::size_t>(x)];
        if (on && first >= 0 && x - last > Gap) {
            centres.push_back(0.5f * static_cast<float>(first + last));
            first = -1;
        }
        if (on) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    if (first >= 0)
        centres.push_back(0.5f * static_cast<float>(first + last));
    return centres;
}

// Every button of `state` stands where one of `fresh` stands.
void ExpectInPlace(const std::vector<float>& fresh, const std::vector<float>& state,
                   const char* name) {
    for (const float x : state) {
        const auto near = std::find_if(fresh.begin(), fresh.end(),
                                       [&](float at) { return std::fabs(at - x) <= 4.0f; });
        EXPECT_NE(near, fresh.end())
            << "a button at x " << x << " " << name << " stands in no slot of the fresh board's";
    }
}

std::int64_t UtcNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class BarAndCards : public GameFixture {
  protected:
    // A run of `script`; the run must end well.
    void Run(const Script& script) const {
        const RunResult run = RunGame(script);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    nlohmann::json Saved() const { return ReadJsonFile(Prefs()); }
};

TEST_F(BarAndCards, EveryBarButtonStaysInItsSlotThroughAMoveItsUndoAWinAndWithMusicOff) {
    const NearlySolved nearly = StoreNearlySolved();
    Script script;
    script.Wait(0.5)
        .Screenshot(Shot("fresh.png"))
        .Tap(Cell(4))
        .Wait(0.6)
        .Screenshot(Shot("moved.png"))
        .Key("u")
        .Wait(0.6)
        .Screenshot(Shot("undone.png"))
        .Drag(Cell(nearly.first), Cell(nearly.second))
        .Wait(1.2)
        .Screenshot(Shot("won.png"))
        .Quit();
    Run(script);
    ASSERT_EQ(Saved().value("lastUnlockedLevel", -1), 1) << "the level was not won";

    const std::vector<float> fresh = BarButtons(LoadImageFile(Shot("fresh.png").string()));
    // Undo and redo (dimmed), restart | hint, help, music, sound, settings.
    ASSERT_EQ(fresh.size(), 8u) << "the fresh board's bar";
    for (const char* state : {"moved.png", "undone.png"}) {
        const std::vector<float> buttons = BarButtons(LoadImageFile(Shot(state).string()));
        EXPECT_EQ(buttons.size(), fresh.size()) << state;
        ExpectInPlace(fresh, buttons, state);
    }
    const std::vector<float> won = BarButtons(LoadImageFile(Shot("won.png").string()));
    EXPECT_EQ(won.size(), fresh.size() - 1) << "a won board offers no hint";
    ExpectInPlace(fresh, won, "after a win");
    // The hint's slot, the first right of the moves, is the one left empty.
    EXPECT_TRUE(std::none_of(won.begin(), won.end(),
                             [&](float x) { return std::fabs(x - fresh[3]) <= 4.0f; }));

    // With the music off nothing asks for frames once the game is idle, so the frame drawn when
    // the hint is offered (with advertisements, once the hint's has loaded) stays on the screen:
    // it already has every button in its slot.
    StorePrefs({{"tiles", FormatTiles(nearly.board)}, {"musicOn", 0}});
    const RunResult quietRun =
        RunGame(Script().Wait(3.0).Screenshot(Shot("quiet.png")).Quit(), true);
    ASSERT_EQ(quietRun.status, 0) << quietRun.err;
    const std::vector<float> quiet = BarButtons(LoadImageFile(Shot("quiet.png").string()));
    EXPECT_EQ(quiet.size(), fresh.size());
    ExpectInPlace(fresh, quiet, "with music off");
}

// Escape over a card closes it and leaves the game running, so the next tap turns a tile; over
// no card it quits at once, before the tap.
TEST_F(BarAndCards, EscapeClosesEachCardFirstAndQuitsOverNone) {
    struct Case {
        const char* card;
        std::vector<std::string> opening;
    };
    for (const Case& c : {
             Case{"the keys", {"f1"}},
             Case{"how to play", {"f1", "space"}},
             Case{"settings", {"o"}},
             Case{"the level grid", {"g"}},
             Case{"the code card", {"g", "up", "right", "right", "space"}},
         }) {
        SCOPED_TRACE(c.card);
        StoreNearlySolved();
        Script script;
        script.Wait(0.4);
        for (const std::string& key : c.opening)
            script.Key(key).Wait(0.2);
        script.Wait(0.3).Screenshot(Shot("open.png")).Key("escape").Wait(0.4).Tap(Cell(4));
        script.Wait(0.6).Quit();
        Run(script);
        EXPECT_EQ(Saved().value("boardChanges", -1), 1) << "the tap after Escape turned nothing";
        // The card was up: its backdrop dims the bare background.
        EXPECT_LT(PixelAt(LoadImageFile(Shot("open.png").string()), Points().background).b, 40)
            << "no card was open";
    }

    StoreNearlySolved();
    Run(Script().Wait(0.4).Key("escape").Wait(1.0).Tap(Cell(4)).Wait(0.6).Quit());
    EXPECT_EQ(Saved().value("boardChanges", 0), 0) << "the game went on after Escape";
}

// The settings card's rows are reached and worked from the card's key on, by keys alone and by
// a controller alone: music and sound off, then the colour-blind palette on.
TEST_F(BarAndCards, EverySettingIsWorkedByKeysAloneAndByAControllerAlone) {
    // Music, sound, fullscreen (the desktop's), the colour-blind palette.
    const std::vector<std::string> keys = {"o",    "down", "space", "down",  "space",
                                           "down", "down", "space", "escape"};
    const std::vector<std::string> pad = {"leftstick", "dpdown", "a", "dpdown", "a",
                                          "dpdown",    "dpdown", "a", "b"};
    for (const bool byPad : {false, true}) {
        SCOPED_TRACE(byPad ? "by a controller" : "by keys");
        // A board whose middle tile a tap turns.
        StoreNearlySolved();
        Script script;
        script.Wait(0.4);
        if (byPad)
            script.Pad("connect").Wait(0.3);
        for (const std::string& step : byPad ? pad : keys) {
            byPad ? script.Pad(step) : script.Key(step);
            script.Wait(0.15);
        }
        // The card is closed: the tap reaches the board.
        script.Wait(0.3).Tap(Cell(4)).Wait(0.6).Quit();
        Run(script);
        const nlohmann::json prefs = Saved();
        EXPECT_EQ(prefs.value("musicOn", -1), 0) << prefs.dump();
        EXPECT_EQ(prefs.value("soundOn", -1), 0) << prefs.dump();
        EXPECT_EQ(prefs.value("palette", ""), "colorBlindSafe") << prefs.dump();
        EXPECT_EQ(prefs.value("boardChanges", -1), 1) << "the card stayed open" << prefs.dump();
    }
}

// A tap on a row's words works its switch as a tap on its icon does.
TEST_F(BarAndCards, ATapOnASettingsWordsWorksItsSwitch) {
    // Where the card writes "Music", read on the null platform's scene.
    NullGameOptions options;
    options.canvas = {static_cast<float>(WindowWidth), static_cast<float>(WindowHeight)};
    NullGame game(options);
    game.Settle();
    const auto gear = game.Picture("art/settings.png");
    ASSERT_TRUE(gear);
    game.Tap(*gear);
    const auto words = game.Text("Music");
    ASSERT_TRUE(words) << "the null game shows no settings card";

    StorePrefs({});
    Run(Script().Wait(0.4).Key("o").Wait(0.3).Tap(game.ToWindow(*words)).Wait(0.4).Quit());
    EXPECT_EQ(Saved().value("musicOn", -1), 0) << Saved().dump();
}

// The code card's keypad typed by a controller alone: today's code, then Open.
TEST_F(BarAndCards, AControllerTypesACodeOnTheCodeCardsKeypad) {
    const CivilDate today = DailyPuzzle::UtcDateAt(UtcNow());
    const GeneratedLevel level =
        LevelGenerator::Generate(DailyPuzzle::Seed(today), GeneratedModes::DailyDifficulty(today));
    const std::string code = ShareCode::Encode(level.Seed, level.Tier);

    StorePrefs({});
    Script script;
    // The grid, up onto its band of entries, along to "Code", chosen.
    script.Wait(0.4).Pad("connect").Wait(0.3);
    for (const char* step : {"start", "dpup", "dpright", "dpright", "a"})
        script.Pad(step).Wait(0.15);
    // The first press shows the frame on the keypad's first key.
    script.Wait(0.2).Pad("a").Wait(0.15);
    constexpr int Columns = 8;
    int row = 0;
    int column = 0;
    const auto go = [&](int toRow, int toColumn) {
        for (; row != toRow; row += toRow > row ? 1 : -1)
            script.Pad(toRow > row ? "dpdown" : "dpup").Wait(0.1);
        for (; column != toColumn; column += toColumn > column ? 1 : -1)
            script.Pad(toColumn > column ? "dpright" : "dpleft").Wait(0.1);
    };
    for (const char character : code) {
        const auto at = CodeCard::Keys.find(character);
        ASSERT_NE(at, std::string_view::npos) << character;
        go(static_cast<int>(at) / Columns, static_cast<int>(at) % Columns);
        script.Pad("a").Wait(0.15);
    }
    // Open: the wide key right of the erase key under the keypad.
    go(4, std::max(column, 3));
    script.Pad("a").Wait(0.6).Quit();
    Run(script);
    if (DailyPuzzle::UtcDateAt(UtcNow()) != today)
        GTEST_SKIP() << "the day turned while the test ran";
    EXPECT_EQ(Saved().value("mode", ""), "daily") << Saved().dump();
}

}  // namespace
}  // namespace nt::test
