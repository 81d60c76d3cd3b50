// Generated levels in the real scene, found and pressed by what it draws as a player would:
// today's puzzle from the level grid, the share code under the level number, the keypad of
// the code card, the endless run's next button, and the largest rule set in its panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/ReadableText.h"
#include "game/CodeCard.h"
#include "game/GamePreferences.h"
#include "game/GeneratedModes.h"
#include "generate/Daily.h"
#include "generate/LevelGenerator.h"
#include "generate/ShareCode.h"
#include "model/BoardSerializer.h"
#include "tests/soak/NullGame.h"

namespace nt::test {
namespace {

constexpr CivilDate Today{2024, 12, 24};
const std::int64_t Noon = DailyPuzzle::DayNumber(Today) * 86400 + 43200;

constexpr std::array<const char*, 12> AnimalPictures = {
    "art/animal_fish.png",     "art/animal_cat.png",       "art/animal_bird.png",
    "art/animal_pig.png",      "art/animal_dog.png",       "art/animal_rabbit.png",
    "art/animal_elephant.png", "art/animal_rooster.png",   "art/animal_frog.png",
    "art/animal_mouse.png",    "art/animal_butterfly.png", "art/animal_penguin.png"};

// The five-rule levels of seeds 0-999 at Hard that name the most animals (20 in all, a rule
// of six) and that have the longest rule (a rule of eight, 18 in all).
struct WideLevel {
    const char* code;
    std::size_t animals;
};
constexpr WideLevel WidestLevels[] = {{"2HH1K", 20}, {"2HMJG", 18}};

bool Overlap(const SpriteDraw& a, const SpriteDraw& b) {
    const float dx = std::abs(a.center.x - b.center.x) - 0.5f * (a.size.x + b.size.x);
    const float dy = std::abs(a.center.y - b.center.y) - 0.5f * (a.size.y + b.size.y);
    return dx < -0.5f && dy < -0.5f;
}

class GeneratedLevelsTest : public testing::Test {
  protected:
    void Start(NullGameOptions options = {}, Vector2 canvas = {720.0f, 1280.0f}) {
        options.canvas = canvas;
        game.reset();
        game = std::make_unique<NullGame>(options);
        game->null.clock.SetUtcSeconds(Noon);
        game->Settle();
    }
    void TapText(const std::string& text) {
        ASSERT_TRUE(game->TapText(text)) << "\"" << text << "\" is not shown once";
    }
    bool Shown(const std::string& text) const { return game->Text(text).has_value(); }
    std::string Stored(const char* key) const { return game->store.GetString(key).value_or(""); }

    std::unique_ptr<NullGame> game;
};

TEST_F(GeneratedLevelsTest, TodaysPuzzleOpensFromTheGridWithItsDayAndACodeATapCopies) {
    Start();
    TapText("1");
    TapText("Daily");
    EXPECT_FALSE(Shown("Levels")) << "the grid closed";
    EXPECT_EQ(Stored("mode"), "daily");
    EXPECT_TRUE(Shown("Dec 24"));
    const std::string code =
        ShareCode::Encode(DailyPuzzle::Seed(Today), GeneratedModes::DailyDifficulty(Today));
    ASSERT_TRUE(Shown(code));
    EXPECT_EQ(game->Tiles().size(), 9u);

    TapText(code);
    EXPECT_EQ(game->null.app.Clipboard(), code);
    EXPECT_TRUE(Shown("Copied"));
    EXPECT_FALSE(Shown("Levels")) << "the tap on the code opened no grid";
    game->Wait(2.0);
    EXPECT_TRUE(Shown(code));

    // The grid marks the daily entry as the way being played, and the ring's level takes the
    // game back to where it was.
    TapText("Dec 24");
    TapText("1");
    EXPECT_EQ(Stored("mode"), "levels");
    EXPECT_FALSE(Shown(code));
    EXPECT_TRUE(game->null.log.Errors().empty());
}

TEST_F(GeneratedLevelsTest, ACodeTypedOnTheKeypadOpensItsLevelAndAWrongOneSaysWhy) {
    Start();
    TapText("1");
    TapText("Code");
    for (const char* key : {"2", "M", "Z", "8", "B", "Open"})
        TapText(key);
    EXPECT_TRUE(Shown("The level code has a mistyped")) << "the message's first line";
    EXPECT_FALSE(game->store.HasKey("mode")) << "nothing but the levels played yet";

    TapText("\u2190");
    TapText("A");
    TapText("Open");
    EXPECT_EQ(Stored("mode"), "shared");
    EXPECT_EQ(Stored("shared"), "2MZ8A");
    EXPECT_TRUE(Shown("Shared"));
    EXPECT_TRUE(Shown("2MZ8A"));
}

// Typing on a keyboard fills the card as its keypad does, and the game's command letters (P
// picks up, H hints) type rather than act while it is up.
TEST_F(GeneratedLevelsTest, TheCodeCardTakesTheKeyboard) {
    Start();
    TapText("1");
    TapText("Code");
    game->null.events.Type("hpx");
    game->null.events.Key(KeyCode::P);
    game->null.events.Key(KeyCode::Backspace);
    game->Settle();
    EXPECT_TRUE(Shown("HP")) << "typed, and one taken back";
    game->null.events.Key(KeyCode::Backspace);
    game->null.events.Key(KeyCode::Backspace);
    game->null.events.Type("2m-z8 a");
    game->null.events.Key(KeyCode::Enter);
    game->Settle();
    EXPECT_EQ(Stored("mode"), "shared");
    EXPECT_EQ(Stored("shared"), "2MZ8A");
    EXPECT_FALSE(Shown("Open a level by its code"));
}

TEST_F(GeneratedLevelsTest, ACodeOnTheCommandLineThatOpensNothingBringsUpTheCardWithWhy) {
    NullGameOptions options;
    options.level = "2H0";
    Start(options);
    EXPECT_TRUE(Shown("Open a level by its code"));
    EXPECT_TRUE(Shown("2H0"));
    EXPECT_TRUE(Shown("The level code is too short."));
}

// What a command line or an address can hold reaches the card readably: the field shows the
// code escaped and cut to its width, the line names the character whole, and the log line
// holds neither raw bytes nor the whole of a long code.
TEST_F(GeneratedLevelsTest, ACodeFromOutsideIsShownReadablyOnTheCardAndInTheLog) {
    struct Case {
        std::string code;
        std::string field;
        std::string line;  // the message's first line
    };
    const Case cases[] = {
        {"E\xc3\xa9G", "E\xc3\xa9G", "'\xc3\xa9' is not a character"},
        {"E\x1b[2J", "E\\x1b[2J", "'\\x1b' is not a character"},
        {"E\xc3", "E\\xc3", "'\\xc3' is not a character"},
        {std::string(100000, 'E'), std::string(CodeCard::MaxLength - 1, 'E') + "\u2026",
         "The level code is too long."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.code.substr(0, 16)));
        NullGameOptions options;
        options.level = c.code;
        Start(options);
        EXPECT_TRUE(Shown(c.field));
        const std::vector<TextDraw> texts = game->null.renderer.LastTexts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const TextDraw& text) {
            return text.text.starts_with(c.line);
        })) << c.line;
        const std::vector<std::string> errors = game->null.log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_LT(errors[0].size(), 200u);
        EXPECT_EQ(errors[0], EscapedText(errors[0])) << "raw bytes in the log";
    }
}

