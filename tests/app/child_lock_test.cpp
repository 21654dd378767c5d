#include "app/child_lock.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "app/host_overlay.hpp"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr eng::Vec2 kInCorner{1000, 20};
constexpr eng::Vec2 kMiddle{512, 384};

// Runs `seconds` of host frames; the time of the first frame that said "leave", or -1.
double runFor(ChildLock& lock, double seconds) {
    double left = -1;
    for (int i = 1; i <= int(std::lround(seconds / kFrame)); ++i)
        if (lock.advance(kFrame) && left < 0) left = i * kFrame;
    return left;
}

TEST(ChildLock, OnlyAGrownUpsThreeSecondHoldLeaves) {
    struct Case {
        const char* name;
        std::function<void(ChildLock&)> begin, end;
        double holdSeconds;
        bool leaves;
    };
    const auto key = [](ChildLock& l) { l.keyDown(); };
    const auto keyUp = [](ChildLock& l) { l.keyUp(); };
    const auto corner = [](ChildLock& l) { l.fingerDown(kInCorner); };
    const auto lift = [](ChildLock& l) { l.fingerUp(); };
    const Case cases[] = {
        {"a tap on the back key", key, keyUp, 0.1, false},
        {"the back key held 2.5 s", key, keyUp, 2.5, false},
        {"the back key held 3 s", key, keyUp, 3.1, true},
        {"a tap in the corner", corner, lift, 0.1, false},
        {"the corner held 2.5 s", corner, lift, 2.5, false},
        {"the corner held 3 s", corner, lift, 3.1, true},
        {"a finger held 3 s elsewhere", [](ChildLock& l) { l.fingerDown(kMiddle); }, lift, 3.1, false},
        {"a finger slid into the corner", [](ChildLock& l) { l.fingerDown(kMiddle); l.fingerMoved(kInCorner); },
         lift, 3.1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildLock lock(true);
        c.begin(lock);
        const double left = runFor(lock, c.holdSeconds);
        c.end(lock);
        EXPECT_EQ(left >= 0, c.leaves);
        if (c.leaves) {
            // The frame the hold began in passed before it, and does not count.
            EXPECT_NEAR(left, ChildLock::kHoldSeconds + kFrame, 1e-6);
        }
        EXPECT_LT(runFor(lock, 4.0), 0) << "nothing held, nothing leaves";
    }
}

TEST(ChildLock, AHoldBrokenOffStartsAgainFromNothing) {
    ChildLock lock(true);
    lock.fingerDown(kInCorner);
    runFor(lock, 2.0);
    lock.fingerMoved(kMiddle);  // slid out of the corner
    EXPECT_LT(runFor(lock, 0.5), 0);
    EXPECT_FALSE(lock.ringShown());
    lock.fingerUp();
    lock.keyDown();
    EXPECT_LT(runFor(lock, 2.9), 0);
    EXPECT_GE(runFor(lock, 0.2), 0);
}

TEST(ChildLock, RefusesToLeaveOnlyWhileOnAndShowsWhereToHold) {
    ChildLock off;
    EXPECT_TRUE(off.mayLeave());
    off.keyDown();
    EXPECT_LT(runFor(off, 4.0), 0) << "unlocked, holding the back key does nothing of the lock's";
    EXPECT_FALSE(off.ringShown());

    ChildLock on(true);
    EXPECT_FALSE(on.mayLeave());
    EXPECT_TRUE(on.ringShown());
    runFor(on, ChildLock::kHintSeconds + kFrame);
    EXPECT_FALSE(on.ringShown()) << "the hint goes by itself";
}

TEST(HostOverlay, ShowsTheMuteSignAndTheRingFillingWithTheHold) {
    ChildLock lock(true);
    HostOverlay overlay;
    overlay.show(lock, false);
    EXPECT_FALSE(overlay.muteSignShown());
    EXPECT_FALSE(overlay.ringShown());
    overlay.show(lock, true);
    EXPECT_TRUE(overlay.muteSignShown());

    lock.keyDown();
    runFor(lock, 1.5 + kFrame);
    overlay.show(lock, true);
    EXPECT_TRUE(overlay.ringShown());
    EXPECT_EQ(overlay.ringFilled(), HostOverlay::kRingSteps / 2);
    lock.keyUp();
    runFor(lock, kFrame);
    overlay.show(lock, false);
    EXPECT_FALSE(overlay.ringShown());
    EXPECT_FALSE(overlay.muteSignShown());
}

}  // namespace
}  // namespace app
