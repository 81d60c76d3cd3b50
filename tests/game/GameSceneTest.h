#pragma once
// A small game scene on the null platform: the game manager over a recording board view, the
// ad manager over a scripted advertising service, analytics and an in-memory store.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ads/AdManager.h"
#include "base/FolderResources.h"
#include "engine/Components.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryStore.h"
#include "game/GameManager.h"
#include "game/GamePreferences.h"
#include "platform/null/NullPlatform.h"
#include "tests/game/BoardTools.h"
#include "tests/support/FakeAdService.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingBoardView.h"

namespace nt::test {

// The generated resources, where a test may hide a path or put other bytes under it.
class OverlayResources : public IResources {
  public:
    // The replaced bytes, a ResourceNotFound for a hidden path, or the generated file.
    std::vector<std::uint8_t> Load(const std::string& path) override {
        ++loads[path];
        if (const auto it = replaced.find(path); it != replaced.end()) {
            if (!it->second)
                throw ResourceNotFound(path);
            return *it->second;
        }
        return folder.Load(path);
    }

    // Makes `path` missing.
    void Hide(const std::string& path) { replaced[path] = std::nullopt; }
    // Paths reported as on their way.
    bool Awaited(const std::string& path) const override { return awaited.count(path) > 0; }
    // Serves `bytes` under `path`.
    void Replace(const std::string& path, std::vector<std::uint8_t> bytes) {
        replaced[path] = std::move(bytes);
    }

    // The generated resources.
    FolderResources folder{ResourceDir()};
    // Paths the test replaced (none: hidden).
    std::map<std::string, std::optional<std::vector<std::uint8_t>>> replaced;
    // Load calls per path.
    std::map<std::string, int> loads;
    // Paths Awaited reports.
    std::set<std::string> awaited;
};

// The fixture: null platform, store, scripted ads, analytics journal and recording view.
class GameSceneTest : public ::testing::Test {
  protected:
    // Ad units of the two advertisements, told apart by the scripted service.
    static constexpr const char* LevelWonUnit = "level-won";
    static constexpr const char* HintUnit = "hint";

    // Random boards of the fixture are the same in every run.
    static constexpr std::uint32_t SceneSeed = 20240501;

    // Attaches the store to the preferences and seeds the boards.
    GameSceneTest() {
        GamePreferences::SetStore(&store);
        Board::SeedRandom(SceneSeed);
    }
    // Closes the scene before the store goes.
    ~GameSceneTest() override {
        engine.reset();
        GamePreferences::SetStore(nullptr);
    }

    // Builds the ad manager and the game manager (with its win sound); the test adds more
    // before the first frame.
    void BuildScene(bool adsEnabled = true) {
        engine = std::make_unique<Engine>(platform);
        SceneObject& ads = root().CreateChild("ads");
        adManager = &ads.AddComponent<AdManager>();
        adManager->adsEnabled = adsEnabled;
        adManager->loggingEnabled = false;
        adManager->levelWonInterstitialAdUnitId = LevelWonUnit;
        adManager->hintInterstitialAdUnitId = HintUnit;
        adManager->advertisingService = &adService;

        SceneObject& manager = root().CreateChild("game");
        winSound = &manager.AddComponent<AudioSource>();
        winSound->clip = AudioClip::Load(null.audio, "sound/win.wav");
        game = &manager.AddComponent<GameManager>();
        game->tilesRenderer = &view;
        game->winSound = winSound;
        game->adManager = adManager;
        game->analytics = &analytics;
    }

    // Runs the first frame (creation and start phases).
    void StartScene() { Frame(); }

    // Steps the clock, then runs one frame.
    bool Frame(double seconds = 0.0) {
        null.clock.Advance(seconds);
        return engine->RunFrame();
    }

    // The scene's root object.
    SceneObject& root() { return engine->GetScene().Root(); }
    // The scene.
    Scene& scene() { return engine->GetScene(); }
    // The game manager's board.
    Board& board() { return game->GetBoard(); }

    // Stores the arrangement the game manager restores in its creation phase.
    void StoreTiles(const TileGrid& tiles) { GamePreferences::SetTiles(tiles); }

    // Lets the current level-won advertisement finish loading.
    void LoadLevelWonAd() { adService.Latest(LevelWonUnit)->FinishLoading(); }
    // Lets the current hint advertisement finish loading.
    void LoadHintAd() { adService.Latest(HintUnit)->FinishLoading(); }
    // An object with a button and, on a child, its picture.
    SceneObject& AddButton(const std::string& name) {
        SceneObject& object = root().CreateChild(name);
        object.AddComponent<Button>();
        object.CreateChild(name + " picture").AddComponent<Image>();
        return object;
    }
    // True when the object's button is interactable and its picture shown; fails the test
    // when the two disagree.
    static bool IsActive(const SceneObject& object) {
        const bool interactable = object.GetComponent<Button>()->interactable;
        const bool shown = object.GetComponentInChildren<Image>()->enabled;
        EXPECT_EQ(interactable, shown) << object.Name();
        return interactable && shown;
    }
    // Clicks the object's button as a tap would.
    static void Click(const SceneObject& object) {
        object.GetComponent<Button>()->OnPointerClick(PointerEventData{});
    }
    // How often the win sound was started.
    // Number of times any level-won advertisement was shown.
    int LevelWonShows() const {
        int shows = 0;
        for (const FakeInterstitialAd* ad : adService.AdsFor(LevelWonUnit))
            shows += ad->shows;
        return shows;
    }
    int WinSoundsPlayed() const {
        return static_cast<int>(null.audio.PlayCount(winSound->clip.id));
    }

    // The preferences.
    MemoryStore store;
    // The headless services.
    NullPlatform null{store};
    // The solutions the hint button reads.
    OverlayResources resources;
    // The null services with the overlay resources.
    Platform platform{null.clock, null.events, null.renderer, null.audio,
                      resources,  store,       null.log,      null.app};
    // The advertising service under the ad manager.
    FakeAdService adService;
    // What the game manager reported.
    RecordingAnalytics analytics;
    // What the game flow asked of the board view.
    RecordingBoardView view;
    // The frame loop and its scene, made by BuildScene.
    std::unique_ptr<Engine> engine;
    // The scene's ad manager.
    AdManager* adManager = nullptr;
    // The game manager's win sound.
    AudioSource* winSound = nullptr;
    // The game manager.
    GameManager* game = nullptr;
};

}  // namespace nt::test
