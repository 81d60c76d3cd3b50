// The settings card of the real scene: the gear opens it, its switches flip music, sound and
// the palette (with the bar's buttons and the board following), only its close button closes
// it, and the palette is read, kept and, when damaged, dropped at the start.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/Palette.h"
#include "tests/soak/NullGame.h"
#include "view/TilesRenderer.h"

namespace nt::test {
namespace {

class Settings : public ::testing::Test {
  protected:
    std::unique_ptr<NullGame> game;

    void Start(std::vector<std::pair<std::string, std::variant<int, std::string>>> stored = {},
               bool fullscreenSupported = true) {
        NullGameOptions options;
        options.stored = std::move(stored);
        options.fullscreenSupported = fullscreenSupported;
        // One game at a time: a game detaches the preferences' store when it closes.
        game.reset();
        game = std::make_unique<NullGame>(options);
        game->Settle();
    }
    bool CardOpen() const { return Text("Settings").has_value(); }
    std::optional<TextDraw> Text(const std::string& text) const {
        for (const TextDraw& drawn : game->null.renderer.LastTexts()) {
            if (drawn.text == text)
                return drawn;
        }
        return std::nullopt;
    }
    // The last drawn picture `path`: the card's, when the bar shows the same one below it.
    Vector2 TopMost(const std::string& path) const {
        const auto sprites = game->Sprites(path);
        EXPECT_FALSE(sprites.empty()) << path << " is not drawn";
        return sprites.empty() ? Vector2{} : sprites.back().center;
    }
    void OpenCard() {
        const auto gear = game->Picture("art/settings.png");
        ASSERT_TRUE(gear) << "no settings button";
        game->Tap(*gear);
        ASSERT_TRUE(CardOpen());
    }
    // Every tile drawn in the palette's colours of the level, fitting or washed out.
    void ExpectTilesIn(Palette palette, int level) const {
        const auto tiles = game->Tiles();
        ASSERT_EQ(tiles.size(), 9u);
        const Color colour = PaletteMethods::LevelColor(palette, level);
        const Color washed =
            PaletteMethods::Washed(palette, colour, TilesRenderer{}.invalidTileDesaturationFactor);
        for (const DrawnTile& tile : tiles) {
            EXPECT_TRUE(tile.tint == colour || tile.tint == washed)
                << "a tile drawn in " << tile.tint.r << " " << tile.tint.g << " " << tile.tint.b;
        }
    }
};

TEST_F(Settings, TheGearOpensTheCardAndOnlyItsCloseButtonClosesIt) {
    Start();
    EXPECT_FALSE(CardOpen());
    OpenCard();
    EXPECT_TRUE(game->null.app.CardOpen()) << "the platform was not told of the card";
    for (const char* label : {"Music", "Sound", "Fullscreen", "Colour-blind palette"})
        EXPECT_TRUE(Text(label)) << label;
    // A tap on the panel keeps it; the close button closes it.
    game->Tap(Text("Settings")->center);
    EXPECT_TRUE(CardOpen());
    game->Tap(TopMost("art/close.png"));
    EXPECT_FALSE(CardOpen());
    EXPECT_FALSE(game->null.app.CardOpen()) << "the platform still thinks a card is open";

    // A tap beside the panel ends at the backdrop: the board under it stays as it was.
    OpenCard();
    const auto before = game->SavedTiles();
    const std::vector<DrawnTile> tiles = game->Tiles();
    game->Tap(tiles.front().center);
    game->Wait(0.5);
    EXPECT_TRUE(CardOpen());
    EXPECT_EQ(game->SavedTiles(), before) << "the tap turned a tile";
}

// A switch of the card: the picture it shows, the key it stores and the value stored after a
// tap, and the bar's button that must show the same.
struct SwitchCase {
    std::string name;
    std::string picture;
    std::string key;
    std::variant<int, std::string> after;
    std::string pictureAfter;
};

class CardSwitch : public Settings, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CardSwitch, FlipsItsSettingAndTheBarFollows) {
    const SwitchCase& c = GetParam();
    Start();
    OpenCard();
    const std::size_t shownBefore = game->Sprites(c.pictureAfter).size();
    game->Tap(TopMost(c.picture));
    if (const int* number = std::get_if<int>(&c.after)) {
        EXPECT_EQ(game->store.GetInt(c.key, -1), *number);
    } else {
        EXPECT_EQ(game->store.GetString(c.key), std::get<std::string>(c.after));
    }
    game->Settle();
    // The bar's music and sound buttons show the new state as well as the card's.
    const std::size_t bar = c.key == "palette" ? 0 : 1;
    EXPECT_EQ(game->Sprites(c.pictureAfter).size(), shownBefore + 1 + bar);
    EXPECT_TRUE(CardOpen()) << "a switch keeps the card open";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CardSwitch,
    ::testing::Values(SwitchCase{"Music", "art/music_on.png", "musicOn", 0, "art/music_off.png"},
                      SwitchCase{"Sound", "art/sound_on.png", "soundOn", 0, "art/sound_off.png"},
                      SwitchCase{"Palette", "art/palette_off.png", "palette",
                                 std::string("colorBlindSafe"), "art/palette_on.png"}),
    [](const ::testing::TestParamInfo<SwitchCase>& row) { return row.param.name; });

TEST_F(Settings, FullscreenIsOfferedOnlyWhereThePlatformCanSwitchIt) {
    Start();
    OpenCard();
    ASSERT_TRUE(Text("Fullscreen"));
    game->Tap(TopMost("art/fullscreen_off.png"));
    EXPECT_TRUE(game->null.app.IsFullscreen());
    game->Settle();
    EXPECT_EQ(game->Sprites("art/fullscreen_on.png").size(), 1u);
    // Switched elsewhere (the desktop's shortcut), the switch shows it in the next frame.
    game->null.app.SetFullscreen(false);
    game->Settle();
    EXPECT_EQ(game->Sprites("art/fullscreen_off.png").size(), 1u);

    Start({}, false);
    OpenCard();
    EXPECT_FALSE(Text("Fullscreen"));
    EXPECT_TRUE(Text("Colour-blind palette"));
}

TEST_F(Settings, ThePaletteSwitchRedrawsTheBoardTheRulesAndTheNumberAndIsKept) {
    Start({{"currentLevel", 20}, {"lastUnlockedLevel", 20}});
    ExpectTilesIn(Palette::Standard, 20);
    OpenCard();
    game->Tap(TopMost("art/palette_off.png"));
    game->Tap(TopMost("art/close.png"));
    ExpectTilesIn(Palette::ColorBlindSafe, 20);
    const auto number = Text("21");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->color, ColorBlindSafeColors::ColorMedium);
    for (const SpriteDraw& arrow : game->Sprites("art/arrow.png")) {
        EXPECT_TRUE(arrow.tint == ColorBlindSafeColors::ColorMedium ||
                    arrow.tint == PaletteMethods::Washed(Palette::ColorBlindSafe,
                                                         ColorBlindSafeColors::ColorMedium, 0.7f));
    }

    // The next start reads it back.
    const std::string kept = *game->store.GetString("palette");
    Start({{"currentLevel", 20}, {"lastUnlockedLevel", 20}, {"palette", kept}});
    ExpectTilesIn(Palette::ColorBlindSafe, 20);
    EXPECT_TRUE(game->null.log.Errors().empty());
}

TEST_F(Settings, ADamagedPaletteIsDroppedWithOneLineAndTheStandardColoursShow) {
    Start({{"palette", std::string("ultraviolet")}});
    EXPECT_EQ(game->null.log.Errors().size(), 1u);
    EXPECT_EQ(game->store.GetString("palette"), "standard");
    ExpectTilesIn(Palette::Standard, 0);
}

}  // namespace
}  // namespace nt::test
