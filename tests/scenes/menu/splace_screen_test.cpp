/*
 * Starts the game without going on to the menu and checks that the first scene shows two centred
 * splash pictures, then gives way to MainScreen at 4 s without a fade.
 */
#include "scenes/menu/splace_screen.hpp"

#include <gtest/gtest.h>

#include "tests/support/game_harness.hpp"

namespace {

TEST(Splace_Screen, ShowsBothSplashesAndGivesWayToTheMenuAtFourSeconds) {
    support::Game game;
    ASSERT_TRUE(game.launch());
    game.driver().step(1);
    ASSERT_EQ(game.driver().runningSceneName(), "Splace_Screen");

    const eng::Sprite* maker = game.sprite("QX_SpaceScreenLandscape.png");
    const eng::Sprite* splash = game.sprite("SpaceScreenLandscape.png");
    ASSERT_NE(maker, nullptr);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(maker->position(), (eng::Vec2{512, 384}));
    EXPECT_EQ(splash->position(), (eng::Vec2{512, 384}));
    EXPECT_FLOAT_EQ(splash->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(splash->scaleY(), 1.0f);
    // The game's splash is drawn over the maker's.
    EXPECT_GT(splash->arrivalOrder(), maker->arrivalOrder());

    // Two frames short of 4 s the splash must still be up; the three steps that follow end one
    // frame past it.
    game.runToSceneTime(4.0 - 2 * host::HeadlessDriver::kFrame);
    EXPECT_EQ(game.driver().runningSceneName(), "Splace_Screen");
    game.driver().step(3);
    EXPECT_EQ(game.driver().runningSceneName(), "MainScreen");
    // Without a fade.
    EXPECT_FALSE(game.driver().director().isInTransition());
}

}  // namespace
