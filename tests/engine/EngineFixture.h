#pragma once
// A scene on the null platform, with a journal that test components write to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Components.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryStore.h"
#include "platform/null/NullPlatform.h"

namespace nt::test {

// The order in which test components report what happened to them.
using Journal = std::vector<std::string>;

// Engine, null platform and store; the canvas is 800 × 600.
class EngineTest : public ::testing::Test {
  protected:
    // Declared first so it outlives the scene, whose closing writes to it.
    Journal journal;
    MemoryStore store;
    NullPlatform null{store};
    Engine engine{null.platform};

    Scene& scene() { return engine.GetScene(); }
    SceneObject& root() { return engine.GetScene().Root(); }

    // Steps the clock, then runs one frame.
    bool Frame(double seconds = 0.0) {
        null.clock.Advance(seconds);
        return engine.RunFrame();
    }
    // Runs frames until the queued input is used up, at most `limit`.
    void FramesUntilInputDone(int limit = 10) {
        do {
            engine.RunFrame();
        } while (engine.SecondsUntilDue() == 0.0 && --limit > 0);
    }

    // A child with a pointer-hit image covering the rectangle from `min`, `size` wide, with its
    // pivot and anchors at the lower-left corner so the numbers read as canvas pixels.
    SceneObject& Box(SceneObject& parent, const std::string& name, Vector2 min, Vector2 size) {
        SceneObject& box = parent.CreateChild(name);
        box.SetAnchors({0, 0});
        box.SetPivot({0, 0});
        box.SetAnchoredPosition(min);
        box.SetSize(size);
        box.AddComponent<Image>();
        return box;
    }
};

// Writes every life-cycle call to the test's journal as "name:Phase".
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}
    // Only the first Update is journalled, as every frame has one.
    int updates = 0;

  protected:
    void Awake() override { _journal.push_back(_name + ":Awake"); }
    void Start() override { _journal.push_back(_name + ":Start"); }
    void Update() override {
        if (updates++ == 0)
            _journal.push_back(_name + ":Update");
    }
    void OnDestroy() override { _journal.push_back(_name + ":OnDestroy"); }
    void OnRectSizeChanged() override { _journal.push_back(_name + ":Size"); }

    std::vector<std::string>& _journal;
    std::string _name;
};

}  // namespace nt::test
