#include "kit/idle_hint.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/sprite.hpp"
#include "kit/hand_indication.hpp"
#include "tests/kit/kit_scene.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using kit::HintGesture;
using kit_test::KitLayer;
using kit_test::kitScene;

constexpr eng::Vec2 kTarget{300, 200};
constexpr eng::Vec2 kElsewhere{800, 600};
constexpr float kIdle = 4.0f;

// A kit scene (input on after 1 s) whose hint wants whatever `wanted` holds.
class IdleHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launchToMainMenu());
        game.show(kitScene(game.services(), {.inputDelay = 1.0f}, [this](KitLayer& self) {
            hint = kit::addIdleHint(game.services(), self,
                                    {.wanted = [this] { return wanted; },
                                     .onShown = [this](bool shown) { told = shown; }});
        }));
        ASSERT_NE(hint, nullptr);
    }
    const eng::Sprite& hand() const { return *hint->hand()->handSprite; }
    bool handAway() const {
        return !hint->hand() || (hand().position() == Hand_Indication::kAway && hand().opacity() == 0);
    }

    support::Game game;
    kit::IdleHint* hint = nullptr;
    std::optional<HintGesture> wanted = HintGesture{.kind = HintGesture::Kind::Tap, .at = kTarget, .idleSeconds = kIdle};
    bool told = false;
};

TEST_F(IdleHintTest, ShowsAfterTheIdleTimeOfInputOnAndGoesAtTheNextTouch) {
    // The idle time counts from the moment input comes on, not from the scene's start.
    game.runToSceneTime(1.0 + kIdle - 0.1);
    EXPECT_FALSE(hint->isShowing());
    // Its hand's picture is not even loaded for a child who never stops.
    EXPECT_EQ(hint->hand(), nullptr);
    game.runToSceneTime(1.0 + kIdle + 0.1);
    ASSERT_TRUE(hint->isShowing());
    EXPECT_TRUE(told);
    EXPECT_EQ(hand().position(), kTarget);
    game.driver().runFor(0.4);
    EXPECT_GT(hand().opacity(), 0);

    // A touch anywhere takes it away; a finger held down keeps it away; the wait starts anew
    // when the finger lifts.
    game.driver().touchDown(kElsewhere);
    game.driver().step(1);
    EXPECT_FALSE(hint->isShowing());
    EXPECT_FALSE(told);
    EXPECT_TRUE(handAway());
    game.driver().runFor(kIdle + 1.0);
    EXPECT_FALSE(hint->isShowing());
    game.driver().touchUp(kElsewhere);
    game.driver().runFor(kIdle - 0.1);
    EXPECT_FALSE(hint->isShowing());
    game.driver().runFor(0.2);
    EXPECT_TRUE(hint->isShowing());
}

TEST_F(IdleHintTest, WaitsWhileNoHintIsWantedOrInputIsOffAndANewStepWaitsAgain) {
    wanted.reset();
    game.runToSceneTime(1.0 + kIdle + 1.0);
    EXPECT_FALSE(hint->isShowing());

    wanted = HintGesture{.kind = HintGesture::Kind::Drag, .at = kTarget, .to = kElsewhere, .idleSeconds = kIdle};
    game.driver().runFor(kIdle + 0.1);
    ASSERT_TRUE(hint->isShowing());
    EXPECT_EQ(hint->shown()->kind, HintGesture::Kind::Drag);

    // The scene switches input off (a script plays): the hint goes and waits its full time again.
    game.services().director.eventDispatcher().setEnabled(false);
    game.driver().step(1);
    EXPECT_FALSE(hint->isShowing());
    EXPECT_TRUE(handAway());
    game.services().director.eventDispatcher().setEnabled(true);
    game.driver().runFor(kIdle - 0.1);
    EXPECT_FALSE(hint->isShowing());
    game.driver().runFor(0.2);
    EXPECT_TRUE(hint->isShowing());

    // The next step of the scene's hints is a new hint: it waits its own idle time.
    wanted = HintGesture{.kind = HintGesture::Kind::Tap, .at = kElsewhere, .step = 1, .idleSeconds = kIdle};
    game.driver().step(1);
    EXPECT_FALSE(hint->isShowing());
    game.driver().runFor(kIdle + 0.1);
    ASSERT_TRUE(hint->isShowing());
    EXPECT_EQ(hand().position(), kElsewhere);
}

TEST_F(IdleHintTest, ATapHintFollowsItsTargetAndARushedOneShowsAtOnce) {
    game.runToSceneTime(1.0 + kIdle + 0.1);
    ASSERT_TRUE(hint->isShowing());
    wanted->at = kTarget + eng::Vec2{50, 0};
    game.driver().step(1);
    EXPECT_EQ(hand().position(), wanted->at);

    game.driver().tap(kElsewhere);
    hint->rush();
    game.driver().step(1);
    EXPECT_TRUE(hint->isShowing());
}

}  // namespace
