#include "platform/sdl/CanvasTransform.h"

#include <gtest/gtest.h>

namespace nt {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

TEST(CanvasTransform, FlipsYBetweenWindowAndWorldBothWays) {
    const CanvasTransform t{{400, 800}, {400, 800}};
    struct Case {
        Vector2 window;
        Vector2 world;
    };
    const Case cases[] = {
        {{0, 0}, {0, 800}},      // top left of the window is the top of the canvas
        {{0, 800}, {0, 0}},      // bottom left is the world origin
        {{400, 800}, {400, 0}},  // bottom right
        {{100, 200}, {100, 600}},
    };
    for (const Case& c : cases) {
        ExpectNear(t.WindowToWorld(c.window), c.world);
        ExpectNear(t.WorldToWindow(c.world), c.window);
    }
}

TEST(CanvasTransform, NormalisedFingerPositionsLandOnTheCanvas) {
    const CanvasTransform t{{400, 800}, {800, 1600}};
    ExpectNear(t.NormalizedToWorld({0.0f, 0.0f}), {0, 800});
    ExpectNear(t.NormalizedToWorld({0.25f, 0.75f}), {100, 200});
    // A finger and a mouse at the same spot agree even on a dense display.
    ExpectNear(t.NormalizedToWorld({0.25f, 0.75f}), t.WindowToWorld({100, 600}));
}

TEST(CanvasTransform, DenseDisplayScalesWorldToDrawablePixels) {
    const CanvasTransform t{{400, 800}, {800, 1600}};
    ExpectNear(t.PixelScale(), {2, 2});
    ExpectNear(t.WorldToPixel({100, 600}), {200, 400});
    ExpectNear(t.WorldToPixel({0, 0}), {0, 1600});
    ExpectNear(t.WorldSizeToPixels({10, 20}), {20, 40});
}

TEST(CanvasTransform, UnsizedWindowKeepsANeutralScale) {
    const CanvasTransform t{{0, 0}, {0, 0}};
    ExpectNear(t.PixelScale(), {1, 1});
}

TEST(FitWindowSize, ScalesDownKeepingAspectButNeverUp) {
    struct Case {
        Vector2 bounds;
        Vector2 expected;
    };
    const Case cases[] = {
        {{1920, 1040}, {585, 1040}},  // a landscape desktop: height decides
        {{1024, 768}, {432, 768}},    // SDL's dummy display
        {{2560, 1600}, {720, 1280}},  // fits already: unchanged
        {{300, 2000}, {300, 533}},    // a narrow display: width decides
        {{0, 0}, {720, 1280}},        // unknown bounds: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bounds.x << "x" << c.bounds.y);
        ExpectNear(FitWindowSize({720, 1280}, c.bounds), c.expected);
    }
}

}  // namespace
}  // namespace nt
