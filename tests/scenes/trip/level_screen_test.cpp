#include "scenes/trip/level_screen.hpp"

#include <gtest/gtest.h>

#include "engine/scene/progress_bar.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/scenes/trip/trip_test_support.hpp"

namespace {

using trip_test::runningLayer;
using trip_test::setPlan;

// holdSea and lift share this point, so the finger goes up exactly where it went down.
constexpr eng::Vec2 kOpenSea{600, 200};

class LevelScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launch());
        WhichBoatSelected = 2;
        WhichPackate = 1;
    }
    // Builds the sea map and waits until it takes touches.
    Level_Screen& openMap() {
        // EXPECT rather than ASSERT, since the function returns a reference. The tests that only
        // look at the freshly built map open it without this helper and its wait.
        EXPECT_TRUE(game.open("Level_Screen"));
        game.runToSceneTime(1.1);
        return *runningLayer<Level_Screen>(game);
    }
    // The finger stays down afterwards, so tests can sail on with another call and must call lift
    // before they tap something or let time pass at rest.
    void holdSea(int frames) {
        game.driver().touchDown(kOpenSea);
        game.driver().step(frames);
    }
    void lift() {
        game.driver().touchUp(kOpenSea);
        game.driver().step(1);
    }

    support::Game game;
};

TEST_F(LevelScreenTest, AFreshMapSailsTowardsTheFirstUnclearedStop) {
    // The first stop is already cleared. Opening the map puts the index back from 5 to 1, and the
    // first held frame skips the 0, moves on to stop 2 and sails its swimmers in that same frame.
    setPlan({0, 2, 3, 8, 9, 10});
    HowmanyLvlComplted = 5;
    Level_Screen& map = openMap();
    EXPECT_EQ(HowmanyLvlComplted, 1);
    const float x = map.swimmers[2]->position().x;
    holdSea(1);
    EXPECT_EQ(HowmanyLvlComplted, 2);
    EXPECT_FLOAT_EQ(map.swimmers[2]->position().x, x - 4);
}

TEST_F(LevelScreenTest, SailsFourPointsAFrameWhileTheFingerIsDownWithOneEngineSound) {
    setPlan({1, 2, 3, 8, 9, 10});
    Level_Screen& map = openMap();
    const float house = map.seaCleaningHouse->position().x;
    const float island = map.islands[0]->position().x;
    const float lastIsland = map.islands[7]->position().x;
    // Ten frames at 4 points make 40 for the house and the near island. The last island must not
    // move yet.
    holdSea(10);
    EXPECT_FLOAT_EQ(map.seaCleaningHouse->position().x, house - 40);
    EXPECT_FLOAT_EQ(map.islands[0]->position().x, island - 40);
    EXPECT_FLOAT_EQ(map.islands[7]->position().x, lastIsland);
    // One play over ten frames shows that the engine sound is started once and not again on each
    // frame; after the lift no looping effect may remain.
    EXPECT_EQ(trip_test::effectsPlayed(game.driver().audio(), "Boat-Sound.mp3"), 1);

    lift();
    const float stoppedAt = map.seaCleaningHouse->position().x;
    game.driver().step(10);
    EXPECT_FLOAT_EQ(map.seaCleaningHouse->position().x, stoppedAt);
    EXPECT_TRUE(game.driver().audio().loopingEffects().empty());
}

TEST_F(LevelScreenTest, ASailedPastHouseReturnsAndTheNextStopComesFirst) {
    setPlan({1, 2, 3, 8, 9, 10});
    Level_Screen& map = openMap();
    // The first frame takes the house to -1020, still right of its edge at -1024. The second
    // reaches -1024, which puts it back at 1878 and moves the index to stop 2. From the third
    // frame on only the swimmers sail, and the house waits at 1878.
    map.seaCleaningHouse->setPosition({-1016, 500});
    holdSea(1);
    EXPECT_FLOAT_EQ(map.seaCleaningHouse->position().x, -1020);
    holdSea(1);
    EXPECT_EQ(map.seaCleaningHouse->position(), (eng::Vec2{1878, 500}));
    EXPECT_EQ(HowmanyLvlComplted, 2);
    const float swimmer = map.swimmers[2]->position().x;
    holdSea(1);
    EXPECT_FLOAT_EQ(map.swimmers[2]->position().x, swimmer - 4);
    EXPECT_FLOAT_EQ(map.seaCleaningHouse->position().x, 1878);
}

