// The moves, the par and the stars of a solve, in the game's own scene on the null platform and
// in one run of the real game: through an undo, a win, a restart of the game, a restart of the
// level and a level change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Theme.h"
#include "tests/e2e/GameFixture.h"
#include "tests/soak/NullGame.h"

namespace nt::test {
namespace {

constexpr Vector2 Canvas{720.0f, 1280.0f};
constexpr const char* Star = "art/star.png";

// The keys a game carries from one run to the next.
constexpr const char* IntKeys[] = {"currentLevel", "boardChanges", "lastUnlockedLevel",
                                   "level0Best",   "level0Stars",  "movesMade"};
constexpr const char* TextKeys[] = {"tiles", "history", "solvedLevels"};

class ProgressTest : public GameFixture {
  protected:
    void Start(NullGameOptions options) {
        options.canvas = Canvas;
        game.reset();
        game = std::make_unique<NullGame>(options);
        game->Settle();
    }
    void StartAgain() {
        NullGameOptions options;
        for (const char* key : IntKeys) {
            if (game->store.HasKey(key))
                options.stored.emplace_back(key, game->store.GetInt(key, 0));
        }
        for (const char* key : TextKeys) {
            if (const auto text = game->store.GetString(key))
                options.stored.emplace_back(key, *text);
        }
        Start(options);
    }
    static Vector2 World(Vector2 window) { return {window.x, Canvas.y - window.y}; }
    bool Shows(const std::string& text) const { return game->Text(text).has_value(); }
    void Press(const char* picture) {
        const auto at = game->Picture(picture);
        ASSERT_TRUE(at) << picture << " is not offered";
        game->Tap(*at);
        game->Settle();
    }
    // The stars drawn, and those of them lit.
    std::size_t StarsDrawn() const { return game->Sprites(Star).size(); }
    std::size_t StarsLit() const {
        const std::vector<SpriteDraw> stars = game->Sprites(Star);
        return static_cast<std::size_t>(
            std::count_if(stars.begin(), stars.end(),
                          [](const SpriteDraw& s) { return s.tint == Theme.Heading; }));
    }

