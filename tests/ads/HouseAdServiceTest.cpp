/*
 * Drives the house advertisement service on the null platform, moving time by hand with Frame and
 * tapping at canvas points, then checks what was drawn, counted or logged. The service shows its
 * cards over a tappable board, so the board's tap count tells whether a card let input through.
 * LoadedAd supplies ads that have already waited out the load delay, and their events feed
 * counters shared by the ads of a test. The last test runs the service under AdManager.
 */
#include "ads/HouseAdService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/HouseAdCard.h"
#include "ads/HouseAdTips.h"
#include "engine/Components.h"
#include "tests/ads/AdsFixture.h"

namespace nt::test {
namespace {

// A scene with a tappable "board" over most of the canvas and the house service.
class HouseAdServiceTest : public AdsSceneTest {
  protected:
    HouseAdServiceTest() {
        SceneObject& board = scene().Root().CreateChild("Board");
        board.SetSize({700, 560});
        board.AddComponent<Image>();
        board.AddComponent<Button>().AddListener([this] { ++boardTaps; });
    }

    // Taps at `point` and runs the frames the tap needs.
    void Tap(Vector2 point) {
        null.events.Tap(point.x, point.y);
        for (int frame = 0; frame < 3; ++frame)
            Frame();
    }
    // An advertisement that has loaded, with counters on its events.
    std::shared_ptr<IInterstitialAd> LoadedAd() {
        auto ad = service.CreateInterstitial("house");
        ad->OnAdOpening.Add([this] { ++openings; });
        ad->OnAdClosed.Add([this] { ++closings; });
        ad->LoadAd(AdRequest{});
        // One frame as long as the whole delay is enough to finish the load, so callers get an ad
        // that is ready to show.
        Frame(service.loadDelaySeconds);
        EXPECT_TRUE(ad->IsLoaded());
        return ad;
    }
    // The open card; fails the test when none is open.
    HouseAdCard& Card() {
        HouseAdCard* card = HouseAdCard::Find(scene());
        EXPECT_NE(card, nullptr) << "no card is open";
        return *card;
    }
    std::vector<std::string> DrawnTexts() const {
        std::vector<std::string> texts;
        for (const auto& text : null.renderer.LastTexts())
            texts.push_back(text.text);
        return texts;
    }