TEST_F(LevelScreenTest, LeadsReturnAtTheirOwnLeftEdge) {
    struct Case {
        int code;
        float startX;
        bool returned;
    };
    // A house returns at x <= -1024, the swimmers already at x <= -1000.
    const Case cases[] = {{1, -1019, false}, {1, -1020, true}, {2, -995, false}, {2, -996, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " from " << c.startX);
        setPlan({c.code, 3, 8, 9, 5, 10});
        Level_Screen& map = openMap();
        eng::Sprite* lead = c.code == 1 ? map.seaCleaningHouse : map.swimmers[2];
        // Only x is changed; the lead keeps the height the map gave it.
        lead->setPosition({c.startX, lead->position().y});
        holdSea(1);
        lift();
        // A returned lead waits off to the right, so a positive x is enough to tell it from one
        // still at the left edge.
        EXPECT_EQ(lead->position().x > 0, c.returned);
        EXPECT_EQ(HowmanyLvlComplted, c.returned ? 2 : 1);
    }
}

TEST_F(LevelScreenTest, ThePirateAttacksOnTheFirstFrameBelowAThousand) {
    trip_test::addStandIn("Pirate_Attack_View");
    setPlan({0, 0, 6, 5, 2, 10});
    Level_Screen& map = openMap();
    // Two frames lead from 1008 to exactly 1000, which does not trigger yet; the third reaches 996
    // and does.
    map.pirateShip->setPosition({1008, 512});
    holdSea(2);
    EXPECT_FLOAT_EQ(map.pirateShip->position().x, 1000);
    EXPECT_FALSE(map.isPirateTriggered);
    holdSea(1);
    EXPECT_TRUE(map.isPirateTriggered);
    // The pirate's code 6 is the third in the plan, so slot 3 is cleared as soon as the attack
    // starts, before the scene changes. The map will then pass this stop when it opens again.
    EXPECT_EQ(WhichLevelScreenOpen[3], 0);
    EXPECT_FALSE(game.services().director.eventDispatcher().isEnabled());
    EXPECT_EQ(map.captainFace->file(), "Common_Cher_hostile.png");
    EXPECT_TRUE(game.runToScene("Pirate_Attack_View", 4.5));
}

TEST_F(LevelScreenTest, TheDrowningCallsStartInViewAndStopOnTheTap) {
    trip_test::addStandIn("Drowing_People_View");
    setPlan({2, 7, 4, 5, 1, 10});
    Level_Screen& map = openMap();
    map.swimmers[2]->setPosition({1032, 411});
    holdSea(1);
    EXPECT_FALSE(map.isHelpCallStarted);
    holdSea(1);
    EXPECT_TRUE(map.isHelpCallStarted);
    lift();
    game.driver().runFor(5.5);
    eng::RecordingAudio& audio = game.driver().audio();
    const int help = trip_test::effectsPlayed(audio, "help.wav");
    EXPECT_GE(help, 2);
    EXPECT_GE(trip_test::effectsPlayed(audio, "please_help.wav"), 1);

    // Any swimmer in view answers; the one tapped is brought into view, since off screen it
    // may lie inside the box of another encounter's scenery waiting there.
    map.swimmers[0]->setPosition({600, 413});
    game.tapCentre(*map.swimmers[0]);
    game.driver().step(1);
    EXPECT_EQ(HowmuchLvlOpen, 1);
    EXPECT_EQ(WhichLevelScreenOpen[1], 0);
    game.driver().runFor(2.5);
    EXPECT_EQ(trip_test::effectsPlayed(audio, "help.wav"), help);
    // Wendo answers as soon as a call under way has ended.
    EXPECT_EQ(trip_test::effectsPlayed(audio, "dont_worry.wav"), 1);
    EXPECT_TRUE(game.runToScene("Drowing_People_View", 1.0));
}

