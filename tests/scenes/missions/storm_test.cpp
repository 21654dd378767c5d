#include "scenes/missions/storm_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/image.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/hand_indication.hpp"
#include "tests/scenes/trip/trip_test_support.hpp"

namespace {

using Side = Storm_View::Side;
using trip_test::effectsPlayed;
using trip_test::runningLayer;

constexpr float kLow = 300;  // the height of every gesture: open sea, away from the buttons

class StormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launch());
        openStorm();
    }
    // The storm at stop 2 of its plan, the drowning people won before it; the mid-trip screen
    // comes after it unless it was shown already.
    void openStorm(bool midTripShown = true) {
        WhichBoatSelected = 4;
        WhichPackate = 2;
        trip_test::setPlan({0, 0, 4, 5, 1, 10});
        HowmanyLvlComplted = 3;
        HowMuchLvlComplted = 1;
        isCompleted = midTripShown;
        ASSERT_TRUE(game.open("Storm_View"));
        storm = runningLayer<Storm_View>(game);
        ASSERT_NE(storm, nullptr);
    }

    host::HeadlessDriver& driver() { return game.driver(); }
    float rotation() const { return storm->boatHull->rotation(); }
    bool inputOn() { return game.services().director.eventDispatcher().isEnabled(); }

    // The finger goes down at x `from`, moves and lifts at x `to`; whether a steer was taken
    // (the gust it answered is no longer the one waiting).
    bool gesture(float from, float to) {
        const Side waiting = storm->tiltToSteer;
        driver().touchDown({from, kLow});
        driver().step(1);
        driver().touchMove({(from + to) / 2, kLow});
        driver().step(1);
        driver().touchUp({to, kLow});
        driver().step(1);
        return waiting != Side::None && storm->tiltToSteer != waiting;
    }
    bool tap(float x) { return gesture(x, x); }

    // Runs until the boat leans into the gust waiting for its steer.
    void untilLeaning() {
        ASSERT_NE(storm->tiltToSteer, Side::None);
        const bool right = storm->tiltToSteer == Side::Right;
        ASSERT_TRUE(driver().runUntil([&] { return right ? rotation() >= 1 : rotation() <= -1; }, 5.0));
    }
    // Waits for the next gust, lets the boat lean and taps the other half.
    void steerNextGust() {
        ASSERT_TRUE(driver().runUntil([&] { return storm->tiltToSteer != Side::None; }, 5.0));
        untilLeaning();
        ASSERT_TRUE(tap(storm->tiltToSteer == Side::Right ? 200.0f : 800.0f));
    }
    int effects(const char* file) { return effectsPlayed(driver().audio(), file); }

    support::Game game;
    Storm_View* storm = nullptr;
};