    // Built before the constructor body adds the board, and destroyed before the base fixture that
    // it takes the scene from.
    HouseAdService service{scene()};
    int boardTaps = 0;
    int openings = 0;
    int closings = 0;
};

TEST_F(HouseAdServiceTest, InitialisationCompletesFromTheFrameLoopOnce) {
    int completions = 0;
    service.Initialize([&completions](const AdInitializationStatus&) { ++completions; });
    // Initialize must not call back from inside itself; the callback waits for the next frame.
    EXPECT_EQ(completions, 0);
    Frame();
    EXPECT_EQ(completions, 1);
    Frame(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(HouseAdServiceTest, AnAdvertisementLoadsAfterItsDelay) {
    Frame();
    auto ad = service.CreateInterstitial("house");
    int loads = 0;
    ad->OnAdLoaded.Add([&loads] { ++loads; });
    ad->LoadAd(AdRequest{});
    Frame(0.5);
    // Frame times add up: 0.5 + 0.9 = 1.4 seconds is still too early, and the 0.2 below brings
    // 1.6, so the delay has to lie between the two.
    Frame(0.9);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(loads, 0);
    Frame(0.2);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(loads, 1);
    Frame(5.0);
    EXPECT_EQ(loads, 1);
}

TEST_F(HouseAdServiceTest, DestroyedOrDroppedAdvertisementsNeverReportLoaded) {
    Frame();
    auto destroyed = service.CreateInterstitial("house");
    int loads = 0;
    destroyed->OnAdLoaded.Add([&loads] { ++loads; });
    destroyed->LoadAd(AdRequest{});
    auto dropped = service.CreateInterstitial("house");
    dropped->LoadAd(AdRequest{});
    // Both loads are still pending here. One ad is destroyed while its handle is kept, the other
    // loses the handle this test held, and the two-second frame outlasts the delay so that a
    // leftover load would run.
    destroyed->Destroy();
    dropped.reset();
    Frame(2.0);
    EXPECT_FALSE(destroyed->IsLoaded());
    EXPECT_EQ(loads, 0);
}

TEST_F(HouseAdServiceTest, ShowPutsACardAboveEverythingThatSwallowsTapsOnTheBoard) {
    const Vector2 boardCentre{400, 300};
    Tap(boardCentre);
    ASSERT_EQ(boardTaps, 1);

    auto ad = LoadedAd();
    ad->Show();
    EXPECT_EQ(openings, 1);
    EXPECT_FALSE(ad->IsLoaded());
    // Something made after the card must not cover it.
    scene().Root().CreateChild("Later").AddComponent<Image>();
    Frame();

    SceneObject& root = scene().Root();
    // The card must have returned to the end of the child list, past the object added after it.
    EXPECT_EQ(&root.GetChild(root.ChildCount() - 1), &Card().GetObject());
    const auto sprites = null.renderer.LastSprites();
    ASSERT_GE(sprites.size(), 3u);
    // The backdrop covers the canvas, and only the card's own parts draw after it.
    const auto backdrop = std::find_if(sprites.begin(), sprites.end(), [](const SpriteDraw& s) {
        return s.size.x == 800.0f && s.size.y == 600.0f && s.tint.a < 1.0f;
    });
    ASSERT_NE(backdrop, sprites.end());
    // The distance counts the backdrop itself, so 3 leaves room for just two sprites after it, and
    // the later image must come before.
    EXPECT_EQ(sprites.end() - backdrop, 3) << "backdrop, panel and close button come last";
    EXPECT_THAT(DrawnTexts(), ::testing::Contains(HouseAdTips()[0].heading));
    EXPECT_NE(null.renderer.TextureOf("art/panel.png"), 0u);
    EXPECT_NE(null.renderer.TextureOf("art/close.png"), 0u);

    // Both on the board: under the panel and beside it, under the backdrop alone.
    Tap(boardCentre);
    Tap({60, 300});
    EXPECT_EQ(boardTaps, 1);
    EXPECT_EQ(closings, 0);
}

TEST_F(HouseAdServiceTest, TheCloseButtonRemovesTheCardAndRaisesClosed) {
    auto ad = LoadedAd();
    ad->Show();
    Frame();
    Tap(Card().CloseButton().WorldCenter());
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(HouseAdCard::Find(scene()), nullptr);
    EXPECT_THAT(DrawnTexts(), ::testing::IsEmpty());
    Tap({400, 300});
    // The count is 1, not 2: the tap that closed the card must not count on the board, and this
    // one must.
    EXPECT_EQ(boardTaps, 1);
    // A shown advertisement is spent.
    ad->Show();
    EXPECT_EQ(openings, 1);
}

TEST_F(HouseAdServiceTest, OneCardAtATime) {
    auto first = LoadedAd();
    auto second = LoadedAd();
    first->Show();
    second->Show();
    EXPECT_EQ(openings, 1);
    // A refused Show leaves the second ad loaded, so it can still be shown once the first card is
    // closed.
    EXPECT_TRUE(second->IsLoaded());
    Frame();
    Tap(Card().CloseButton().WorldCenter());
    second->Show();
    EXPECT_EQ(openings, 2);
}

TEST_F(HouseAdServiceTest, TipsTakeTurnsAndEndWithTheInvitationToRate) {
    const auto tips = HouseAdTips();
    ASSERT_GE(tips.size(), 2u);
    EXPECT_THAT(tips.back().line1, ::testing::HasSubstr("rate"));
    // Running one past the end checks the wrap: with 3 tips the rounds expect tips 0, 1, 2 and 0
    // again. Each round uses a new ad, so the turn has to be kept outside the ads.
    for (std::size_t shown = 0; shown <= tips.size(); ++shown) {
        SCOPED_TRACE(shown);
        auto ad = LoadedAd();
        ad->Show();
        Frame();
        EXPECT_THAT(DrawnTexts(), ::testing::Contains(tips[shown % tips.size()].heading));
        Tap(Card().CloseButton().WorldCenter());
    }
}

TEST_F(HouseAdServiceTest, TheCardFitsAndClosesAtAnyCanvasSize) {
    auto ad = LoadedAd();
    ad->Show();
    Frame();
    const Vector2 sizes[] = {{360, 640}, {1920, 1080}, {200, 120}, {800, 600}};
    for (const Vector2 size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        null.renderer.SetCanvasSize(size);
        // The same card stays open through all the sizes; the resize event and a frame let it lay
        // itself out again.
        null.events.App(AppEvent::Type::Resized);
        Frame();
        EXPECT_EQ(Card().GetObject().RectSize(), size);
        const SceneObject& panel = Card().Panel();
        const Vector2 centre = panel.WorldCenter();
        EXPECT_NEAR(centre.x, size.x / 2, 0.5f);
        EXPECT_NEAR(centre.y, size.y / 2, 0.5f);
        for (const SceneObject* part :
             {&panel, static_cast<const SceneObject*>(&Card().CloseButton())}) {
            const auto corners = part->WorldCorners();
            EXPECT_GE(corners[0].x, 0.0f);
            EXPECT_GE(corners[0].y, 0.0f);
            EXPECT_LE(corners[2].x, size.x);
            EXPECT_LE(corners[2].y, size.y);
        }
        EXPECT_TRUE(panel.ContainsWorldPoint(Card().CloseButton().WorldCenter()));
    }
    // Ends on a size unlike the last in the list, so the closing tap has to land where the new
    // layout put the button.
    null.renderer.SetCanvasSize({360, 640});
    null.events.App(AppEvent::Type::Resized);
    Frame();
    Tap(Card().CloseButton().WorldCenter());
    EXPECT_EQ(closings, 1);
}

TEST_F(HouseAdServiceTest, ServesTheAdManagerFromStartToAReloadAfterClosing) {
    auto& manager = scene().Root().CreateChild("Ads").AddComponent<AdManager>();
    manager.advertisingService = &service;
    Frame();
    Frame();
    EXPECT_FALSE(manager.IsHintVideoReady());
    Frame(service.loadDelaySeconds);
    ASSERT_TRUE(manager.IsHintVideoReady());
    ASSERT_TRUE(manager.IsLevelWonAdReady());

    int hintsShown = 0;
    manager.ShowHintVideo([&hintsShown] { ++hintsShown; });
    Frame();
    Tap(Card().CloseButton().WorldCenter());
    EXPECT_EQ(hintsShown, 1);
    EXPECT_FALSE(manager.IsHintVideoReady());
    Frame(service.loadDelaySeconds);
    EXPECT_TRUE(manager.IsHintVideoReady());
    // The level won ad is logged as loaded once because it was never shown; the hint ad appears
    // twice, the second time for its reload.
    EXPECT_THAT(Logged(),
                ::testing::ElementsAre("Initializing mobile ads", "Mobile ads initialized",
                                       "Level won interstitial loaded", "Hint interstitial loaded",
                                       "Hint interstitial opened", "Hint interstitial closed",
                                       "Hint interstitial loaded"));
}

}  // namespace
}  // namespace nt::test