TEST_F(GeneratedLevelsTest, TheEndlessRunsNextButtonComesWithASolvedBoard) {
    const GeneratedLevel first = LevelGenerator::Generate(1, Difficulty::Easy);
    std::array<std::uint8_t, BoardSerializer::RecordSize> record{};
    std::copy_n(first.SolutionRecords.begin(), record.size(), record.begin());
    NullGameOptions options;
    options.stored = {
        {"mode", std::string("endless")},
        {"endless", 1},
        {"endlessTiles", GamePreferences::Serialize(BoardSerializer::FromBytes(record))},
        {"endlessBoardCode", ShareCode::Encode(1, Difficulty::Easy)}};
    Start(options);
    EXPECT_TRUE(Shown("Endless 1"));
    EXPECT_FALSE(game->Picture("art/button_previous.png"));
    const auto next = game->Picture("art/button_next.png");
    ASSERT_TRUE(next);
    game->Tap(*next);
    EXPECT_TRUE(Shown("Endless 2"));
    EXPECT_EQ(game->store.GetInt("endless", 0), 2);
    EXPECT_FALSE(game->Picture("art/button_next.png")) << "not before level 2 is solved";
}

// Every animal of the largest rule sets is drawn whole, apart from the others, the board and
// its rim, and no smaller than a third of a rim animal, upright and wide.
TEST_F(GeneratedLevelsTest, TheLargestRuleSetFitsItsPanelUprightAndWide) {
    for (const auto& [code, animals] : WidestLevels) {
        ASSERT_EQ(LevelGenerator::Generate(ShareCode::Decode(code).Seed, Difficulty::Hard)
                      .Constraints.size(),
                  5u);
        NullGameOptions options;
        options.stored = {{"mode", std::string("shared")}, {"shared", std::string(code)}};
        for (const Vector2 canvas : {Vector2{720.0f, 1280.0f}, Vector2{1280.0f, 720.0f},
                                     Vector2{1080.0f, 1920.0f}, Vector2{1024.0f, 768.0f}}) {
            SCOPED_TRACE(std::string(code) + " at " + std::to_string(canvas.x) + " x " +
                         std::to_string(canvas.y));
            Start(options, canvas);
            std::vector<SpriteDraw> rules;
            std::vector<SpriteDraw> board;
            for (const char* picture : AnimalPictures) {
                std::vector<SpriteDraw> drawn = game->Sprites(picture);
                ASSERT_FALSE(drawn.empty());
                // The rim's animal comes last: the board area is drawn after the pictures.
                board.push_back(drawn.back());
                drawn.pop_back();
                rules.insert(rules.end(), drawn.begin(), drawn.end());
            }
            for (const DrawnTile& tile : game->Tiles())
                board.push_back({0, tile.center, {tile.side, tile.side}, 0.0f, {}});
            ASSERT_EQ(rules.size(), animals);
            const float rimSide = board.front().size.x;
            for (std::size_t i = 0; i < rules.size(); ++i) {
                const SpriteDraw& a = rules[i];
                EXPECT_GE(a.size.x, rimSide / 3.0f);
                EXPECT_GE(a.center.x - 0.5f * a.size.x, 0.0f);
                EXPECT_LE(a.center.x + 0.5f * a.size.x, canvas.x);
                EXPECT_GE(a.center.y - 0.5f * a.size.y, 0.0f);
                EXPECT_LE(a.center.y + 0.5f * a.size.y, canvas.y);
                for (std::size_t j = i + 1; j < rules.size(); ++j)
                    EXPECT_FALSE(Overlap(a, rules[j])) << i << " and " << j;
                for (const SpriteDraw& b : board)
                    EXPECT_FALSE(Overlap(a, b)) << i << " over the board";
            }
        }
    }
}

}  // namespace
}  // namespace nt::test
