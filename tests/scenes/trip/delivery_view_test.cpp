#include "scenes/trip/delivery_view.hpp"

#include <gtest/gtest.h>

#include "engine/scene/sprite.hpp"
#include "kit/hand_indication.hpp"
#include "tests/scenes/trip/trip_test_support.hpp"

namespace {

using trip_test::runningLayer;

class DeliveryViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launch());
        WhichBoatSelected = 1;
    }
    // EXPECT is used because a gtest ASSERT returns without a value and so cannot stand in a
    // function that returns a reference. The reference is good only while this scene runs; opening
    // another scene calls for a new one.
    Delivery_View& open(const char* scene) {
        EXPECT_TRUE(game.open(scene));
        return *runningLayer<Delivery_View>(game);
    }
    // Drags the package from where it lies to `to` over a few frames.
    void drag(Delivery_View& view, eng::Vec2 to) {
        // The start is read from the sprite for each drag, so the finger lands on the package
        // whichever scene is open.
        const eng::Vec2 from = support::worldCentre(*view.packageSprite);
        game.driver().drag(from, to);
    }
    bool handShowing(Delivery_View& view) { return view.hand->handSprite->opacity() > 0; }

    support::Game game;
};

TEST_F(DeliveryViewTest, InputAndTheFirstHintComeAtFiveSecondsAndAtOneForTheLetter) {
    const std::pair<const char*, double> cases[] = {{"Puppy_Delivery_View", 5.0}, {"Fruit_Delivery_View", 5.0},
                                                    {"Gift_Delivery_View", 5.0}, {"Mail_Delivery_View", 1.0}};
    for (const auto& [scene, opensAt] : cases) {
        SCOPED_TRACE(scene);
        Delivery_View& view = open(scene);
        auto& dispatcher = game.services().director.eventDispatcher();
        // Sampling 0.1 s before and 0.2 s after the opening time pins it down: for the fruit, off
        // at 4.9 s and on at 5.2 s.
        game.runToSceneTime(opensAt - 0.1);
        EXPECT_FALSE(dispatcher.isEnabled());
        EXPECT_FALSE(handShowing(view));
        game.runToSceneTime(opensAt + 0.2);
        EXPECT_TRUE(dispatcher.isEnabled());
        EXPECT_TRUE(handShowing(view));
    }
}

TEST_F(DeliveryViewTest, TheBoatLiesInTheNightWhileWendoAndThePackageKeepTheirColours) {
    WhichBoatSelected = 6;
    Delivery_View& view = open("Fruit_Delivery_View");
    const kit::Boat& boat = view.boat();
    // Veiled behind Wendo (over the hull body, cabin, fan and flag) and in front of him (over
    // the hull face and its stickers).
    const eng::Sprite* behind = support::findSprite(*boat.hull, "Boat_Night_6_1.png");
    const eng::Sprite* before = support::findSprite(*boat.hull, "Boat_Night_6_2.png");
    ASSERT_TRUE(behind && before);
    for (const eng::Sprite* veil : {behind, before}) {
        EXPECT_EQ(veil->parent(), boat.hull);
        EXPECT_EQ(veil->opacity(), 255);
        EXPECT_TRUE(veil->isVisible());
    }
    // Taken together, these orders put the first veil above the cabin, fan and flag but below the
    // captain, and the second above the stickers but below the ripple. A changed z-order on one
    // piece would darken Wendo or leave part of the boat in daylight.
    for (const eng::Sprite* piece : {boat.upperPart, boat.fan, boat.flag}) EXPECT_GT(behind->localZOrder(), piece->localZOrder());
    EXPECT_LT(behind->localZOrder(), boat.captain.body->localZOrder());
    EXPECT_GT(before->localZOrder(), boat.snapshot->localZOrder());
    EXPECT_LT(before->localZOrder(), boat.ripple->localZOrder());
    // The animated ripple is in moonlight itself.
    EXPECT_GT(boat.ripple->color().b, boat.ripple->color().r);
    EXPECT_LT(boat.ripple->color().r, 200);
    const eng::Color3B day{};
    for (const eng::Sprite* own : {boat.captain.body, boat.captain.face, view.packageSprite, view.recipientSprite})
        EXPECT_EQ(own->color(), day) << own->file();
}

TEST_F(DeliveryViewTest, ADropShortOfTheRecipientGoesBackAndTheHintReturnsAfterASecond) {
    Delivery_View& view = open("Puppy_Delivery_View");
    game.runToSceneTime(5.2);
    const eng::Vec2 start = view.packageSprite->position();
    drag(view, {250, 700});
    EXPECT_FALSE(handShowing(view));
    // After 0.6 s the package is back at its start with its z-order of 4, and no trip is counted.
    // The next 0.5 s brings the time since the drop to 1.1 s, just past the second after which the
    // hint returns.
    game.driver().runFor(0.6);
    EXPECT_EQ(view.packageSprite->position(), start);
    EXPECT_EQ(view.packageSprite->localZOrder(), 4);
    EXPECT_EQ(HowMuchtimeTravale, 0);
    game.driver().runFor(0.5);
    EXPECT_TRUE(handShowing(view));
}

