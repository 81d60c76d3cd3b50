#pragma once
// A small game scene on the null platform: a game manager and the board view with test tiles.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Components.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryStore.h"
#include "game/Analytics.h"
#include "game/GameManager.h"
#include "game/GamePreferences.h"
#include "platform/null/NullPlatform.h"
#include "view/TilesRenderer.h"

namespace nt::test {

// Points the game's preferences at a store for the lifetime of the binding; declared before
// the engine, it detaches the store only after the scene that used it has closed.
class StoreBinding {
  public:
    explicit StoreBinding(IKeyValueStore& store) { GamePreferences::SetStore(&store); }
    ~StoreBinding() { GamePreferences::SetStore(nullptr); }
    StoreBinding(const StoreBinding&) = delete;
    StoreBinding& operator=(const StoreBinding&) = delete;
};

// Keeps every custom event the game reports, in order; level events are not the view's
// business.
class EventLog : public IAnalytics {
  public:
    struct Custom {
        std::string name;
        AnalyticsParameters parameters;
    };
    std::vector<Custom> custom;

    void LevelStart(int, const AnalyticsParameters&) override {}
    void LevelComplete(int, const AnalyticsParameters&) override {}
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        custom.push_back({name, parameters});
    }
};

// A new seed for a randomised test, printed so that a failing run can be repeated.
unsigned FreshSeed();

// Names a parameterised test after the `name` field of its case.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// A board every test can read: no tile at an unusual rotation, level 1 not solved. Rows from
// the bottom: [0] Pass0 Turn0 Crossing, [1] Turn90 Fork0 Bridge, [2] Turn180 Fork90 Pass90.
inline constexpr const char* DefaultTiles =
    "Pass,Angle0|Turn,Angle0|Crossing,Angle0|Turn,Angle90|Fork,Angle0|Bridge,Angle0|"
    "Turn,Angle180|Fork,Angle90|Pass,Angle90";

// A board of level 1 that one tap on a rotatable tile solves (as "tiles" stores it), and that
// tile's cell numbered 3 × row + column; empty when the solver finds none.
std::pair<std::string, int> OneTapFromSolved();

// Engine, store and platform; tweens see every clock step in full (no frame gap cap).
class ViewTest : public ::testing::Test {
  protected:
    // Members are destroyed in reverse: the engine closes its scene before the store goes.
    MemoryStore store;
    StoreBinding binding{store};
    NullPlatform null{store};
    Engine engine{null.platform};

    ViewTest() { engine.maxFrameGapSeconds = 100.0; }

    Scene& scene() { return engine.GetScene(); }
    SceneObject& root() { return engine.GetScene().Root(); }
    // Steps the clock, then runs one frame.
    void Frame(double seconds = 0.0) {
        null.clock.Advance(seconds);
        engine.RunFrame();
    }
    // Runs `count` frames without moving the clock, enough for queued input to arrive.
    void Frames(int count = 8) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Loaded on the null mixer.
    AudioClip Clip(const std::string& path) { return AudioClip::Load(null.audio, path); }
    // The clips of every Play request so far, in order.
    std::vector<ClipId> PlayedClips() const;
};

// ViewTest with a game manager and a tiles renderer whose rectangle starts at the canvas
// origin, so that its local coordinates are canvas pixels.
class BoardViewTest : public ViewTest {
  public:
    Board& board() const { return manager->GetBoard(); }
    Tile& TileAt(int row, int column) const { return *board().Tiles[row][column]; }
    // The object the renderer made for a tile in its start phase, wherever the tile is now.
    SceneObject& ObjectOf(const Tile& tile) const { return *_tileObjects.at(&tile); }
    SceneObject& ObjectAt(int row, int column) const { return ObjectOf(TileAt(row, column)); }
    // Canvas position of a cell's centre.
    Vector2 CellCenter(int row, int column) const;

  protected:
    // Every test tile carries the same three sounds.
    AudioClip dragClip = Clip("sound/drag.wav");
    AudioClip dropClip = Clip("sound/drop.wav");
    AudioClip rotateClip = Clip("sound/rotate.wav");
    EventLog analytics;
    SceneObject* boardObject = nullptr;
    TilesRenderer* renderer = nullptr;
    GameManager* manager = nullptr;

    // Stores the level and the tiles, builds the renderer and the game manager, and runs the
    // first frame. The renderer is `size` large with padding `padding`.
    void StartBoard(const std::string& tiles = DefaultTiles, int level = 0,
                    Vector2 size = {900.0f, 600.0f}, float padding = 0.05f);
    // The same without the first frame, for tests that add objects of their own first and then
    // call FirstFrame. The renderer comes first in tree order, so its start phase runs first,
    // unless `managerFirst`.
    void BuildBoard(const std::string& tiles = DefaultTiles, int level = 0,
                    Vector2 size = {900.0f, 600.0f}, float padding = 0.05f,
                    bool managerFirst = false);
    // Runs the start phases and learns which object the renderer made for which tile.
    void FirstFrame();
    // A template of a tile object: image, drag handler, sounds, event trigger.
    Template TileTemplate(const std::string& name);
    // A tap at a canvas point, delivered over the two frames a tap takes.
    void TapAt(Vector2 point);
    // A drag from one canvas point to another in a few moves, then the release.
    void DragBetween(Vector2 from, Vector2 to);
    // `steps` random swaps and turns of the board's tiles (the seed printed), every third a
    // turn, with `afterEach` called after each.
    void PlayRandomMoves(int steps, const std::function<void()>& afterEach);
    // True when a tap on the cell starts a turn, which plays the rotate sound.
    bool TapTurns(int row, int column);
    // The padding fraction the tiles are laid out with, read back from the tile size.
    float PaddingInForce() const;
    // The renderer's children are the nine objects of the first frame (and `otherChildren`
    // objects a test added after it), each at its tile's cell, in its tile's rotation, at the
    // renderer's size.
    void ExpectObjectsFollowModel(std::size_t otherChildren = 0) const;

  private:
    std::unordered_map<const Tile*, SceneObject*> _tileObjects;
};

}  // namespace nt::test
