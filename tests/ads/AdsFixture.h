#pragma once
// A scene on the null platform with the pieces the advertising tests share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryStore.h"
#include "platform/null/NullPlatform.h"

namespace nt::test {

// Engine on the null platform with an 800 × 600 canvas and an in-memory store.
class AdsSceneTest : public ::testing::Test {
  protected:
    // The preferences store of the run.
    MemoryStore store;
    // The headless platform.
    NullPlatform null{store};
    // The engine under test.
    Engine engine{null.platform};

    // The engine's scene.
    Scene& scene() { return engine.GetScene(); }
    // Steps the clock by `seconds`, then runs one frame.
    void Frame(double seconds = 0.0) {
        null.clock.Advance(seconds);
        engine.RunFrame();
    }
    // The ordinary log lines so far.
    std::vector<std::string> Logged() const { return null.log.Infos(); }
};

}  // namespace nt::test
