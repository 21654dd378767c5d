/*
 * Passes frame times to host::FixedStepClock and counts the game steps advance() returns. The
 * clock carries leftover time from one call to the next, so each test builds its own.
 */
#include "host/desktop/fixed_step_clock.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kStep = 1.0 / 60.0;

int stepsOver(host::FixedStepClock& clock, const std::vector<double>& frames) {
    int total = 0;
    for (double dt : frames) total += clock.advance(dt);
    return total;
}

TEST(FixedStepClock, RunsTheGameAtSixtyStepsASecondOnAnyDisplay) {
    struct Case {
        double refreshHz;
        int frames;
        int expectedSteps;
    };
    // Each row is ten seconds of frames, such as 1440 at 144 Hz, so 600 steps are due. One step of
    // slack allows for time still carried at the end.
    const Case cases[] = {
        {60.0, 600, 600},
        {30.0, 300, 600},
        {144.0, 1440, 600},
        {75.0, 750, 600},
    };
    for (const Case& c : cases) {
        host::FixedStepClock clock(kStep, 4);
        const int steps = stepsOver(clock, std::vector<double>(std::size_t(c.frames), 1.0 / c.refreshHz));
        EXPECT_NEAR(steps, c.expectedSteps, 1) << c.refreshHz << " Hz";
    }
}

TEST(FixedStepClock, TakesJitteredVsyncFramesAsOneStepEach) {
    host::FixedStepClock clock(kStep, 4);
    for (int i = 0; i < 120; ++i) {
        const double jitter = (i % 2 == 0 ? 1.0 : -1.0) * 0.0003;
        EXPECT_EQ(clock.advance(kStep + jitter), 1) << "frame " << i;
    }
}

TEST(FixedStepClock, CapsStepsAfterAStallAndDropsTheRest) {
    host::FixedStepClock clock(kStep, 4);
    // Two seconds are worth 120 steps, but the cap is four. The rest must not be carried, or the
    // next normal frame would run four again.
    EXPECT_EQ(clock.advance(2.0), 4);
    EXPECT_LT(clock.carried(), kStep);
    EXPECT_EQ(clock.advance(kStep), 1);
}

TEST(FixedStepClock, ResetForgetsCarriedTimeAndIgnoresBadInput) {
    host::FixedStepClock clock(kStep, 4);
    EXPECT_EQ(clock.advance(kStep * 0.9), 0);
    clock.reset();
    EXPECT_EQ(clock.advance(kStep * 0.5), 0);
    EXPECT_EQ(clock.advance(-1.0), 0);
    EXPECT_EQ(clock.advance(0.0), 0);
    // Had the earlier 0.9 survived the reset, the first half step would have run a step. This
    // second half completes one, so the negative and zero frames changed nothing.
    EXPECT_EQ(clock.advance(kStep * 0.5), 1);
}

}  // namespace
