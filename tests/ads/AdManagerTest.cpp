/*
 * Drives an AdManager through scene frames against a fake advertising service and checks the
 * advertisements it creates, the lines it logs and the moment its callbacks run. Each test adjusts
 * the manager or the fake first, then calls Frame() to let the manager start, and plays the
 * service's part by loading, showing or closing the fake advertisements. The log is often cleared
 * in between, so that the expected lines cover only the step under test.
 */
#include "ads/AdManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ads/AdsFixture.h"
#include "tests/support/FakeAdService.h"

namespace nt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The three ids differ, so a mix-up between units shows in the unitId of the created
// advertisement.
const std::string LevelWonUnit = "ca-app-pub-1111111111111111/1111111111";
const std::string HintUnit = "ca-app-pub-2222222222222222/2222222222";
const std::string TestUnit = "ca-app-pub-3940256099942544/1033173712";

// An ad manager on its own object, talking to the fake service.
class AdManagerTest : public AdsSceneTest {
  protected:
    // Only sets fields; the manager starts in the first Frame(), so a test can still change any
    // setting before that.
    AdManagerTest() {
        SceneObject& object = scene().Root().CreateChild("Ads");
        manager = &object.AddComponent<AdManager>();
        manager->levelWonInterstitialAdUnitId = LevelWonUnit;
        manager->hintInterstitialAdUnitId = HintUnit;
        manager->testInterstitialAdUnitId = TestUnit;
        manager->advertisingService = &service;
    }

    // The current advertisement of a unit; fails the test when there is none.
    FakeInterstitialAd& Latest(const std::string& unit) {
        // A fatal assertion needs a void function, so a missing advertisement is recorded as a
        // failure and the first one created is returned in its place.
        FakeInterstitialAd* ad = service.Latest(unit);
        EXPECT_NE(ad, nullptr) << "no advertisement of " << unit;
        return ad != nullptr ? *ad : *service.created.front();
    }

    FakeAdService service;
    AdManager* manager = nullptr;
};

TEST_F(AdManagerTest, ConstructorTakesTheBuildSettings) {
    // Built apart from the fixture's manager, whose unit ids have been overwritten, so the values
    // set by the constructor are visible.
    const AdManager fresh;
    for (const std::string* unit :
         {&fresh.testInterstitialAdUnitId, &fresh.testVideoAdUnitId,
          &fresh.levelWonInterstitialAdUnitId, &fresh.hintInterstitialAdUnitId}) {
        SCOPED_TRACE(*unit);
        // The pattern fixes the length as well: 11 characters of prefix, 16 digits, the slash and
        // 10 digits make 38.
        EXPECT_THAT(*unit, ::testing::MatchesRegex("ca-app-pub-[0-9]{16}/[0-9]{10}"));
        EXPECT_EQ(unit->size(), 38u);
    }
    // The first 27 characters are the prefix and the 16 digits, so the part from the slash on is
    // left open.
    EXPECT_THAT(fresh.testInterstitialAdUnitId, ::testing::StartsWith(TestUnit.substr(0, 27)));
    EXPECT_EQ(fresh.keywords, "game,puzzle,casual");
    EXPECT_TRUE(fresh.adsEnabled);
    EXPECT_FALSE(fresh.testModeEnabled);
    EXPECT_TRUE(fresh.loggingEnabled);
}

