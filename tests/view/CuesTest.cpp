// The second cues: a tile's picture that says fits / does not fit / marked by the hint, a
// rule's badge that says met / not met, the inks that stand out from every face, and the
// colour-blind-safe palette, chosen before the start or while playing.
#include <cmath>
#include <cstdio>
#include <random>

#include "engine/ui/Theme.h"
#include "game/PalettePreference.h"
#include "levels/Level.h"
#include "levels/LevelColors.h"
#include "levels/Palette.h"
#include "solve/BoardConstraint.h"
#include "tests/view/ViewFixture.h"
#include "view/ConstraintImage.h"
#include "view/ConstraintsController.h"
#include "view/ConstraintsPanel.h"
#include "view/Cues.h"

namespace nt::test {
namespace {

// Measures how far the cues stand out from the colours drawn around them, then plays on real
// boards to see that each cue agrees with the state it reports. The colour helpers come first:
// Times and Over rebuild a colour as it is drawn, and WcagContrast compares two such colours by
// their luminance. The two fixtures add cue children to the tile and rule templates before the
// first frame, so that the objects made from them carry cues. Their checks work out validity from
// the board again and compare it with the cue's look, sprite and ink. Palette changes go through
// PalettePreference, before the start or during play.
double Luminance(Color c) {
    const auto linear = [](float v) {
        // Undoes the sRGB curve, which is a straight line near black and a power above it.
        return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black 0. Alpha is not read, so a see-through
    // colour has to be blended before it comes here.
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The lighter colour goes on top, so the order of the arguments does not matter. Results run from
// 1 for equal luminance to 21 for black and white: 1.05 / 0.05.
double WcagContrast(Color a, Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a grey picture takes when tinted with `c`. The result is opaque whatever the alpha of
// `c`, so a caller that needs the see-through has to put it back.
Color Times(Color c, float grey) {
    return {c.r * grey, c.g * grey, c.b * grey, 1.0f};
}

TEST(CueInk, StandsOutFromEveryFaceATileCanHave) {
    std::vector<std::pair<std::string, Color>> faces;
    for (const Palette palette : {Palette::Standard, Palette::ColorBlindSafe}) {
        const std::string name(PaletteMethods::Name(palette));
        // Indexes 0, 16 and 32 are the first of each sixteen of the 48 catalogue levels; the names
        // count from 1.
        for (const int level : {0, 16, 32})
            faces.emplace_back(name + " level " + std::to_string(level + 1),
                               PaletteMethods::LevelColor(palette, level));
    }
    // A renderer made only to read the default of its hint colour.
    faces.emplace_back("standard hint", TilesRenderer{}.hintIncorrectColor);
    faces.emplace_back("colour-blind-safe hint", ColorBlindSafeColors::HintIncorrectColor);
    for (const float grey : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f})
        faces.emplace_back("grey " + std::to_string(grey), Color{grey, grey, grey, 1.0f});
    // Over the game's deep blue and, for the see-through hints, over black and white too.
    for (const Color behind : {Theme.Background, Color{0, 0, 0, 1}, Color{1, 1, 1, 1}}) {
        for (const auto& [name, face] : faces) {
            // The tile picture's grey darkens the face before it is blended with what lies behind.
            const Color tint = Times(face, TileFaceGrey);
            // Ordinary alpha blending: at alpha 0.5, a tint of 0.8 over black is drawn as 0.4. An
            // opaque face takes nothing from `behind`.
            const Color drawn{face.a * tint.r + (1 - face.a) * behind.r,
                              face.a * tint.g + (1 - face.a) * behind.g,
                              face.a * tint.b + (1 - face.a) * behind.b, 1.0f};
            // CueInk is given the untinted face but is judged against the drawn colour, so it has
            // to allow for the grey and the see-through itself.
            EXPECT_GE(WcagContrast(CueInk(face, behind), drawn), 3.0) << name;
            EXPECT_EQ(CueInk(face, behind).a, 1.0f) << name;
        }
    }
}

// Blends `face` over an opaque `behind` and returns the opaque result, ready for WcagContrast.
Color Over(Color face, Color behind) {
    return {face.a * face.r + (1 - face.a) * behind.r, face.a * face.g + (1 - face.a) * behind.g,
            face.a * face.b + (1 - face.a) * behind.b, 1.0f};
}

// Every mark against what surrounds it as drawn, in both palettes and every level's colour,
// from the theme's colours: a tile's studs and the hint's crosses on the tinted tile picture,
// a rule's badge and ring on the rule's panel over the background.
TEST(SecondCues, EveryMarkStandsOutByThreeToOneInBothPalettesOnEveryLevelColour) {
    // The rule panel as it is drawn, flattened once because it is the same for every level and
    // palette.
    const Color panel = Over(Theme.RuleFace, Theme.Background);
    struct Hint {
        Palette palette;
        Color color;
    };
    const Hint hints[] = {{Palette::Standard, TilesRenderer{}.hintIncorrectColor},
                          {Palette::ColorBlindSafe, ColorBlindSafeColors::HintIncorrectColor}};
    // Starts far above 21, the highest ratio there is, so the first mark measured takes its place.
    double weakest = 1e9;
    std::string weakestName;
    // Checks one mark and remembers the weakest so far, which is printed at the end even when
    // every check passes.
    const auto expect = [&](const std::string& name, Color mark, Color around) {
        const double contrast = WcagContrast(mark, around);
        EXPECT_GE(contrast, 3.0) << name;
        if (contrast < weakest) {
            weakest = contrast;
            weakestName = name;
        }
    };
    for (const Hint& hint : hints) {
        const std::string palette(PaletteMethods::Name(hint.palette));
        for (int level = 0; level < Level::Count(); ++level) {
            const std::string name = palette + " level " + std::to_string(level + 1);
            const Color color = PaletteMethods::LevelColor(hint.palette, level);
            // The colour of a rule that is not met, made with the display's own constant so that
            // the two cannot drift apart.
            const Color washed =
                PaletteMethods::Washed(hint.palette, color, ConstraintImage::NotMetDesaturation);
            expect(name + " studs", CueInk(color, Theme.Background), Times(color, TileFaceGrey));
            expect(name + " badge", RuleCueInk(color), panel);
            expect(name + " ring", RuleCueInk(washed), panel);
            // The standard palette's badges keep the rule's own colours.
            if (hint.palette == Palette::Standard) {
                // The ink must be the rule's colour unchanged here, so the ratios above hold for
                // the plain level colour and its washed form.
                EXPECT_EQ(RuleCueInk(color), color) << name;
                EXPECT_EQ(RuleCueInk(washed), washed) << name;
            }
        }
        const Color solid{hint.color.r, hint.color.g, hint.color.b, 1.0f};
        Color tinted = Times(hint.color, TileFaceGrey);
        // Times made the colour opaque; without its alpha back, Over would ignore the background.
        tinted.a = hint.color.a;
        const Color seeThrough = Over(tinted, Theme.Background);
        expect(palette + " crosses, see-through", CueInk(hint.color, Theme.Background), seeThrough);
        // A press makes the hint's marks solid, so the crosses have to stand out in that state as
        // well.
        expect(palette + " crosses, solid", CueInk(solid, Theme.Background),
               Times(solid, TileFaceGrey));
    }
    std::printf("weakest mark: %s at %.2f : 1\n", weakestName.c_str(), weakest);
}

// Tile templates with a cue child, as the game's scene makes them; black shows through.
class TileCueTest : public BoardViewTest {
  protected:
    // The two sprites differ, so comparing an image's sprite shows which of the pictures it was
    // given.
    Sprite fits{101, {256.0f, 256.0f}};
    Sprite hint{102, {256.0f, 256.0f}};

    // Wraps the five tile templates after BuildBoard and before FirstFrame. The order matters:
    // tiles made from unwrapped templates would have no cue, and CueAt would have nothing to
    // return.
    void Start(int level = 0, const std::string& tiles = DefaultTiles) {
        BuildBoard(tiles, level);
        for (Template* tileTemplate :
             {&renderer->turnTileTemplate, &renderer->passTileTemplate, &renderer->forkTileTemplate,
              &renderer->crossingTileTemplate, &renderer->bridgeTileTemplate}) {
            *tileTemplate = [this, plain = *tileTemplate](SceneObject& tile) {
                // `plain` is a copy of the earlier template. Calling through the pointer instead
                // would run this wrapper again, without end.
                plain(tile);
                SceneObject& cue = tile.CreateChild("cue");
                // The cue lies over the tile, so it must not catch the presses meant for the tile.
                cue.AddComponent<Image>().raycastTarget = false;
                auto& tileCue = cue.AddComponent<TileCue>();
                tileCue.FitsSprite = fits;
                tileCue.HintSprite = hint;
            };
        }
        FirstFrame();
    }
    // Looks the cue up through the cell's present object at each call, so the answer stays right
    // after tiles have moved.
    TileCue& CueAt(int row, int column) const {
        return *ObjectAt(row, column).GetComponentInChildren<TileCue>();
    }
    Image& CueImageAt(int row, int column) const {
        return *CueAt(row, column).GetComponent<Image>();
    }
    Color ColourAt(int row, int column) const {
        return ObjectAt(row, column).GetComponent<Image>()->color;
    }
    // Every cue says what its tile's colour says, in the ink for that colour.
    void ExpectCuesFollowValidity() const {
        // Cells are numbered row by row: k = 5 is row 1, column 2.
        for (int k = 0; k < 9; ++k) {
            const int row = k / 3;
            const int column = k % 3;
            // Asked of the board and not read from the tile's colour, so a wrongly coloured tile
            // cannot make a wrong cue pass.
            const bool fitting = board().IsTileValid(row, column);
            SCOPED_TRACE("cell " + std::to_string(k));
            EXPECT_EQ(CueAt(row, column).Look(), fitting ? TileLook::Fits : TileLook::DoesNotFit);
            // A tile that does not fit shows no picture at all, so sprite and ink are compared
            // only for one that fits.
            EXPECT_EQ(CueImageAt(row, column).enabled, fitting);
            if (fitting) {
                EXPECT_EQ(CueImageAt(row, column).sprite, fits);
                EXPECT_EQ(CueImageAt(row, column).color, CueInk(ColourAt(row, column), Color{}));
            }
        }
    }
    // A copy of the board with the tiles of two cells of different types exchanged.
    TileGrid BoardWithTwoCellsSwapped(int a, int b) const {
        // The two cells must hold tiles that differ, or the copy equals the board and a hint made
        // from it marks nothing.
        TileGrid copy;
        for (int k = 0; k < 9; ++k) {
            const Tile& tile = TileAt(k / 3, k % 3);
            // New tiles are made, since sharing the board's own would tie the copy to later turns
            // on the board.
            copy[k / 3][k % 3] = std::make_shared<Tile>(tile.Type, tile.Rotation);
        }
        std::swap(copy[a / 3][a % 3], copy[b / 3][b % 3]);
        return copy;
    }
};

TEST_F(TileCueTest, FitsAndDoesNotFitFollowEveryMove) {
    Start();
    ExpectCuesFollowValidity();
    // Counts the fitting tiles met on the way, because the sprite and ink checks are skipped for
    // the others and could all be skipped unnoticed.
    int fitting = 0;
    PlayRandomMoves(40, [&] {
        ExpectCuesFollowValidity();
        for (int k = 0; k < 9; ++k)
            fitting += board().IsTileValid(k / 3, k % 3) ? 1 : 0;
    });
    EXPECT_GT(fitting, 0) << "no step had a fitting tile to look at";
}

TEST_F(TileCueTest, TheHintMarksItsTilesUntilTheNextRecolouring) {
    Start(3);
    // The hint differs from the board in cells 0 (a pass) and 1 (a turn).
    renderer->ShowHint(BoardWithTwoCellsSwapped(0, 1));
    for (int k = 0; k < 9; ++k) {
        const int row = k / 3;
        const int column = k % 3;
        SCOPED_TRACE("cell " + std::to_string(k));
        // The exchanged cells are the only ones where hint and board differ; the rest may fit or
        // not, but must not be marked.
        if (k <= 1) {
            EXPECT_EQ(CueAt(row, column).Look(), TileLook::HintMarked);
            EXPECT_TRUE(CueImageAt(row, column).enabled);
            EXPECT_EQ(CueImageAt(row, column).sprite, hint);
            EXPECT_EQ(CueImageAt(row, column).color, CueInk(renderer->hintIncorrectColor, Color{}));
        } else {
            EXPECT_NE(CueAt(row, column).Look(), TileLook::HintMarked);
        }
    }
    // The press that makes the marks solid keeps them marked.
    null.events.Pointer(PointerEvent::Type::Down, {750.0f, 550.0f});
    // The press is handled in a frame, so the marks are read only after one has run.
    Frame();
    EXPECT_EQ(ColourAt(0, 0).a, 1.0f);
    EXPECT_EQ(CueAt(0, 0).Look(), TileLook::HintMarked);
    // A solid face no longer lets the background through, so the ink has to be worked out anew
    // from the changed colour.
    EXPECT_EQ(CueImageAt(0, 0).color, CueInk(ColourAt(0, 0), Color{}))
        << "the ink of the solid mark";
    EXPECT_EQ(CueAt(0, 1).Look(), TileLook::HintMarked);
    // The next move recolours every tile, and the marks go with the colours.
    board().Swap(TileAt(2, 0), TileAt(2, 2));
    // No frame runs after the swap, so colours and cues have to be up to date as soon as the board
    // has changed.
    ExpectCuesFollowValidity();
}

TEST_F(TileCueTest, TheColourBlindSafePaletteColoursTilesAndKeepsTheCues) {
    // Chosen before the board exists, so the very first colouring must already use it.
    PalettePreference::SetCurrent(Palette::ColorBlindSafe);
    Start(20);
    // Index 20 lies in the medium band.
    const Color level = ColorBlindSafeColors::ColorMedium;
    for (int k = 0; k < 9; ++k) {
        const int row = k / 3;
        const int column = k % 3;
        // A tile that fits has the full level colour; one that does not has it washed by 0.5,
        // where rule pictures use 0.7.
        EXPECT_EQ(ColourAt(row, column),
                  board().IsTileValid(row, column)
                      ? level
                      : PaletteMethods::Washed(Palette::ColorBlindSafe, level, 0.5f))
            << "cell " << k;
    }
    ExpectCuesFollowValidity();
    renderer->ShowHint(BoardWithTwoCellsSwapped(0, 1));
    EXPECT_EQ(ColourAt(0, 0), ColorBlindSafeColors::HintIncorrectColor);
    EXPECT_EQ(CueImageAt(0, 0).color, CueInk(ColorBlindSafeColors::HintIncorrectColor, Color{}));
}

TEST_F(TileCueTest, ChangingThePaletteRedrawsTilesAndKeepsTheHintsMarks) {
    Start(40);
    renderer->ShowHint(BoardWithTwoCellsSwapped(0, 1));
    // The marks take the new colour and keep the see-through they have until the next press.
    const float seeThrough = ColourAt(0, 0).a;
    // With a mark that is already opaque, the check that its alpha survives the palette change
    // would prove nothing.
    ASSERT_LT(seeThrough, 1.0f);
    PalettePreference::SetCurrent(Palette::ColorBlindSafe);
    // The expected mark takes red, green and blue from the new palette and its alpha from the old
    // mark.
    Color marked = ColorBlindSafeColors::HintIncorrectColor;
    marked.a = seeThrough;
    EXPECT_EQ(ColourAt(0, 0), marked);
    EXPECT_EQ(CueAt(0, 1).Look(), TileLook::HintMarked);
    // Starts at 2 because cells 0 and 1 carry the hint's marks; the others show validity in the
    // new palette.
    for (int k = 2; k < 9; ++k) {
        const int row = k / 3;
        const int column = k % 3;
        const Color level = ColorBlindSafeColors::ColorHard;
        EXPECT_EQ(ColourAt(row, column),
                  board().IsTileValid(row, column)
                      ? level
                      : PaletteMethods::Washed(Palette::ColorBlindSafe, level, 0.5f))
            << "cell " << k;
    }
    // Back to the standard colours after the press: solid marks stay solid.
    null.events.Pointer(PointerEvent::Type::Down, {750.0f, 550.0f});
    Frame();
    PalettePreference::SetCurrent(Palette::Standard);
    // The renderer's own hint colour is see-through, and going back to it must not undo the press,
    // hence alpha 1.
    Color solid = renderer->hintIncorrectColor;
    solid.a = 1.0f;
    EXPECT_EQ(ColourAt(0, 0), solid);
    EXPECT_EQ(ColourAt(0, 1), solid);
    EXPECT_EQ(CueAt(0, 0).Look(), TileLook::HintMarked);
}

// Display templates whose pictures carry a badge below them, as the game's scene makes them.
class RuleCueTest : public BoardViewTest {
  protected:
    Sprite met{201, {128.0f, 128.0f}};
    Sprite notMet{202, {128.0f, 128.0f}};
    ConstraintsController* controller = nullptr;

    // Builds one picture per rule of the level. The arrow has to be the first child, as the checks
    // read the rule's colour from GetChild(0).
    Template DisplayTemplate(int level) {
        return [this, level](SceneObject& display) {
            auto& panel = display.AddComponent<ConstraintsPanel>();
            for (const auto& constraint : Level::Get(level)) {
                SceneObject& picture = display.CreateChild("picture");
                picture.CreateChild("arrow").AddComponent<Image>();
                // Only a forbidden path gets this child, so the badge's position varies: third
                // without the sign, fourth with it. The checks therefore find the badge by its
                // RuleCue component.
                if (constraint->Type == ConstraintType::PathNotExists)
                    picture.CreateChild("forbidden").AddComponent<Image>();
                picture.CreateChild("animals");
                SceneObject& badge = picture.CreateChild("badge");
                badge.AddComponent<Image>();
                auto& cue = badge.AddComponent<RuleCue>();
                cue.MetSprite = met;
                cue.NotMetSprite = notMet;
                panel.ConstraintImages.push_back(&picture.AddComponent<ConstraintImage>());
            }
        };
    }
    // Gives every level a template, so a test can move to any level. The manager exists only after
    // BuildBoard and has to be set before FirstFrame, in which the controller shows its first
    // copy.
    void StartDisplay(int level) {
        controller = &root().CreateChild("constraints").AddComponent<ConstraintsController>();
        for (int i = 0; i < Level::Count(); ++i)
            controller->LevelConstraints.push_back(DisplayTemplate(i));
        BuildBoard(DefaultTiles, level);
        controller->GameManager = manager;
        FirstFrame();
    }
    // Every badge says whether its rule holds, in the colour of the rule's arrow.
    void ExpectBadgesFollowTheRules() const {
        const auto& pictures = controller->CurrentConstraintsObject()
                                   ->GetComponent<ConstraintsPanel>()
                                   ->ConstraintImages;
        const ConstraintList& rules = Level::Get(manager->GetCurrentLevel());
        // Stops the check here when the sizes differ, because the loop uses one index for both
        // lists.
        ASSERT_EQ(pictures.size(), rules.size());
        for (std::size_t k = 0; k < rules.size(); ++k) {
            const SceneObject& picture = pictures[k]->GetObject();
            const RuleCue& cue = *picture.GetComponentInChildren<RuleCue>();
            const Image& badge = *cue.GetComponent<Image>();
            // Worked out from the rule and the board, apart from anything the display has stored.
            const bool holds = IsValid(board(), *rules[k]);
            EXPECT_EQ(cue.Met(), holds) << "rule " << k;
            EXPECT_EQ(badge.sprite, holds ? met : notMet) << "rule " << k;
            // The arrow already has the washed colour when its rule is not met, so this covers the
            // ink of both states.
            EXPECT_EQ(badge.color, RuleCueInk(picture.GetChild(0).GetComponent<Image>()->color))
                << "rule " << k;
        }
    }
};

TEST_F(RuleCueTest, MetAndNotMetFollowEveryBoardChangeInEveryBand) {
    // The seed changes between runs and is shown with any failure, so the same moves can be played
    // again.
    const unsigned seed = FreshSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> cell(0, 8);
    // Level 38 has ten rules of both kinds; the others stand for the green and amber bands.
    StartDisplay(37);
    int held = 0;
    // The first round stays on the starting level; each of the others moves one level on before
    // its thirty steps.
    for (const bool nextLevel : {false, true, true}) {
        if (nextLevel)
            manager->NextLevel();
        for (int step = 0; step < 30; ++step) {
            const int a = cell(random);
            // The partner is four cells on, round the nine, so it is never the same cell: for a =
            // 7 it is (7 + 4) % 9 = 2, row 0 and column 2.
            board().Swap(TileAt(a / 3, a % 3), TileAt((a + 4) % 9 / 3, (a + 4) % 9 % 3));
            // Turns the tile that the swap has just brought to cell `a`, on even steps only, so
            // swaps are also checked alone.
            if (step % 2 == 0)
                board().RotateRight(TileAt(a / 3, a % 3));
            ExpectBadgesFollowTheRules();
            // Without a count of the rules that held, a run that only ever saw unmet badges would
            // pass too.
            for (const auto& rule : Level::Get(manager->GetCurrentLevel()))
                held += IsValid(board(), *rule) ? 1 : 0;
        }
    }
    EXPECT_GT(held, 0) << "no rule held on any board tried";
}

TEST_F(RuleCueTest, APaletteChangeRedrawsThePicturesAndTheLevelColoursStayPerBand) {
    StartDisplay(5);
    PalettePreference::SetCurrent(Palette::ColorBlindSafe);
    ExpectBadgesFollowTheRules();
    // The reference is used again after the second palette change, so the pictures must be
    // recoloured in place and not replaced.
    const ConstraintImage& first = *controller->CurrentConstraintsObject()
                                        ->GetComponent<ConstraintsPanel>()
                                        ->ConstraintImages[0];
    const Color arrow = first.GetObject().GetChild(0).GetComponent<Image>()->color;
    const Color easy = ColorBlindSafeColors::ColorEasy;
    // Either colour will do, as it depends on whether the rule holds on the default board; which
    // one is right was checked just above through the badges.
    EXPECT_TRUE(arrow == easy ||
                arrow == PaletteMethods::Washed(Palette::ColorBlindSafe, easy, 0.7f));
    PalettePreference::SetCurrent(Palette::Standard);
    const Color standard = first.GetObject().GetChild(0).GetComponent<Image>()->color;
    // Index 5 is in the easy band, and going back to the standard palette has to bring back that
    // band's own colour, full or washed.
    const Color green = LevelColorProvider::GetLevelColor(5);
    EXPECT_TRUE(standard == green || standard == ColorMethods::Desaturated(green, 0.7f));
}

}  // namespace
}  // namespace nt::test
