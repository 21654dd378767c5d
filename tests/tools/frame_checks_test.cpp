/*
 * Starts the real game, breaks one rule of its state at a time, and expects the next afterFrame
 * call to return a message naming that rule. Other tests hold the opposite line: states that
 * ordinary play can reach must give no message. The rules read global game variables, so a broken
 * value would leak into the next case unless it is put back first. Where time matters, the driver
 * is stepped one frame at a time with a check after each.
 */
#include "tools/frame_checks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/support/game_harness.hpp"

namespace {

// The game with the checks watching it, on boat selection (so a trip plan has been drawn).
struct Checked {
    // Order matters: checks is built from the game's driver and the watch, so both must be
    // declared before it, and both outlive it on destruction.
    support::Game game;
    tools::SceneTableWatch watch;
    tools::FrameChecks checks{game.driver(), watch};

    // Uses EXPECT because the fatal ASSERT macros return from the function, which a constructor
    // does not allow.
    Checked() {
        EXPECT_TRUE(game.launchToMainMenu());
        EXPECT_TRUE(game.open("Boat_Selection_View"));
        // The baseline: an untouched game passes, so a later message can be put down to the case
        // that broke something.
        EXPECT_EQ(checks.afterFrame(), std::nullopt);
    }
};

// The globals the cases below break, put back when it goes.
struct SavedGlobals {
    // The member initialisers take the copies, so the object must exist before anything is broken.
    int won = HowMuchLvlComplted, stickers = HowMuchStikerUnlock, package = WhichPackate, cursor = HowmanyLvlComplted;
    std::array<int, 20> plan = std::to_array(WhichLevelScreenOpen);
    eng::Sprite* seaMapSnapshot = _sprt_LvlScr;

    // Being a destructor, this also runs when a failed ASSERT leaves the test early.
    ~SavedGlobals() {
        HowMuchLvlComplted = won;
        HowMuchStikerUnlock = stickers;
        WhichPackate = package;
        HowmanyLvlComplted = cursor;
        std::copy(plan.begin(), plan.end(), WhichLevelScreenOpen);
        _sprt_LvlScr = seaMapSnapshot;
    }
};

TEST(FrameChecks, CatchEachBrokenRule) {
    Checked checked;
    // Belongs to no scene, so its address serves as a snapshot pointer that leads outside the
    // running one. It is declared before the cases because one of them captures it by reference.
    eng::Sprite stray;
    // Each expected text is just a part of the message. The "stop of no plan" case picks 7 when
    // stop 1 already holds 6, so that the write is sure to change the plan.
    const struct {
        const char* name;
        std::function<void()> breakIt;
        const char* expected;
    } cases[] = {
        {"missions won", [] { HowMuchLvlComplted = 5; }, "HowMuchLvlComplted is 5"},
        {"missions won below 0", [] { HowMuchLvlComplted = -1; }, "HowMuchLvlComplted is -1"},
        {"stickers", [] { HowMuchStikerUnlock = 15; }, "HowMuchStikerUnlock is 15"},
        {"stickers below the first seven", [] { HowMuchStikerUnlock = 6; }, "HowMuchStikerUnlock is 6"},
        {"package", [] { WhichPackate = 5; }, "WhichPackate is 5"},
        {"journey cursor", [] { HowmanyLvlComplted = 12; }, "HowmanyLvlComplted is 12"},
        {"end of the trip cleared", [] { WhichLevelScreenOpen[6] = 0; }, "stop 6"},
        {"the whole plan cleared", [] { std::fill_n(WhichLevelScreenOpen, 20, 0); }, "stop 6"},
        {"a stop of no plan", [] { WhichLevelScreenOpen[1] = WhichLevelScreenOpen[1] == 6 ? 7 : 6; }, "none of the six"},
        {"a code past the end", [] { WhichLevelScreenOpen[7] = 3; }, "outside stops 1 to 6"},
        {"a snapshot copy of a gone scene", [&stray] { _sprt_LvlScr = &stray; }, "_sprt_LvlScr points outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block ends this object's life, and so restores the globals, before the
            // check that follows it.
            const SavedGlobals saved;
            c.breakIt();
            const auto broken = checked.checks.afterFrame();
            ASSERT_TRUE(broken.has_value());
            EXPECT_NE(broken->find(c.expected), std::string::npos) << *broken;
        }
        // Passing again shows that the restore was complete and that the checks do not hold on to
        // an earlier break.
        EXPECT_EQ(checked.checks.afterFrame(), std::nullopt);
    }
}

TEST(FrameChecks, ClearedStopsStillMatchTheirPlan) {
    Checked checked;
    for (int stop = 1; stop <= 5; ++stop) {
        // The clearing adds up: by the third pass stops 1 to 3 are all 0. The loop ends at 5
        // because a 0 at stop 6 is itself a broken rule.
        WhichLevelScreenOpen[stop] = 0;
        EXPECT_EQ(checked.checks.afterFrame(), std::nullopt) << "stop " << stop << " cleared";
    }
}

TEST(FrameChecks, InputClosedPastTheScenesLongestPauseIsASoftLock) {
    support::Game game;
    tools::SceneTableWatch watch;
    tools::FrameChecks checks(game.driver(), watch);
    ASSERT_TRUE(game.launchToMainMenu());
    game.driver().runFor(2.0);
    game.driver().director().eventDispatcher().setEnabled(false);
    const double bound = tools::inputPauseBound("MainScreen");
    std::optional<std::string> broken;
    double closedFor = 0.0;
    // The extra second is a limit, so a check that stays silent fails the test below instead of
    // looping for ever.
    while (!broken && closedFor < bound + 1.0) {
        game.driver().step(1);
        closedFor += host::HeadlessDriver::kFrame;
        broken = checks.afterFrame();
    }
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find("input has been closed"), std::string::npos) << *broken;
    // Tolerates two frames either way, so a report that comes too early fails just as a late one
    // does.
    EXPECT_NEAR(closedFor, bound, 2 * host::HeadlessDriver::kFrame);
}

TEST(FrameChecks, TimeInTheBackgroundIsNoSoftLock) {
    support::Game game;
    tools::SceneTableWatch watch;
    tools::FrameChecks checks(game.driver(), watch);
    ASSERT_TRUE(game.launchToMainMenu());
    game.driver().background();
    for (int i = 0; i < 600; ++i) {
        game.driver().step(1);
        ASSERT_EQ(checks.afterFrame(), std::nullopt);
    }
}

TEST(FrameChecks, TwoScenesBuiltInOneFrameAreCaught) {
    support::Game game;
    tools::SceneTableWatch watch;
    tools::FrameChecks checks(game.driver(), watch);
    ASSERT_TRUE(game.launchToMainMenu());
    eng::Services& services = game.services();
    // A trigger that fires twice in one frame, as a double tap on a button without a guard would.
    game.driver().runningScene()->scheduleOnce("twice", 0.0f, [&services] {
        // Both calls run in one callback, hence in one frame. They name the same scene and must
        // still count as 2: what counts is scenes built, not different names.
        app::replaceSceneByName(services, "LevelComplete");
        app::replaceSceneByName(services, "LevelComplete");
    });
    // Exactly one step, because the zero delay makes the callback due on the next frame and the
    // rule is about a single frame.
    game.driver().step(1);
    const auto broken = checks.afterFrame();
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find("built 2 scenes in one frame"), std::string::npos) << *broken;
}

}  // namespace