TEST_F(StormTest, OpensWithThunderWendosLineAndTheFirstGustToTheRight) {
    eng::RecordingAudio& audio = driver().audio();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(storm->captainFace->file(), "Common_Cher_sad.png");
    EXPECT_EQ(storm->boatHull->anchorPoint(), (eng::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(storm->boatHull->position(), (eng::Vec2{526, 231}));
    EXPECT_EQ(storm->backButton()->localZOrder(), 1000);
    EXPECT_EQ(storm->cloud.cloud->parent(), storm->boatHull);

    game.runToSceneTime(0.95);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(effects("Thunder_Sound1.mp3"), 0);
    game.runToSceneTime(1.05);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(audio.loopingEffects(), std::vector<std::string>{"Thunder_Sound1.mp3"});
    EXPECT_EQ(effects("control_boat.wav"), 1);
    game.runToSceneTime(1.15);
    EXPECT_FLOAT_EQ(storm->cloud.cloud->scaleX(), Scale_XY);
    EXPECT_FLOAT_EQ(storm->cloud.cloud->scaleY(), 1.0f);

    game.runToSceneTime(2.95);
    EXPECT_EQ(storm->tiltCount, 0);
    EXPECT_FALSE(storm->leftArrow->isVisible());
    game.runToSceneTime(3.05);
    EXPECT_EQ(storm->tiltCount, 1);
    EXPECT_EQ(storm->tiltToSteer, Side::Right);
    EXPECT_TRUE(storm->leftArrow->isVisible());
    EXPECT_FALSE(storm->rightArrow->isVisible());
    EXPECT_GT(storm->hand->handSprite->opacity(), 0);
    // The gust takes hold a second later: the boat leans right, to 30 degrees at 5 s.
    game.runToSceneTime(3.95);
    EXPECT_FLOAT_EQ(rotation(), 0.0f);
    game.runToSceneTime(4.25);
    EXPECT_FLOAT_EQ(storm->cloud.cloud->scaleX(), 0.0f);
    game.runToSceneTime(5.0);
    EXPECT_NEAR(rotation(), 30.0f, 0.6f);
}

TEST_F(StormTest, TheHullShowsTheSnapshotWhole) {
    // A snapshot painted in its lower half only, as the hull face is.
    auto texture = std::make_shared<eng::Texture>();
    texture->image = eng::Image(637, 542, 0);
    for (int y = 300; y < 542; ++y)
        for (int x = 0; x < 637; ++x) texture->image.row(y)[x] = 0xff000000u | std::uint32_t(x * 256 + y);
    const auto snapshot = eng::Sprite::createWithTexture(texture);
    ASSERT_TRUE(game.open("Storm_View", snapshot.get()));
    storm = runningLayer<Storm_View>(game);

    const eng::Sprite& shown = *storm->boat().snapshot;
    EXPECT_EQ(shown.contentSize(), (eng::Size{637, 542}));
    EXPECT_TRUE(shown.isFlippedY());
    for (const auto& [x, y] : {std::pair{0, 0}, {10, 299}, {10, 300}, {636, 541}, {318, 420}}) {
        EXPECT_EQ(shown.texture()->texelAt(x, y), texture->texelAt(x, y)) << x << ", " << y;
    }
}

TEST_F(StormTest, OnlyALiftOnTheOtherHalfMovingTowardsItSteersAndOnlyOnceAGust) {
    // While the first gust has not yet tipped the boat, nothing steers.
    game.runToSceneTime(3.5);
    EXPECT_FALSE(tap(200));
    EXPECT_EQ(storm->tiltToSteer, Side::Right);

    // Leaning right: the left half, from the right or straight down.
    untilLeaning();
    struct Try {
        float from, to;
        bool steers;
    };
    const Try right[] = {{800, 800, false}, {470, 700, false}, {200, 300, false}, {300, 200, true}};
    for (const Try& t : right) EXPECT_EQ(gesture(t.from, t.to), t.steers) << t.from << " to " << t.to;
    EXPECT_TRUE(storm->isFirstSteerDone);
    EXPECT_EQ(storm->captainFace->file(), "Common_Cher_Happy.png");
    EXPECT_FALSE(storm->leftArrow->isVisible());
    // The boat swings back from the steer still leaning right: tapping on is no second steer.
    ASSERT_GE(rotation(), 1.0f);
    EXPECT_FALSE(tap(200));
    EXPECT_FALSE(tap(200));

    // Leaning left: the right half, from the left or straight down.
    untilLeaning();
    const Try left[] = {{200, 200, false}, {900, 700, false}, {600, 400, false}, {600, 900, true}};
    for (const Try& t : left) EXPECT_EQ(gesture(t.from, t.to), t.steers) << t.from << " to " << t.to;
    EXPECT_FALSE(storm->rightArrow->isVisible());
    // The settling wobble jumps to +5 degrees at once (its quarters round down to no time).
    EXPECT_GT(rotation(), 4.0f);
    EXPECT_LE(rotation(), 5.0f);
    EXPECT_FALSE(tap(200));

    // Two steers, two gusts so far, and only one more comes.
    EXPECT_EQ(storm->tiltCount, 2);
    driver().runFor(storm->tiltDelay + 0.1);
    EXPECT_EQ(storm->tiltCount, 3);
    driver().runFor(4.0);
    EXPECT_EQ(storm->tiltCount, 3);
}

TEST_F(StormTest, TheSecondGustAlwaysLeansLeftWithItsOwnHint) {
    steerNextGust();
    const double steeredAt = game.sceneTime();
    EXPECT_EQ(storm->tiltToSteer, Side::Left);
    EXPECT_EQ(storm->hand->handSprite->opacity(), 0);
    // It tips a second after the steer, as its arrow and hint show on the right.
    game.runToSceneTime(steeredAt + 0.95);
    EXPECT_GT(rotation(), -1.0f);
    EXPECT_FALSE(storm->rightArrow->isVisible());
    game.runToSceneTime(steeredAt + 1.05);
    EXPECT_TRUE(storm->rightArrow->isVisible());
    const eng::Sprite& hand = *storm->hand->handSprite;
    EXPECT_GT(hand.opacity(), 0);
    EXPECT_GE(hand.position().x, 824);
    EXPECT_FLOAT_EQ(hand.position().y, 382);
    EXPECT_TRUE(driver().runUntil([&] { return rotation() <= -1.0f; }, 0.5));
}

TEST_F(StormTest, ALaterGustLeftAloneGetsTheSwipeAndItsArrowBackOneAndAHalfSecondsIntoTheLean) {
    steerNextGust();
    steerNextGust();
    ASSERT_TRUE(driver().runUntil([&] { return storm->tiltCount == 3; }, 4.0));
    EXPECT_FALSE(storm->idleHint->isShowing());
    untilLeaning();
    const Side side = storm->tiltToSteer;
    driver().runFor(1.4);
    EXPECT_FALSE(storm->idleHint->isShowing());
    driver().runFor(0.2);
    ASSERT_TRUE(storm->idleHint->isShowing());
    // The swipe goes over the half that steers, its arrow with it.
    const kit::HintGesture swipe = *storm->idleHint->shown();
    const bool toTheLeft = side == Side::Right;
    EXPECT_EQ(swipe.at.x > swipe.to.x, toTheLeft);
    EXPECT_EQ(swipe.to.x < 465, toTheLeft);
    EXPECT_TRUE((toTheLeft ? storm->leftArrow : storm->rightArrow)->isVisible());
    // The gust and its capsize timer run on as they would without the hint.
    EXPECT_EQ(storm->tiltCount, 3);

    // The steer it shows is taken; the hint and its arrow go.
    ASSERT_TRUE(gesture(swipe.at.x, swipe.to.x));
    EXPECT_FALSE(storm->idleHint->isShowing());
    EXPECT_FALSE(storm->leftArrow->isVisible());
    EXPECT_FALSE(storm->rightArrow->isVisible());

    // A steer tried before the next gust leans is lost, as ever, but its hint comes at once as
    // the lean begins.
    ASSERT_TRUE(driver().runUntil([&] { return storm->tiltCount == 4; }, 4.0));
    const Side next = storm->tiltToSteer;
    EXPECT_FALSE(tap(next == Side::Right ? 200.0f : 800.0f));
    untilLeaning();
    driver().step(1);
    EXPECT_TRUE(storm->idleHint->isShowing());
    EXPECT_EQ(storm->tiltToSteer, next);
}

TEST_F(StormTest, TheFirstTwoGustsKeepTheirOwnHintsOnly) {
    game.runToSceneTime(3.0);
    untilLeaning();
    driver().runFor(3.0);
    EXPECT_FALSE(storm->idleHint->isShowing());
    ASSERT_TRUE(tap(200));
    untilLeaning();
    driver().runFor(3.0);
    EXPECT_FALSE(storm->idleHint->isShowing());
}

TEST_F(StormTest, SevenSteersWinAsTheEighthGustBeginsAndTheStormCounts) {
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        steerNextGust();
        EXPECT_FALSE(storm->isStormOver);
    }
    ASSERT_TRUE(driver().runUntil([&] { return storm->tiltCount == 8; }, 4.0));
    if (!storm->isStormOver) driver().step(1);
    const double wonAt = game.sceneTime();
    EXPECT_TRUE(storm->isStormOver);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(storm->sunRays->isVisible());
    EXPECT_FALSE(storm->rain->isVisible());
    EXPECT_EQ(storm->captainFace->file(), "Common_Cher_Happy.png");
    EXPECT_EQ(storm->cloud.label->string(), "Thank god. The \nboat is safe now.");
    // The eighth gust never takes hold: the boat settles upright and stays so.
    game.runToSceneTime(wonAt + 2.5);
    EXPECT_FLOAT_EQ(rotation(), 0.0f);
    EXPECT_EQ(storm->tiltCount, 8);

    EXPECT_EQ(effects("boat_safe.wav"), 0);
    game.runToSceneTime(wonAt + 3.15);
    EXPECT_EQ(effects("boat_safe.wav"), 1);
    EXPECT_FLOAT_EQ(storm->cloud.cloud->scaleX(), 1.0f);
    // The dark cloud clears as the line is spoken.
    EXPECT_GT(storm->stormCloud->opacity(), 200);
    game.runToSceneTime(wonAt + 5.05);
    EXPECT_EQ(storm->stormCloud->opacity(), 0);
    game.runToSceneTime(wonAt + 6.05);
    EXPECT_EQ(effects("cheer.mp3"), 1);
    game.runToSceneTime(wonAt + 7.9);
    EXPECT_EQ(driver().runningSceneName(), "Storm_View");
    driver().runFor(0.2);
    EXPECT_EQ(driver().runningSceneName(), "Level_Screen");
    EXPECT_EQ(HowMuchLvlComplted, 2);
    EXPECT_TRUE(driver().audio().loopingEffects().empty());
}

TEST_F(StormTest, AGustLeftAloneCapsizesTheBoatAndTheRescueRightsItOnEitherSide) {
    struct Case {
        bool steerFirst;  // the first gust steered, the second (to the left) left alone
        float capsized;
        const char* next;  // the second mission won opens the mid-trip screen, if not yet shown
    };
    for (const Case c : {Case{false, 180.0f, "Level_Screen"}, Case{true, -180.0f, "Level_Complate_2"}}) {
        SCOPED_TRACE(c.steerFirst);
        openStorm(!c.steerFirst);
        double gustAt = 3.0;
        if (c.steerFirst) {
            steerNextGust();
            ASSERT_TRUE(driver().runUntil([&] { return storm->tiltCount == 2; }, 1.0));
            gustAt = game.sceneTime();
        }
        // 13 s after the gust began (16 s in, with no steer at all) input goes off and the
        // boat rolls over in 2 s.
        game.runToSceneTime(gustAt + 12.95);
        EXPECT_TRUE(inputOn());
        game.runToSceneTime(gustAt + 13.05);
        EXPECT_FALSE(inputOn());
        game.runToSceneTime(gustAt + 15.05);
        const double rolled = gustAt + 15.0;
        EXPECT_FLOAT_EQ(rotation(), c.capsized);
        EXPECT_EQ(storm->captainFace->file(), "Common_Cher_Happy.png");
        EXPECT_FALSE(storm->leftArrow->isVisible());
        EXPECT_FALSE(storm->rightArrow->isVisible());
        // The rescue boat sails in for 5 s; 6.5 s after the capsize the boat rolls on upright.
        game.runToSceneTime(rolled + 5.05);
        EXPECT_EQ(storm->rescueBoat->position(), (eng::Vec2{650, 493}));
        game.runToSceneTime(rolled + 6.45);
        EXPECT_FLOAT_EQ(rotation(), c.capsized);
        game.runToSceneTime(rolled + 8.55);
        EXPECT_FLOAT_EQ(rotation(), 2 * c.capsized);
        game.runToSceneTime(rolled + 11.05);
        EXPECT_EQ(storm->sky->opacity(), 180);
        EXPECT_EQ(storm->waterA->opacity(), 180);
        EXPECT_EQ(storm->waterB->opacity(), 180);
        EXPECT_FALSE(inputOn());
        // Capsized, the storm counts all the same.
        game.runToSceneTime(rolled + 12.95);
        EXPECT_EQ(driver().runningSceneName(), "Storm_View");
        EXPECT_EQ(HowMuchLvlComplted, 1);
        driver().runFor(0.1);
        EXPECT_EQ(driver().runningSceneName(), c.next);
        EXPECT_EQ(HowMuchLvlComplted, 2);
        EXPECT_EQ(effects("boat_safe.wav"), 0);
        EXPECT_TRUE(driver().audio().loopingEffects().empty());
    }
}

TEST_F(StormTest, NoFrameOfTheCapsizeShowsWendoUnderTheClearingWater) {
    for (const bool steerFirst : {false, true}) {
        SCOPED_TRACE(steerFirst);
        openStorm();
        if (steerFirst) steerNextGust();
        const eng::Sprite& body = *storm->boat().captain.body;
        // The crest of the near water: its picture's top opaque row, over the boat.
        const eng::Texture& water = *storm->waterA->texture();
        int crest = 0;
        while (crest < water.height() && (water.texelAt(512, crest) >> 24) < 0x80) ++crest;
        const float waterLine = storm->waterA->boundingBox().maxY() - static_cast<float>(crest);
        int framesShown = 0, framesHidden = 0;
        while (game.sceneTime() < 40.0) {
            driver().step(1);
            if (driver().runningSceneName() != "Storm_View") break;
            // The near water hides what is under it only while it is opaque.
            if (storm->waterA->opacity() == 255) continue;
            if (!storm->boatHull->isVisible()) {
                ++framesHidden;
                continue;
            }
            ++framesShown;
            EXPECT_GT(support::worldCentre(body).y, waterLine) << "at " << game.sceneTime() << " s";
        }
        // Hidden under the clear water while upside down, shown again once righted.
        EXPECT_GT(framesHidden, 0);
        EXPECT_GT(framesShown, 0);
    }
}

TEST_F(StormTest, LeavingByTheKeyOrTheButtonStopsTheThunderAndBringsTheTuneBack) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey);
        openStorm();
        game.runToSceneTime(2.5);
        ASSERT_FALSE(driver().audio().loopingEffects().empty());
        if (byKey) {
            driver().keyRelease();
            driver().step(1);
        } else {
            game.tapCentre(*storm->backButton());
            driver().step(1);
        }
        EXPECT_TRUE(driver().audio().loopingEffects().empty());
        EXPECT_TRUE(driver().audio().isBackgroundMusicPlaying());
        EXPECT_TRUE(game.runToScene("MainScreen", 1.0));
        EXPECT_EQ(HowMuchLvlComplted, 1);
        if (!byKey) {
            // The button's tap sound comes after the last stop of the effects, so it is heard.
            const auto& events = driver().audio().events();
            const auto tap = std::find_if(events.rbegin(), events.rend(), [](const auto& e) {
                return e.call == "playEffect" && e.file == "tap button.mp3";
            });
            const auto stop = std::find_if(events.rbegin(), events.rend(),
                                           [](const auto& e) { return e.call == "stopAllEffects"; });
            ASSERT_NE(tap, events.rend());
            EXPECT_LT(tap - events.rbegin(), stop - events.rbegin());
        }
    }
}