TEST_F(LevelScreenTest, ProgressFollowsTheWonMissions) {
    // The steps are uneven, so each count is listed. Four wins fill the bar, and a fifth gives 0
    // instead of running past 100.
    const std::pair<int, float> cases[] = {{0, 0}, {1, 27}, {2, 55}, {3, 80}, {4, 100}, {5, 0}};
    for (const auto& [won, percent] : cases) {
        HowMuchLvlComplted = won;
        ASSERT_TRUE(game.open("Level_Screen"));
        EXPECT_FLOAT_EQ(runningLayer<Level_Screen>(game)->progressBar->percentage(), percent) << won;
    }
}

TEST_F(LevelScreenTest, ThePassengerAndTheFoodRideOnDeckByTheirFlags) {
    for (const bool aboard : {false, true}) {
        // Both flags change together, so one pass sees an empty deck and the other sees the
        // passenger and the food. The food's number picks its picture, here fruit_4.png.
        isBroken_Boat_ViewOpen = aboard;
        isFoodCollectionViewOpen = aboard;
        WhichFood = 4;
        ASSERT_TRUE(game.open("Level_Screen"));
        Level_Screen& map = *runningLayer<Level_Screen>(game);
        EXPECT_EQ(support::findSprite(*map.boatHull, "Lost_Persion_boy.png") != nullptr, aboard);
        EXPECT_EQ(support::findSprite(*map.boatHull, "fruit_4.png") != nullptr, aboard);
        // The fruit house offers the same food the deck carries.
        if (aboard) {
            EXPECT_EQ(WhichFood, 4);
        }
    }
}

TEST_F(LevelScreenTest, TheLastStopBringsTheNightAndTheGiftDelivery) {
    // With five stops cleared, the first held frame runs through all the zeros to code 10 and
    // starts the ending. Package 3 makes the delivery scene the gift one.
    setPlan({0, 0, 0, 0, 0, 10});
    WhichPackate = 3;
    Level_Screen& map = openMap();
    holdSea(1);
    lift();
    ASSERT_TRUE(map.isFinalStarted);
    // The night sky starts to fade in about 5 s after the stop and gains roughly 90 a second:
    // still 0 at 4.9 s, near 90 at 6.0 s. At 6.9 s the map is still running, and seven frames
    // later the delivery has opened.
    game.driver().runFor(4.9);
    EXPECT_EQ(map.nightSky->opacity(), 0);
    game.driver().runFor(1.1);
    EXPECT_NEAR(map.nightSky->opacity(), 90, 3);
    game.driver().runFor(0.9);
    EXPECT_EQ(game.driver().runningSceneName(), "Level_Screen");
    game.driver().step(7);
    EXPECT_EQ(game.driver().runningSceneName(), "Gift_Delivery_View");
    // Unlike the encounters, the last stop keeps its code.
    EXPECT_EQ(WhichLevelScreenOpen[6], 10);
}

