// Tweens: easing curves, sampled values, shortest-arc turns, completion and kill.

#include <cmath>

#include "tests/engine/EngineFixture.h"

namespace nt::test {
namespace {

TEST(EasingTest, CurvesMatchTheirFormulasAtSampledTimes) {
    struct Case {
        Ease ease;
        double t;
        double expected;
    };
    // In the first half the quadratic curve is 2t² and the quartic 8t⁴, and the second half
    // mirrors the first: at 0.75 the quadratic gives 1 - 2 · 0.25² = 0.875. The last two rows lie
    // outside 0..1 and must be held at the nearer end.
    const Case cases[] = {
        {Ease::InOutQuad, 0.0, 0.0},     {Ease::InOutQuad, 0.25, 0.125},
        {Ease::InOutQuad, 0.5, 0.5},     {Ease::InOutQuad, 0.75, 0.875},
        {Ease::InOutQuad, 1.0, 1.0},     {Ease::InOutQuart, 0.25, 0.03125},
        {Ease::InOutQuart, 0.5, 0.5},    {Ease::InOutQuart, 0.75, 0.96875},
        {Ease::InOutQuart, 0.1, 0.0008}, {Ease::InOutQuart, 0.9, 0.9992},
        {Ease::Linear, 0.3, 0.3},        {Ease::InOutQuad, 1.5, 1.0},
        {Ease::InOutQuart, -0.5, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-12)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

class TweenTest : public EngineTest {
  protected:
    void SetUp() override {
        // The cap must be no smaller than the largest step a test samples with; at 0.1, a
        // Frame(0.5) would advance a tween by only 0.1 s.
        engine.maxFrameGapSeconds = 1.0;  // sample in big steps
        Frame();
    }
    float value = 0.2f;
    // Eases `value` from what it holds at the start down to 0, reading and writing it through the
    // two lambdas. They capture the fixture, so a caller that wants another start sets `value`
    // first.
    TweenHandle Padding(double duration) {
        return scene().Tweens().To([this] { return value; }, [this](float v) { value = v; }, 0.0f,
                                   duration, Ease::InOutQuad);
    }
};

TEST_F(TweenTest, NumberFollowsTheEasedCurveAndEndsExactlyThenCompletes) {
    std::vector<float> atCompletion;
    TweenHandle padding = Padding(1.0);
    padding.OnComplete([this, &atCompletion] { atCompletion.push_back(value); });
    EXPECT_EQ(value, 0.2f) << "nothing moves before the first frame";
    Frame(0.25);
    EXPECT_NEAR(value, 0.2f * (1 - 0.125f), 1e-6f);
    Frame(0.25);
    EXPECT_NEAR(value, 0.1f, 1e-6f);
    Frame(0.25);
    EXPECT_NEAR(value, 0.2f * (1 - 0.875f), 1e-6f);
    EXPECT_TRUE(padding.IsActive());
    EXPECT_EQ(engine.SecondsUntilDue(), 0.0) << "a running tween wants frames";
    // This brings the total to 1.05 s, past the duration. The overshoot must land exactly on 0,
    // hence the exact comparison after the approximate ones.
    Frame(0.3);
    EXPECT_EQ(value, 0.0f);
    // The callback recorded 0, so the final value is written before completion is announced.
    EXPECT_EQ(atCompletion, (std::vector<float>{0.0f}));
    EXPECT_FALSE(padding.IsActive());
    Frame(0.1);
    EXPECT_EQ(atCompletion.size(), 1u);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
    bool completed = false;
    TweenHandle padding = Padding(1.0);
    padding.OnComplete([&completed] { completed = true; });
    Frame(0.5);
    padding.Kill();
    padding.Kill();  // twice is harmless
    // Twenty frames add 2 s, well over the 0.5 s the tween had left, so a tween still running
    // would reach 0 and complete.
    for (int i = 0; i < 20; ++i)
        Frame(0.1);
    EXPECT_NEAR(value, 0.1f, 1e-6f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(TweenHandle{}.IsActive());
}

TEST_F(TweenTest, LongFrameGapIsCappedForAnimations) {
    engine.maxFrameGapSeconds = 0.1;
    Padding(1.0);
    Frame(5.0);  // the app was in the background
    // Of the 5 s only 0.1 s counts: the curve is at 2 · 0.1² = 0.02, which leaves 0.2 · 0.98 =
    // 0.196.
    EXPECT_NEAR(value, 0.2f * (1 - Evaluate(Ease::InOutQuad, 0.1)), 1e-6f);
}

TEST_F(TweenTest, OrientationTakesTheShortestArcToTheTarget) {
    struct Case {
        float fromDegrees;
        float toDegrees;
        float halfwayDegrees;
    };
    const Case cases[] = {
        {0, -90, -45},     // a quarter turn clockwise
        {90, 0, 45},       // back again
        {170, -170, 180},  // across the half turn, not the long way round through 0
        {-90, -180, -135},
    };
    for (const Case& c : cases) {
        SceneObject& tile = root().CreateChild("tile");
        tile.SetLocalRotation(Quaternion::Euler(0, 0, c.fromDegrees));
        scene().Tweens().LocalRotate(tile, Quaternion::Euler(0, 0, c.toDegrees), 0.4,
                                     Ease::InOutQuart);
        // Half of the 0.4 s is sampled because the curve is exactly 0.5 there, so the tile must
        // stand midway along its arc.
        Frame(0.2);
        const float halfway = tile.LocalRotation().AngleZDegrees();
        // Folds the difference into -180..180, so that a halfway angle read as -180 matches the
        // expected 180.
        const float error = std::remainder(halfway - c.halfwayDegrees, 360.0f);
        EXPECT_NEAR(error, 0.0f, 1e-3f) << c.fromDegrees << " → " << c.toDegrees;
        Frame(0.2);
        EXPECT_TRUE(Quaternion::SameOrientation(tile.LocalRotation(),
                                                Quaternion::Euler(0, 0, c.toDegrees)));
    }
}

TEST_F(TweenTest, QuarticTurnSampledThroughFrames) {
    SceneObject& tile = root().CreateChild("tile");
    // The product is the identity up to rounding. The turn therefore runs from 90 to 0 degrees,
    // and the end is compared with the target's own components instead of 0 and 1.
    const Quaternion target = Quaternion::Euler(0, 0, 90) * Quaternion::Euler(0, 0, -90);
    tile.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    bool done = false;
    scene().Tweens().LocalRotate(tile, target, 0.2, Ease::InOutQuart).OnComplete([&done] {
        done = true;
    });
    // 0.05 of 0.2 s is a quarter of the time, where 8 · 0.25⁴ = 0.03125 of the turn is done and
    // 87.1875 degrees remain. The next sample, at three quarters, leaves 2.8125.
    Frame(0.05);
    EXPECT_NEAR(tile.LocalRotation().AngleZDegrees(), 90.0f - 90.0f * 0.03125f, 1e-3f);
    Frame(0.1);
    EXPECT_NEAR(tile.LocalRotation().AngleZDegrees(), 90.0f - 90.0f * 0.96875f, 1e-3f);
    EXPECT_FALSE(done);
    Frame(0.05);
    EXPECT_TRUE(done);
    const Quaternion end = tile.LocalRotation();
    EXPECT_EQ(end.z, target.z) << "the last step sets exactly the target";
    EXPECT_EQ(end.w, target.w);
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsCountingFromThatFrame) {
    // A completion that starts another tween (a chained animation) must not skip ahead.
    TweenHandle second;
    Padding(0.1).OnComplete([this, &second] {
        // Set before the new tween is made, since that tween starts from the current value.
        value = 1.0f;
        second = Padding(1.0);
    });
    Frame(0.1);
    EXPECT_EQ(value, 1.0f);
    Frame(0.5);
    // Half of the second tween's time gives 0.5. Had it also counted the 0.1 s of the frame that
    // created it, the value would be about 0.32.
    EXPECT_NEAR(value, 0.5f, 1e-6f);
    EXPECT_TRUE(second.IsActive());
}

}  // namespace
}  // namespace nt::test
