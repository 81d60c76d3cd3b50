// Timed routines: the first step at once, waits between steps, stopping.

#include "tests/engine/EngineFixture.h"

namespace nt::test {
namespace {

class RoutineTest : public EngineTest {
  protected:
    void SetUp() override { Frame(); }
    std::vector<double> stepTimes;
    // A routine that notes the time of each step and waits `wait` seconds, `rounds` times.
    RoutineHandle Ticker(double wait, int rounds) {
        return scene().Routines().Start([this, wait, rounds]() -> std::optional<double> {
            stepTimes.push_back(null.clock.NowSeconds());
            if (static_cast<int>(stepTimes.size()) >= rounds)
                return std::nullopt;
            return wait;
        });
    }
};

TEST_F(RoutineTest, StepsRunAtOnceThenAfterEachWaitUntilDone) {
    Ticker(1.0, 3);
    EXPECT_EQ(stepTimes, (std::vector<double>{0.0}));
    EXPECT_DOUBLE_EQ(engine.SecondsUntilDue(), 1.0) << "the loop may sleep until the wake";
    Frame(0.75);
    EXPECT_EQ(stepTimes.size(), 1u);
    EXPECT_DOUBLE_EQ(engine.SecondsUntilDue(), 0.25);
    Frame(0.25);
    Frame(3.0);  // a long gap: the routine runs once, not three times
    EXPECT_EQ(stepTimes, (std::vector<double>{0.0, 1.0, 4.0}));
    EXPECT_EQ(scene().Routines().Count(), 0u);
    EXPECT_LT(engine.SecondsUntilDue(), 0.0);
}

TEST_F(RoutineTest, StopByHandleAndFromInsideItsOwnStep) {
    RoutineHandle outside = Ticker(0.5, 100);
    Frame(0.5);
    scene().Routines().Stop(outside);
    Frame(0.5);
    EXPECT_EQ(stepTimes.size(), 2u);

    // The hint button's routine clears its own handle and stops from inside.
    int steps = 0;
    RoutineHandle self;
    self = scene().Routines().Start([this, &steps, &self]() -> std::optional<double> {
        if (++steps == 2)
            scene().Routines().Stop(self);
        return 1.0;
    });
    for (int i = 0; i < 5; ++i)
        Frame(1.0);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(scene().Routines().Count(), 0u);
    scene().Routines().Stop(RoutineHandle{});  // no routine: ignored
}

TEST_F(RoutineTest, RoutineStartedInAStepWaitsItsTurn) {
    int inner = 0;
    scene().Routines().Start([this, &inner]() -> std::optional<double> {
        scene().Routines().Start([&inner]() -> std::optional<double> {
            ++inner;
            return inner < 3 ? std::optional<double>(0.0) : std::nullopt;
        });
        return std::nullopt;
    });
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(engine.SecondsUntilDue(), 0.0) << "a zero wait is due in the next frame";
    Frame();
    EXPECT_EQ(inner, 2) << "one step per frame";
    Frame();
    EXPECT_EQ(inner, 3);
}

}  // namespace
}  // namespace nt::test
