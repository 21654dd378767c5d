/*
 * Checks the pointing hand's strokes, blinks and particle bursts against the scene clock. The
 * fixture puts one hand in a bare scene; each test starts a motion, runs to chosen times and
 * compares position and opacity. A finished or hidden hand must end up away, and a new motion must
 * displace the one before it.
 */
#include "kit/hand_indication.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/support/game_harness.hpp"

namespace {

constexpr double kFrame = host::HeadlessDriver::kFrame;
constexpr eng::Vec2 kFrom{100, 100};
constexpr eng::Vec2 kTo{400, 100};

class HandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launchToMainMenu());
        auto scene = std::make_unique<eng::Scene>();
        scene->setClassName("HandScene");
        // The scene owns the hand and is then passed to the game, so this raw pointer is good only
        // while that scene lives.
        hand = scene->addChild(Hand_Indication::create(game.services()), 5000);
        game.show(std::move(scene));
    }
    const eng::Sprite& sprite() const { return *hand->handSprite; }
    // Both conditions matter: during a stroke's delay the hand is already transparent but stands
    // at the starting point, which does not count as away.
    bool away() const { return sprite().position() == Hand_Indication::kAway && sprite().opacity() == 0; }

    support::Game game;
    Hand_Indication* hand = nullptr;
};

TEST_F(HandTest, StartsHiddenWithItsFingertipAnchor) {
    EXPECT_EQ(sprite().file(), "Hand_Indication.png");
    EXPECT_EQ(sprite().anchorPoint(), (eng::Vec2{0.3f, 1.0f}));
    EXPECT_FLOAT_EQ(sprite().scaleX(), 0.0f);
    EXPECT_TRUE(away());
    hand->HideHand();
    EXPECT_TRUE(away());
}

TEST_F(HandTest, OneWayMoveShowsOneStrokeOfDurationAndHalfASecondAfterItsDelay) {
    hand->OneWayMove(kFrom, kTo, 30, 1.0f, 1.5f, 1.2f, 1);
    EXPECT_EQ(sprite().position(), kFrom);
    EXPECT_FLOAT_EQ(sprite().rotation(), 30.0f);
    EXPECT_FLOAT_EQ(sprite().scaleX(), 1.2f);

    struct Row {
        double t;
        float x;      // < 0: away
        int opacity;  // within 10
    };
    // The move covers 300 units in 1.5 s, or 200 per second. At 1.75 it has moved for 0.75 s,
    // giving 100 + 150 = 250. It arrives at 2.5 and fades for half a second, so opacity is about
    // 128 at 2.75 and the hand is away after 3.0.
    const Row rows[] = {
        {0.9, 100, 0},           // waiting at the start, unseen
        {1.0 + 2 * kFrame, 104, 255},
        {1.75, 250, 255},
        {2.5 - kFrame, 397, 255},
        {2.75, 400, 128},        // fading where it arrived
        {3.0 + 2 * kFrame, -1, 0},
        {6.0, -1, 0},
    };
    for (const Row& row : rows) {
        game.runToSceneTime(row.t);
        if (row.x < 0) {
            EXPECT_TRUE(away()) << row.t;
        } else {
            EXPECT_NEAR(sprite().position().x, row.x, 4.0f) << row.t;
            EXPECT_NEAR(sprite().opacity(), row.opacity, 10) << row.t;
        }
    }
    EXPECT_EQ(sprite().numberOfRunningActions(), 0u);
}

TEST_F(HandTest, EndlessOneWayMoveRepeatsUntilHidden) {
    hand->OneWayMove(kFrom, kTo, 0, 0.0f, 1.5f, 1.0f, -1);
    // Stroke 51 starts at 100 s.
    game.runToSceneTime(100.75);
    // A stroke lasts 1.5 + 0.5 = 2 s, so fifty of them end at 100 s and 0.75 s later x is 250
    // again. The slack of 4 units is only 0.02 s of travel, so even a small timing loss per stroke
    // would add up and fail.
    EXPECT_NEAR(sprite().position().x, 250, 4.0f);
    EXPECT_EQ(sprite().opacity(), 255);
    hand->HideHand();
    EXPECT_TRUE(away());
    // Longer than one 2 s stroke, so a repeat that survived hiding would show itself.
    game.driver().runFor(3.0);
    EXPECT_TRUE(away());
}