TEST_F(DeliveryViewTest, EachDropCountsOneTripAndEndsOnTheEndOfTripScreen) {
    Delivery_View& view = open("Fruit_Delivery_View");
    game.runToSceneTime(5.2);
    drag(view, support::worldCentre(*view.deliveredSprite));
    EXPECT_EQ(HowMuchtimeTravale, 1);
    // Input goes off with the drop itself, so the package cannot be dropped and counted twice.
    EXPECT_FALSE(game.services().director.eventDispatcher().isEnabled());
    game.driver().runFor(0.6);
    EXPECT_FALSE(view.packageSprite->isVisible());
    EXPECT_TRUE(view.deliveredSprite->isVisible());
    // 0.6 + 7.2 = 7.8 s after the drop the delivery is still running; 0.3 s more, at 8.1 s, the
    // end screen has opened.
    game.driver().runFor(7.2);
    EXPECT_EQ(game.driver().runningSceneName(), "Fruit_Delivery_View");
    game.driver().runFor(0.3);
    EXPECT_EQ(game.driver().runningSceneName(), "LevelComplete");
    EXPECT_EQ(HowMuchtimeTravale, 1);
}

TEST_F(DeliveryViewTest, TheCricketsSingThroughTheNightUntilTheEndOfTripScreenComesUp) {
    eng::RecordingAudio& audio = game.driver().audio();
    const std::vector<std::string> crickets{"Cricket_Sound.mp3"};
    Delivery_View& view = open("Mail_Delivery_View");
    game.runToSceneTime(0.55);
    EXPECT_TRUE(audio.loopingEffects().empty());
    game.runToSceneTime(0.65);
    EXPECT_EQ(audio.loopingEffects(), crickets);
    game.runToSceneTime(1.2);
    drag(view, support::worldCentre(*view.deliveredSprite));
    EXPECT_TRUE(game.runToScene("LevelComplete", 7.0));
    game.runToSceneTime(0.2);
    EXPECT_EQ(audio.loopingEffects(), crickets);
    EXPECT_EQ(trip_test::effectsPlayed(audio, "trip_complete_jingle.mp3"), 0);
    game.runToSceneTime(0.3);
    EXPECT_TRUE(audio.loopingEffects().empty());
    EXPECT_EQ(trip_test::effectsPlayed(audio, "trip_complete_jingle.mp3"), 1);

    // Leaving by the back key, the crickets stay behind as they do by the back button.
    open("Puppy_Delivery_View");
    game.runToSceneTime(5.2);
    ASSERT_EQ(audio.loopingEffects(), crickets);
    game.driver().keyRelease();
    game.driver().step(1);
    EXPECT_TRUE(audio.loopingEffects().empty());
    EXPECT_TRUE(game.runToScene("MainScreen", 1.0));
}

TEST_F(DeliveryViewTest, TheBackButtonLeavesWithoutCountingTheTrip) {
    Delivery_View& view = open("Mail_Delivery_View");
    game.runToSceneTime(2.1);
    game.tapCentre(*view.backButton());
    EXPECT_TRUE(game.runToScene("MainScreen", 1.0));
    EXPECT_EQ(HowMuchtimeTravale, 0);
}

TEST_F(DeliveryViewTest, OnlyTheGiftRefusesAGrabWhileItJumpsBack) {
    for (const char* scene : {"Gift_Delivery_View", "Puppy_Delivery_View"}) {
        SCOPED_TRACE(scene);
        Delivery_View& view = open(scene);
        game.runToSceneTime(5.2);
        drag(view, {250, 700});
        // Six frames into the jump the package is still moving, which the next line confirms, so
        // the touch has to aim at its present position rather than at its start.
        game.driver().step(6);
        ASSERT_GT(view.packageSprite->numberOfRunningActions(), 0u);
        game.driver().touchDown(view.packageSprite->position());
        game.driver().step(1);
        EXPECT_EQ(view.packageDrag.isDragging(), std::string(scene) != "Gift_Delivery_View");
        // The finger is lifted before the next scene opens, so no touch is carried over into that
        // round.
        game.driver().touchUp(view.packageSprite->position());
        game.driver().step(1);
    }
}

TEST_F(DeliveryViewTest, TheLetterSlidesIntoTheBoxAndTheDoorCloses) {
    Delivery_View& view = open("Mail_Delivery_View");
    game.runToSceneTime(1.2);
    // Read before the drop, because the letter sprite itself slides 20 points to the right and is
    // then hidden.
    const eng::Vec2 slot = view.deliveredSprite->position();
    drag(view, support::worldCentre(*view.deliveredSprite));
    EXPECT_EQ(HowMuchtimeTravale, 1);
    game.driver().runFor(1.6);
    EXPECT_EQ(view.mailDoor->file(), "Mail_door_closed.png");
    EXPECT_FALSE(view.deliveredSprite->isVisible());
    EXPECT_EQ(view.deliveredSprite->position(), slot + eng::Vec2(20, 0));
    // The end screen is up by 1.6 + 4.6 = 6.2 s, sooner than for the fruit, which is still on its
    // scene at 7.8 s.
    game.driver().runFor(4.6);
    EXPECT_EQ(game.driver().runningSceneName(), "LevelComplete");
}

}  // namespace