// Several frames are run so that a start delayed past the first one would be caught too.
TEST_F(AdManagerTest, AdsDisabledNeverStartsTheService) {
    manager->adsEnabled = false;
    for (int frame = 0; frame < 3; ++frame) {
        Frame(1.0);
        EXPECT_FALSE(manager->IsHintVideoReady());
        EXPECT_FALSE(manager->IsLevelWonAdReady());
    }
    EXPECT_EQ(service.initializeCalls, 0);
    EXPECT_THAT(service.created, IsEmpty());
    EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(AdManagerTest, StartInitialisesThenLoadsLevelWonAndHintWithTheKeywords) {
    Frame();
    // Both lines come from a single frame because the fake completes the initialisation at once
    // unless initializeAtOnce is turned off.
    EXPECT_THAT(Logged(), ElementsAre("Initializing mobile ads", "Mobile ads initialized"));
    // The size is asserted fatally because the lines below index into the list. The order is part
    // of the check: level won first, then hint.
    ASSERT_EQ(service.created.size(), 2u);
    EXPECT_EQ(service.created[0]->unitId, LevelWonUnit);
    EXPECT_EQ(service.created[1]->unitId, HintUnit);
    for (const auto& ad : service.created) {
        ASSERT_EQ(ad->loadRequests.size(), 1u);
        EXPECT_THAT(ad->loadRequests[0].keywords, ElementsAre("game", "puzzle", "casual"));
    }
    // Loading, not loaded yet.
    EXPECT_FALSE(manager->IsLevelWonAdReady());
    EXPECT_FALSE(manager->IsHintVideoReady());

    // Finishing the loads one at a time shows that each ready answer follows its own
    // advertisement.
    Latest(LevelWonUnit).FinishLoading();
    EXPECT_TRUE(manager->IsLevelWonAdReady());
    EXPECT_FALSE(manager->IsHintVideoReady());
    Latest(HintUnit).FinishLoading();
    EXPECT_TRUE(manager->IsHintVideoReady());
}

TEST_F(AdManagerTest, TestModeUsesTheTestUnitForBoth) {
    // Both advertisements now carry the same id, so they are told apart by their position in the
    // created list and not with Latest().
    manager->testModeEnabled = true;
    Frame();
    ASSERT_EQ(service.created.size(), 2u);
    EXPECT_EQ(service.created[0]->unitId, TestUnit);
    EXPECT_EQ(service.created[1]->unitId, TestUnit);
}

TEST_F(AdManagerTest, NotReadyBeforeTheInitialisationCompletes) {
    // Holds the initialisation open while loads are set to succeed at once, so the pending
    // initialisation is all that keeps the advertisements from being ready.
    service.initializeAtOnce = false;
    service.loadAnswer = LoadAnswer::Loads;
    Frame();
    Frame(5.0);
    EXPECT_THAT(Logged(), ElementsAre("Initializing mobile ads"));
    EXPECT_THAT(service.created, IsEmpty());
    EXPECT_FALSE(manager->IsLevelWonAdReady());
    EXPECT_FALSE(manager->IsHintVideoReady());

    // No frame follows: the completion itself has to create and load both advertisements.
    ASSERT_TRUE(service.CompleteInitialization());
    EXPECT_TRUE(manager->IsLevelWonAdReady());
    EXPECT_TRUE(manager->IsHintVideoReady());
}

// A string with n commas gives n + 1 pieces, so "," gives two empty ones and the empty string
// gives one, not none.
TEST_F(AdManagerTest, KeywordsSplitAtEveryCommaKeepingBlanksAndEmptyPieces) {
    const struct {
        std::string keywords;
        std::vector<std::string> expected;
    } cases[] = {
        {"game,puzzle,casual", {"game", "puzzle", "casual"}},
        {" a,b", {" a", "b"}},
        {"a, b ", {"a", " b "}},
        {"", {""}},
        {"a,,b", {"a", "", "b"}},
        {",", {"", ""}},
        {"solo", {"solo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("keywords \"" + c.keywords + "\"");
        manager->keywords = c.keywords;
        // The request is built directly, without a frame, so the service plays no part here.
        EXPECT_EQ(manager->CreateAdRequest().keywords, c.expected);
    }
}

TEST_F(AdManagerTest, EveryEventOfBothAdvertisementsIsLoggedUnderItsName) {
    Frame();
    // Drops the two initialisation lines, leaving only the events raised below.
    null.log.Clear();
    FakeInterstitialAd& levelWon = Latest(LevelWonUnit);
    FakeInterstitialAd& hint = Latest(HintUnit);
    // The level won advertisement fails first and finishes loading later, and its events are mixed
    // with those of the hint. The expected lines follow the order of these calls, so an event
    // logged under the wrong name or out of turn fails the test.
    levelWon.FailLoading("Network error");
    hint.FinishLoading();
    hint.Show();
    hint.LeaveApplication();
    levelWon.FinishLoading();
    levelWon.Show();
    EXPECT_THAT(Logged(),
                ElementsAre("Level won interstitial failed to load: Network error",
                            "Hint interstitial loaded", "Hint interstitial opened",
                            "Hint interstitial caused the user to leave application",
                            "Level won interstitial loaded", "Level won interstitial opened"));
}

TEST_F(AdManagerTest, FailedLoadIsLoggedAndNeverRetried) {
    service.loadAnswer = LoadAnswer::Fails;
    service.failMessage = "No fill";
    Frame();
    // Further frames give a retry the chance to happen. Two advertisements with one load request
    // each mean that neither a new object nor a second load on the old one was tried.
    for (int frame = 0; frame < 5; ++frame)
        Frame(10.0);
    EXPECT_THAT(Logged(), ElementsAre("Initializing mobile ads", "Mobile ads initialized",
                                      "Level won interstitial failed to load: No fill",
                                      "Hint interstitial failed to load: No fill"));
    ASSERT_EQ(service.created.size(), 2u);
    for (const auto& ad : service.created)
        EXPECT_EQ(ad->loadRequests.size(), 1u) << ad->unitId;
    EXPECT_FALSE(manager->IsLevelWonAdReady());
    EXPECT_FALSE(manager->IsHintVideoReady());
}

TEST_F(AdManagerTest, ClosingTheLevelWonAdDestroysItAndLoadsAFreshOneAfterTheClosedLine) {
    service.loadAnswer = LoadAnswer::Loads;
    Frame();
    FakeInterstitialAd& shown = Latest(LevelWonUnit);
    manager->ShowLevelWonAd();
    EXPECT_EQ(shown.shows, 1);
    null.log.Clear();

    // Closing alone must trigger the replacement; no frame is run before the checks.
    shown.Close();
    EXPECT_TRUE(shown.destroyed);
    // The closed advertisement is still counted, so 2 means exactly one replacement.
    ASSERT_EQ(service.AdsFor(LevelWonUnit).size(), 2u);
    FakeInterstitialAd& fresh = Latest(LevelWonUnit);
    EXPECT_FALSE(fresh.destroyed);
    EXPECT_EQ(fresh.loadRequests.size(), 1u);
    // The fresh ad reports loaded inside its load, so this order shows the load came second.
    EXPECT_THAT(Logged(),
                ElementsAre("Level won interstitial closed", "Level won interstitial loaded"));
    EXPECT_TRUE(manager->IsLevelWonAdReady());
    // The hint advertisement is untouched.
    EXPECT_EQ(service.AdsFor(HintUnit).size(), 1u);
}

TEST_F(AdManagerTest, HintCallbackRunsAfterTheClosedLineAndTheReload) {
    service.loadAnswer = LoadAnswer::Loads;
    Frame();
    FakeInterstitialAd& shown = Latest(HintUnit);
    std::vector<std::string> seenByCallback;
    std::size_t hintAdsSeenByCallback = 0;
    int calls = 0;
    // The callback records the log and the number of hint advertisements at the moment it runs.
    // Looking only after Close() could not tell whether the reload came before or after it.
    manager->ShowHintVideo([&] {
        ++calls;
        seenByCallback = Logged();
        hintAdsSeenByCallback = service.AdsFor(HintUnit).size();
    });
    EXPECT_EQ(shown.shows, 1);
    // Showing alone must not run the callback; that waits for the close.
    EXPECT_EQ(calls, 0);
    // Cleared after the show, so the callback sees only the lines that the close produces.
    null.log.Clear();

    shown.Close();
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(seenByCallback,
                ElementsAre("Hint interstitial closed", "Hint interstitial loaded"));
    EXPECT_EQ(hintAdsSeenByCallback, 2u);
    EXPECT_TRUE(manager->IsHintVideoReady());

    // The callback stays with the shown ad; the fresh one closes without it.
    FakeInterstitialAd& fresh = Latest(HintUnit);
    // Shown with an empty callback of its own, so calls would rise to 2 only if the first callback
    // had been kept.
    manager->ShowHintVideo([] {});
    fresh.Close();
    EXPECT_EQ(calls, 1);
    // The original and one replacement for each of the two closes.
    EXPECT_EQ(service.AdsFor(HintUnit).size(), 3u);
}

// Repeats the show, leave, close and reload steps with logging off and checks by counts and ready
// answers that the behaviour is the same.
TEST_F(AdManagerTest, LoggingOffLogsNothingAndChangesNothingElse) {
    manager->loggingEnabled = false;
    service.loadAnswer = LoadAnswer::Loads;
    Frame();
    manager->ShowLevelWonAd();
    Latest(LevelWonUnit).LeaveApplication();
    Latest(LevelWonUnit).Close();
    manager->ShowHintVideo([] {});
    Latest(HintUnit).Close();
    // Changed only now, so the earlier reloads succeed and just the last hint replacement fails to
    // load.
    service.loadAnswer = LoadAnswer::Fails;
    Latest(HintUnit).Close();
    EXPECT_THAT(Logged(), IsEmpty());
    // One close gives the level won unit 1 + 1 = 2 advertisements, and two closes give the hint
    // unit 1 + 2 = 3. The last hint load failed, so only level won is ready.
    EXPECT_EQ(service.AdsFor(LevelWonUnit).size(), 2u);
    EXPECT_EQ(service.AdsFor(HintUnit).size(), 3u);
    EXPECT_TRUE(manager->IsLevelWonAdReady());
    EXPECT_FALSE(manager->IsHintVideoReady());
}

// With ads off nothing is created, and both show calls must return quietly. The hint callback is
// not run as a substitute for a shown advertisement.
TEST_F(AdManagerTest, ShowingWithoutAnAdvertisementDoesNothing) {
    manager->adsEnabled = false;
    Frame();
    bool called = false;
    manager->ShowHintVideo([&called] { called = true; });
    manager->ShowLevelWonAd();
    EXPECT_FALSE(called);
}

TEST_F(AdManagerTest, LateServiceAnswersAfterTheManagerIsGoneAreIgnored) {
    service.initializeAtOnce = false;
    Frame();
    scene().Destroy(manager->GetObject());
    // Gives the removal a frame to take effect before the service answers.
    Frame();
    EXPECT_TRUE(service.CompleteInitialization());
    // An answer that was still acted on would create two advertisements and log a second line, as
    // in the start test.
    EXPECT_THAT(service.created, IsEmpty());
    EXPECT_THAT(Logged(), ElementsAre("Initializing mobile ads"));
}

TEST_F(AdManagerTest, EventsOfAnAdvertisementOutlivingTheManagerAreIgnored) {
    Frame();
    scene().Destroy(manager->GetObject());
    Frame();
    null.log.Clear();
    // Taken from the service's own list, as the advertisement has to be usable after the manager
    // is gone.
    FakeInterstitialAd& levelWon = *service.created[0];
    levelWon.FinishLoading();
    levelWon.Show();
    levelWon.Close();
    EXPECT_THAT(Logged(), IsEmpty());
    // A close normally brings a replacement, so a count still at 2 shows that the event had no
    // effect.
    EXPECT_EQ(service.created.size(), 2u);
}

TEST_F(AdManagerTest, MissingServiceWithAdsOnFailsAtStart) {
    manager->advertisingService = nullptr;
    // The error comes out of the first frame, when the manager starts, not from clearing the
    // pointer.
    EXPECT_THROW(Frame(), std::logic_error);
}

}  // namespace
}  // namespace nt::test