TEST_F(StormTest, TheSeaMapOpensTheStormByItselfAndPlaysItsTuneAgainAfterIt) {
    trip_test::setPlan({7, 2, 4, 5, 1, 10});
    HowMuchLvlComplted = 0;
    ASSERT_TRUE(game.open("Level_Screen"));
    EXPECT_TRUE(driver().audio().isBackgroundMusicPlaying());
    // The storm comes as soon as the child sails.
    game.runToSceneTime(1.1);
    driver().touchDown({880, 220});
    ASSERT_TRUE(game.runToScene("Storm_View", 8.0));
    driver().touchUp({880, 220});
    EXPECT_EQ(WhichLevelScreenOpen[1], 0);
    EXPECT_FALSE(driver().audio().isBackgroundMusicPlaying());
    // Left alone, the storm capsizes the boat, rights it and returns to the sea map.
    ASSERT_TRUE(game.runToScene("Level_Screen", 32.0));
    EXPECT_EQ(HowMuchLvlComplted, 1);
    EXPECT_TRUE(driver().audio().isBackgroundMusicPlaying());
}

TEST_F(StormTest, TheNearWaterScrollsTenPointsAFrameAndComesBackAtTheRight) {
    const float start = storm->waterA->position().x;
    driver().step(10);
    EXPECT_FLOAT_EQ(storm->waterA->position().x - start, -100.0f);
    EXPECT_FLOAT_EQ(storm->waterB->position().x - storm->waterA->position().x, 1024.0f);
    ASSERT_TRUE(driver().runUntil([&] { return storm->waterA->position().x > 1000; }, 3.0));
    // It went past -500 in the frame it came back, right behind the other copy; the far water
    // never moves.
    EXPECT_EQ(storm->waterA->position(), storm->waterB->position() + (eng::Vec2{1024, 0}));
    EXPECT_LT(storm->waterB->position().x, 1536 - 1000);
    ASSERT_TRUE(driver().runUntil([&] { return storm->waterB->position().x > 1000; }, 3.0));
    EXPECT_EQ(storm->waterB->position(), storm->waterA->position() + (eng::Vec2{1024, 0}));
    EXPECT_EQ(storm->farWater->position(), (eng::Vec2{512, 544}));
}

}  // namespace