TEST_F(HandTest, HideHandDuringTheDelayKeepsTheHandHidden) {
    hand->OneWayMove(kFrom, kTo, 0, 2.0f, 1.5f, 1.0f, 1);
    game.runToSceneTime(1.0);
    hand->HideHand();
    // The stroke would have run from 2.0 to 4.0. Checking every frame up to about 6.0 catches even
    // a brief appearance.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        game.driver().step(1);
        ASSERT_TRUE(away()) << frame;
    }
}

TEST_F(HandTest, BlinkReplacesARunningStroke) {
    const eng::Vec2 at{600, 300};
    hand->OneWayMove(kFrom, kTo, 45, 0.0f, 1.5f, 1.0f, -1);
    game.runToSceneTime(0.75);
    // The earlier stroke was endless and turned by 45 degrees, so the blink must drop both its
    // movement and its rotation. Started at 0.75, it peaks at 1.25 and is gone by 1.75.
    hand->Blink(at, 0, 0.0f, 0.8f, 1);
    EXPECT_EQ(sprite().position(), at);
    EXPECT_FLOAT_EQ(sprite().rotation(), 0.0f);
    EXPECT_FLOAT_EQ(sprite().scaleY(), 0.8f);

    game.runToSceneTime(1.25);
    EXPECT_EQ(sprite().position(), at);
    EXPECT_NEAR(sprite().opacity(), 255, 10);
    game.runToSceneTime(1.75 + 2 * kFrame);
    EXPECT_TRUE(away());
    game.driver().runFor(4.0);
    EXPECT_TRUE(away());
}

TEST_F(HandTest, BlinkPulsesOncePerSecondAfterItsDelay) {
    hand->Blink({64, 478}, 0, 0.5f, 1.0f, 2);
    struct Row {
        double t;
        int opacity;
    };
    // After the 0.5 s delay, the pulses span 0.5 to 1.5 and 1.5 to 2.5, each brightest in the
    // middle. At 2.25 the second is half faded, hence 128.
    const Row rows[] = {{0.45, 0}, {1.0, 255}, {1.5, 0}, {2.0, 255}, {2.25, 128}};
    for (const Row& row : rows) {
        game.runToSceneTime(row.t);
        EXPECT_EQ(sprite().position(), (eng::Vec2{64, 478})) << row.t;
        EXPECT_NEAR(sprite().opacity(), row.opacity, 10) << row.t;
    }
    game.runToSceneTime(2.5 + 2 * kFrame);
    EXPECT_TRUE(away());
}

TEST_F(HandTest, ParticleCelebratesAtItsPlaceAfterItsDelay) {
    const auto plays = [&](const char* file) {
        const auto& events = game.driver().audio().events();
        return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.file == file; });
    };
    hand->Particle({515, 384}, 0.0f, true);
    ASSERT_NE(hand->starParticle, nullptr);
    EXPECT_EQ(hand->starParticle->file(), "fallingstar.plist");
    EXPECT_EQ(hand->starParticle->position(), (eng::Vec2{515, 384}));
    EXPECT_EQ(plays("cheer.mp3"), 1);

    // With false, the tool effect is used instead of the stars. Its system exists at once, while
    // the sound waits for the delay.
    hand->Particle({200, 300}, 1.0f, false);
    ASSERT_NE(hand->toolParticle, nullptr);
    EXPECT_EQ(hand->toolParticle->file(), "Tool_Completion.plist");
    game.runToSceneTime(1.0 - 2 * kFrame);
    EXPECT_EQ(plays("tool_particle.mp3"), 0);
    game.runToSceneTime(1.0 + kFrame);
    EXPECT_EQ(plays("tool_particle.mp3"), 1);

    // Each call adds a system of its own; the hand itself is left as it was.
    hand->Particle({515, 384}, 0.0f, true);
    const auto systems = std::count_if(hand->children().begin(), hand->children().end(), [](const auto& child) {
        return dynamic_cast<const eng::ParticleSystem*>(child.get()) != nullptr;
    });
    // Two star bursts and one tool burst, none replaced by a later call.
    EXPECT_EQ(systems, 3);
    EXPECT_EQ(plays("cheer.mp3"), 2);
    EXPECT_TRUE(away());
}

}  // namespace