    std::unique_ptr<NullGame> game;
};

TEST_F(ProgressTest, MovesParAndStarsFollowThePlayAndOutliveTheGame) {
    // Measured first: the probe's own games would otherwise close the store of the one below.
    (void)Points();
    const NearlySolved nearly = OneSwapFromSolving(1);
    // A cell of neither tile of the solving swap, turned once and turned back by an undo.
    int other = 0;
    while (other == nearly.first || other == nearly.second)
        ++other;
    Start({.stored = {{"tiles", FormatTiles(nearly.board)}}});
    EXPECT_TRUE(Shows("Moves 0"));
    EXPECT_TRUE(Shows("Par 1")) << "one swap from a solution";
    EXPECT_EQ(StarsDrawn(), 0u);

    game->Tap(World(Cell(other)));
    game->Settle();
    EXPECT_TRUE(Shows("Moves 1"));
    Press("art/undo.png");
    EXPECT_TRUE(Shows("Moves 0")) << "an undo takes the move back";

    Press("art/hint.png");
    EXPECT_EQ(game->store.GetInt("hintsUsed", -1), 1) << "a hint shown is counted";
    EXPECT_TRUE(Shows("Moves 0")) << "a hint is no move";

    game->Drag(World(Cell(nearly.first)), World(Cell(nearly.second)));
    EXPECT_TRUE(Shows("Moves 1"));
    game->Wait(1.0);
    EXPECT_EQ(StarsDrawn(), 3u);
    EXPECT_EQ(StarsLit(), 3u) << "at par";
    EXPECT_EQ(game->store.GetInt("level0Best", -1), 1);
    EXPECT_EQ(game->store.GetInt("level0Stars", -1), 3);
    EXPECT_EQ(game->store.GetInt("movesMade", -1), 1);

    StartAgain();
    EXPECT_TRUE(Shows("Moves 1")) << "the line of play is restored";
    EXPECT_EQ(StarsLit(), 3u) << "a board restored solved shows its stars";

    // The level grid, opened from the number, shows level 1's three stars in its cell.
    const auto moves = game->Text("Moves 1");
    ASSERT_TRUE(moves);
    game->Tap({Canvas.x / 2.0f, moves->y});
    ASSERT_TRUE(game->Picture("art/check.png")) << "the grid is open";
    EXPECT_EQ(StarsDrawn(), 6u) << "three in the number, three in level 1's cell";
    Press("art/close.png");

    Press("art/restart.png");
    EXPECT_TRUE(Shows("Moves 0")) << "a restart starts the count again";
    EXPECT_EQ(StarsDrawn(), 0u);
    EXPECT_FALSE(Shows("Par 1")) << "a fresh deal has its own par";

    Press("art/button_next.png");
    EXPECT_TRUE(Shows("Moves 0"));
    EXPECT_EQ(game->store.GetInt("level0Best", -1), 1) << "the best stays with its level";
    EXPECT_EQ(game->null.log.Errors().size(), 0u);
}

TEST_F(ProgressTest, AWinUndoneAndRedoneIsCountedOnceAndSharedWithItsPar) {
    (void)Points();
    const NearlySolved nearly = OneSwapFromSolving(1);
    Start({.stored = {{"tiles", FormatTiles(nearly.board)}}});
    game->Drag(World(Cell(nearly.first)), World(Cell(nearly.second)));
    game->Wait(1.0);
    ASSERT_EQ(game->store.GetInt("movesMade", -1), 1);
    for (int again = 0; again < 2; ++again) {
        Press("art/undo.png");
        EXPECT_TRUE(Shows("Moves 0"));
        EXPECT_EQ(StarsDrawn(), 0u) << "an undone win shows no stars";
        Press("art/redo.png");
        EXPECT_TRUE(Shows("Moves 1"));
        game->Wait(1.0);
        EXPECT_EQ(StarsLit(), 3u) << "the win come back to shows its stars";
    }
    EXPECT_EQ(game->store.GetInt("movesMade", -1), 1) << "the redone win was counted before";
    EXPECT_EQ(game->store.GetInt("level0Best", -1), 1);
    EXPECT_EQ(game->store.GetInt("level0Stars", -1), 3);
    EXPECT_EQ(game->store.GetInt("level0Par", -1), 1) << "the best's par is kept with it";

    // The grid shares the best with that par.
    const auto moves = game->Text("Moves 1");
    ASSERT_TRUE(moves);
    game->Tap({Canvas.x / 2.0f, moves->y});
    ASSERT_TRUE(game->TapText("Share"));
    game->Settle();
    EXPECT_EQ(game->null.app.Clipboard(),
              "Nine Tiles \u00b7 Level 1\n1 move \u00b7 par 1 \u00b7 \u2605\u2605\u2605");
    EXPECT_EQ(game->null.log.Errors().size(), 0u);
}

TEST_F(ProgressTest, TheStatsCardOpensFromTheLevelGridWithTheStoredNumbers) {
    NullGameOptions options{.stored = {{"currentLevel", 3},
                                       {"lastUnlockedLevel", 3},
                                       {"level0Stars", 3},
                                       {"level1Stars", 2},
                                       {"dailiesPlayed", 77},
                                       {"movesMade", 57},
                                       {"hintsUsed", 61},
                                       {"endless", 93},
                                       {"dailySolved", "2026-12-30,2026-12-31"}}};
    // Stars of sixteen generated levels beside the catalogue's: 53 in all.
    for (int code = 0; code < 16; ++code)
        options.stored.emplace_back(
            "code2E0" + std::string(1, static_cast<char>('A' + code)) + "Stars", 3);
    Start(options);
    const auto moves = game->Text("Moves 0");
    ASSERT_TRUE(moves);
    game->Tap({Canvas.x / 2.0f, moves->y});
    ASSERT_TRUE(game->TapText("Stats")) << "the grid offers the stats";
    game->Settle();
    // Numbers the grid's cells do not show too.
    for (const char* line :
         {"Levels solved", "3 of 48", "Stars won", "53", "57", "61", "Dailies played", "77",
          "Dailies solved", "Best streak", "2 days", "93"})
        EXPECT_TRUE(Shows(line)) << line;
    // The stats card's close button is drawn over the grid's.
    const std::vector<SpriteDraw> closes = game->Sprites("art/close.png");
    ASSERT_EQ(closes.size(), 2u);
    game->Tap(closes.back().center);
    game->Settle();
    EXPECT_FALSE(Shows("Best streak"));
    EXPECT_TRUE(Shows("Levels")) << "back on the grid";
}

TEST_F(ProgressTest, TheRealGameShowsTheStarsOfAWin) {
    const NearlySolved nearly = StoreNearlySolved();
    Script script;
    script.Wait(0.5)
        .Drag(Cell(nearly.first), Cell(nearly.second))
        .Wait(1.0)
        .Screenshot(Shot("won.png"))
        .Quit();
    const RunResult run = RunGame(script);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string prefs = ReadText(Prefs());
    EXPECT_NE(prefs.find("\"level0Best\": 1"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\"level0Stars\": 3"), std::string::npos) << prefs;

    // The lit stars are the theme's gold, along the top of the level number.
    const RgbaImage won = LoadImageFile(Shot("won.png").string());
    ASSERT_EQ(won.width, 720);
    const Rgb gold{static_cast<int>(Theme.Heading.r * 255.0f),
                   static_cast<int>(Theme.Heading.g * 255.0f),
                   static_cast<int>(Theme.Heading.b * 255.0f)};
    int golden = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 200; x < 520; ++x) {
            const Rgb pixel = PixelAt(won, {static_cast<float>(x), static_cast<float>(y)});
            golden += std::abs(pixel.r - gold.r) + std::abs(pixel.g - gold.g) +
                          std::abs(pixel.b - gold.b) <
                      40;
        }
    }
    EXPECT_GT(golden, 300) << "no lit star above the level number";
}

}  // namespace
}  // namespace nt::test
