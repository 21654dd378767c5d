#include <gtest/gtest.h>

#include "scenes/trip/level_complate_2.hpp"
#include "scenes/trip/level_complete.hpp"
#include "scenes/trip/mission_exit.hpp"
#include "tests/scenes/trip/trip_test_support.hpp"

namespace {

using trip_test::runningLayer;

class CompletionScreensTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.launch()); }
    // A mission won now: the exit rule from a stand-in mission scene.
    void winMission() {
        missionExitRule(game.services(), nullptr);
        // This frame lets the scene change take effect before a test reads the running scene.
        game.driver().step(1);
    }
    void press(const eng::Sprite& button) {
        game.tapCentre(button);
        game.driver().runFor(0.3);
    }

    support::Game game;
};

TEST_F(CompletionScreensTest, TheExitRuleOpensTheMidTripScreenOnceAfterTheSecondWin) {
    struct Case {
        int wonBefore;
        bool shownBefore;
        const char* opens;
    };
    // The two middle rows both raise the count from 1 to 2, but the mid-trip screen opens only
    // while the flag is unset. In the last row the count goes from 2 to 3, so the map opens and
    // the flag stays unset.
    const Case cases[] = {{0, false, "Level_Screen"}, {1, false, "Level_Complate_2"}, {1, true, "Level_Screen"},
                          {2, false, "Level_Screen"}};
    for (const Case& c : cases) {
        HowMuchLvlComplted = c.wonBefore;
        isCompleted = c.shownBefore;
        winMission();
        EXPECT_EQ(game.driver().runningSceneName(), c.opens) << c.wonBefore << " " << c.shownBefore;
        EXPECT_EQ(HowMuchLvlComplted, c.wonBefore + 1);
        EXPECT_EQ(isCompleted, c.shownBefore || c.wonBefore == 1);
    }
}

TEST_F(CompletionScreensTest, ButtonsIgnoreTheFirstSecondThenDipAndLeave) {
    ASSERT_TRUE(game.open("Level_Complate_2"));
    Level_Complate_2& mid = *runningLayer<Level_Complate_2>(game);
    press(*mid.continueButton);
    EXPECT_EQ(game.driver().runningSceneName(), "Level_Complate_2");
    // The first tap and its 0.3 s fell within the first second; at 1.1 s the same tap counts.
    game.runToSceneTime(1.1);
    press(*mid.continueButton);
    EXPECT_EQ(game.driver().runningSceneName(), "Level_Screen");

    // Set by hand so that the check after the yes button shows a new trip keeping the flag.
    isCompleted = true;
    ASSERT_TRUE(game.open("LevelComplete"));
    game.runToSceneTime(1.1);
    press(*runningLayer<LevelComplete>(game)->yesButton);
    EXPECT_EQ(game.driver().runningSceneName(), "Boat_Selection_View");
    EXPECT_TRUE(isCompleted);

    ASSERT_TRUE(game.open("LevelComplete"));
    game.runToSceneTime(1.1);
    press(*runningLayer<LevelComplete>(game)->homeButton);
    EXPECT_EQ(game.driver().runningSceneName(), "MainScreen");
}

TEST_F(CompletionScreensTest, EachScreenPlaysItsJingleAsItComesUp) {
    eng::RecordingAudio& audio = game.driver().audio();
    ASSERT_TRUE(game.open("Level_Complate_2"));
    game.driver().step(1);
    EXPECT_EQ(trip_test::effectsPlayed(audio, "well_done_jingle.mp3"), 1);
    // Out of the delivery's fade, halfway through it.
    ASSERT_TRUE(game.open("LevelComplete"));
    game.runToSceneTime(0.2);
    EXPECT_EQ(trip_test::effectsPlayed(audio, "trip_complete_jingle.mp3"), 0);
    game.runToSceneTime(0.3);
    EXPECT_EQ(trip_test::effectsPlayed(audio, "trip_complete_jingle.mp3"), 1);
    game.runToSceneTime(3.0);
    EXPECT_EQ(trip_test::effectsPlayed(audio, "well_done_jingle.mp3") + trip_test::effectsPlayed(audio, "trip_complete_jingle.mp3"), 2);
}

TEST_F(CompletionScreensTest, TheMidTripScreenComesOnTripOneNotTwoAndAgainAfterGoingHome) {
    auto trip = [&] {
        HowMuchLvlComplted = 0;  // what boat selection does at the start of every trip
        winMission();
        winMission();
        return game.driver().runningSceneName();
    };
    isCompleted = false;  // the play button
    EXPECT_EQ(trip(), "Level_Complate_2");
    EXPECT_EQ(trip(), "Level_Screen");  // trip 2 from the end-of-trip screen's new-trip button
    isCompleted = false;  // home, then play again
    EXPECT_EQ(trip(), "Level_Complate_2");
}

}  // namespace