TEST_F(LevelScreenTest, NightfallTakesTheSunAwayAndPutsTheSeaAndTheBoatInMoonlight) {
    setPlan({0, 0, 0, 0, 0, 10});
    Level_Screen& map = openMap();
    eng::Sprite& sky = *support::findSprite(map, "Sky_BackGround.png");
    eng::Sprite& sea = *support::findSprite(map, "water_repeat.png");
    // A default colour means no tint, so a sprite equal to it shows its picture unchanged.
    const eng::Color3B day{};
    holdSea(1);
    lift();
    game.driver().runFor(4.9);
    for (const eng::Sprite* s : {&sky, &sea, map.islands[0], map.boatHull}) EXPECT_EQ(s->color(), day) << s->file();

    // Halfway through the night sky's fade the day has half gone.
    game.driver().runFor(1.1);
    // The sky fades towards black, so half way it is near 128 of 255. The sea only goes to a
    // moonlight tint and so stays brighter at the same moment.
    EXPECT_NEAR(sky.color().r, 128, 8);
    EXPECT_GT(sea.color().r, 150);
    EXPECT_LT(sea.color().r, 230);

    // Just before the delivery opens.
    game.driver().runFor(0.95);
    ASSERT_EQ(game.driver().runningSceneName(), "Level_Screen");
    ASSERT_GE(map.nightSky->opacity(), 175);
    // The day sky, sun and all, has gone out behind the night sky.
    for (std::uint8_t channel : {sky.color().r, sky.color().g, sky.color().b}) EXPECT_LE(channel, 8);
    for (const eng::Sprite* s : {&sea, map.islands[0], support::findSprite(map, "cloud_1.png"),
                                 support::findSprite(map, "Saving_People_bg.png"), map.boatHull,
                                 map.boatSnapshotCopy, map.boat().ripple}) {
        SCOPED_TRACE(s->file());
        EXPECT_LT(s->color().r, 200);
        EXPECT_GT(s->color().b, s->color().r);
    }
    // Wendo, the package on deck and the buttons keep their own colours.
    for (const eng::Sprite* s : {map.boat().captain.body, map.captainFace, map.boat().package, map.backButton(),
                                 support::findSprite(map, "LS_Progress_BG.png"),
                                 support::findSprite(map, "Btn_trips_counter.png")}) {
        EXPECT_EQ(s->color(), day) << s->file();
    }
}

TEST_F(LevelScreenTest, TheBackButtonLeavesTheJourneyAsItWas) {
    setPlan({1, 2, 3, 8, 9, 10});
    Level_Screen& map = openMap();
    game.tapCentre(*map.backButton());
    EXPECT_TRUE(game.runToScene("MainScreen", 1.0));
    // Going back neither clears the stop's code nor marks a stop as being played, so the journey
    // can go on from the same plan.
    EXPECT_EQ(WhichLevelScreenOpen[1], 1);
    EXPECT_EQ(HowmuchLvlOpen, 0);
}

}  // namespace

namespace {

TEST_F(LevelScreenTest, AStoppedChildIsShownToHoldTheSeaAndThenToTapTheEncounterInView) {
    using Kind = kit::HintGesture::Kind;
    setPlan({3, 2, 4, 7, 5, 10});
    Level_Screen& map = openMap();
    ASSERT_NE(map.idleHint, nullptr);
    // Four seconds of input on without a touch: the hand holds the open sea.
    game.runToSceneTime(1.0 + 3.9);
    EXPECT_FALSE(map.idleHint->isShowing());
    game.runToSceneTime(1.0 + 4.1);
    ASSERT_TRUE(map.idleHint->isShowing());
    EXPECT_EQ(map.idleHint->shown()->kind, Kind::Hold);
    const eng::Vec2 held = map.idleHint->shown()->at;
    EXPECT_FALSE(map.boatHull->boundingBox().containsPoint(held));

    // Sailing takes it away and keeps it away; the fishing house comes into view.
    holdSea(60 * 9);
    EXPECT_FALSE(map.idleHint->isShowing());
    const eng::Rect house = map.fishingHouse->boundingBox();
    ASSERT_LT(house.midX(), 900.0f);
    lift();
    game.driver().runFor(2.9);
    EXPECT_FALSE(map.idleHint->isShowing());
    game.driver().runFor(0.2);
    ASSERT_TRUE(map.idleHint->isShowing());
    EXPECT_EQ(map.idleHint->shown()->kind, Kind::Tap);
    EXPECT_TRUE(house.containsPoint(map.idleHint->shown()->at));

    // The hinted tap opens the encounter as any tap does, and the hint goes with the first touch.
    game.driver().touchDown(map.idleHint->shown()->at);
    game.driver().step(1);
    EXPECT_FALSE(map.idleHint->isShowing());
    EXPECT_EQ(map.encounterCode, 3);
}

TEST_F(LevelScreenTest, NoHintWhileTheStormOrTheEndOfTheTripComesByItself) {
    for (const int code : {7, 10}) {
        SCOPED_TRACE(code);
        setPlan({code, 2, 4, 5, 1, 10});
        Level_Screen& map = openMap();
        holdSea(2);
        lift();
        game.driver().runFor(6.0);
        EXPECT_FALSE(map.idleHint->isShowing());
    }
}

}  // namespace
