// The frame clock on a pinned monotonic source.
#include "engine/core/FrameClock.h"

#include <gtest/gtest.h>

namespace Mako {
namespace {

using namespace std::chrono_literals;

class FrameClock : public ::testing::Test {
  protected:
    void SetUp() override {
        resetFrameClock();
        setFrameClockSource([this] {
            ++readings;
            return now;
        });
    }
    void TearDown() override {
        setFrameClockStep(0.0);
        setFrameClockSource(nullptr);
        resetFrameClock();
    }
    std::chrono::steady_clock::time_point now{1000s};
    int readings = 0;
};

TEST_F(FrameClock, StartsAtMinusOne) {
    EXPECT_EQ(frameTotalSeconds(), -1.0);
}

TEST_F(FrameClock, FirstTickOnlyStartsTheClock) {
    tickTimers();
    EXPECT_EQ(frameTotalSeconds(), -1.0);
}

TEST_F(FrameClock, TicksHalfASecondApartAddHalfASecond) {
    tickTimers();
    now += 500ms;
    tickTimers();
    EXPECT_NEAR(frameTotalSeconds(), -0.5, 1e-9);
    now += 250ms;
    tickTimers();
    EXPECT_NEAR(frameTotalSeconds(), -0.25, 1e-9);
}

TEST_F(FrameClock, StaysStartedWhileTheTotalIsExactlyMinusOne) {
    // Readings in the same instant leave the total at -1.0; the clock must not start over, which
    // would read a fresh "previous" on each tick.
    tickTimers();
    tickTimers();
    EXPECT_EQ(frameTotalSeconds(), -1.0);
    const int before = readings;
    now += 1s;
    tickTimers();
    EXPECT_EQ(readings - before, 2);
    EXPECT_NEAR(frameTotalSeconds(), 0.0, 1e-9);
}

TEST_F(FrameClock, APinnedClockMovesByItsStepWhateverTimePassesThenFollowsTheSourceAgain) {
    setFrameClockStep(1.0 / 60.0);
    tickTimers();
    EXPECT_EQ(frameTotalSeconds(), -1.0);
    // Uneven frames, a long stall and none at all: a replay's clock sees only its ticks.
    const std::chrono::milliseconds gaps[] = {0ms, 3ms, 40ms, 2s};
    for (int tick = 1; tick <= 600; ++tick) {
        now += gaps[tick % 4];
        tickTimers();
    }
    EXPECT_EQ(frameTotalSeconds(), 9.0);
    // Unpinned, the time since the last tick counts, and nothing from before it.
    setFrameClockStep(0.0);
    now += 500ms;
    tickTimers();
    EXPECT_NEAR(frameTotalSeconds(), 9.5, 1e-9);
}

TEST_F(FrameClock, RealClockNeverRunsBackwards) {
    // How much the real clock advances depends on the machine's load; only its direction is
    // checked here.
    setFrameClockSource(nullptr);
    double last = frameTotalSeconds();
    for (int i = 0; i < 5; ++i) {
        tickTimers();
        EXPECT_GE(frameTotalSeconds(), last);
        last = frameTotalSeconds();
    }
}

}  // namespace
}  // namespace Mako
