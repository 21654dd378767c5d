#include "scenes/trip/package_taking_view.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/game_state.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene.hpp"
#include "kit/hand_indication.hpp"
#include "tests/support/game_harness.hpp"

namespace {

// The package lies here at first and comes back here after a missed drop; tests compare with it
// exactly.
constexpr eng::Vec2 kPier{260, 364};

// The first seed whose first draw of 1 to 4 is `package`: the scene draws the package first.
std::uint32_t seedFor(int package) {
    // The loop has no upper bound and ends only on a match, so package must be 1 to 4; any other
    // value would keep it searching forever.
    for (std::uint32_t seed = 1;; ++seed) {
        eng::Random random(seed);
        if (random.range(1, 4) == package) return seed;
    }
}

class PackageTakingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launchToMainMenu());
        WhichBoatSelected = 3;
    }

    Package_Taking_View& open(int package = 1) {
        // The seed has to be set directly before the scene opens, since any draw in between would
        // use up the value that was searched for. The check on WhichPackate confirms that the
        // scene really drew it first.
        game.services().random.seed(seedFor(package));
        EXPECT_TRUE(game.open("Package_Taking_View"));
        EXPECT_EQ(WhichPackate, package);
        return view();
    }
    Package_Taking_View& view() {
        // The view is the first child of the running scene. The cast holds only while this scene
        // runs, so call it right after opening the scene.
        return *dynamic_cast<Package_Taking_View*>(game.driver().runningScene()->children().front().get());
    }
    // Opens the scene and waits until touches are on.
    Package_Taking_View& openReady(int package = 1) {
        Package_Taking_View& v = open(package);
        // Touches open at 8 s; the extra 0.05 s keeps frame rounding from landing just before
        // that.
        game.runToSceneTime(8.05);
        return v;
    }
    bool inputOn() { return game.services().director.eventDispatcher().isEnabled(); }
    // Drags the package from the pier to `to`; the finger lifts in the next frame, the first
    // frame of what follows the drop.
    void dragPackage(eng::Vec2 to) {
        host::HeadlessDriver& d = game.driver();
        d.touchDown(kPier);
        d.step(1);
        d.touchMove(to);
        d.step(1);
        d.touchUp(to);
    }
    int effects(const std::string& file) {
        int n = 0;
        // The recording is never cleared here, so the count covers every scene opened in the test.
        // A test that opens the scene more than once has to compare with an earlier count.
        for (const auto& e : game.driver().audio().events()) n += e.call == "playEffect" && e.file == file ? 1 : 0;
        return n;
    }
    // A package position whose box touches the hull's box at its lower-left corner only.
    eng::Vec2 cornerTouch(Package_Taking_View& v) {
        const eng::Rect hull = v.boatHull->boundingBox();
        const eng::Size size = v.dockPackage->boundingBox().size;
        // The sprite's position is its box's centre, so half the size is taken off the hull's
        // corner. For a hull starting at x 800 and a package 100 wide, the guess is 750, which
        // puts the right edge at 800.
        eng::Vec2 p{hull.minX() - size.width * 0.5f, hull.minY() - size.height * 0.5f};
        // Float rounding of the box: nudge until its corner lands exactly on the hull's.
        for (int i = 0; i < 64; ++i) {
            v.dockPackage->setPosition(p);
            const eng::Rect box = v.dockPackage->boundingBox();
            if (box.maxX() == hull.minX() && box.maxY() == hull.minY()) break;
            // nextafter moves one float step at a time, up when the edge falls short of the hull
            // and down when it is past it. Each axis is corrected on its own, and the loop stops
            // early once both edges match exactly.
            if (box.maxX() != hull.minX()) p.x = std::nextafter(p.x, box.maxX() < hull.minX() ? 1e9f : -1e9f);
            if (box.maxY() != hull.minY()) p.y = std::nextafter(p.y, box.maxY() < hull.minY() ? 1e9f : -1e9f);
        }
        // The sprite was moved only to measure its box, and it has to lie on the pier again for
        // the drag to find it.
        v.dockPackage->setPosition(kPier);
        return p;
    }

    support::Game game;
};

TEST_F(PackageTakingTest, ThePackageIsDrawnFirstAndDecidesTheLineAndTheSprites) {
    const char* lines[] = {
        "Hi Wendo. Please take this \n Puppy and deliver it",
        "Hi Wendo. Please take this \n Fruits and deliver it",
        "Hi Wendo. Please take this \n Gift and deliver it",
        "Hi Wendo. Please take this \n Letter and deliver it",
    };
    for (int package = 1; package <= 4; ++package) {
        SCOPED_TRACE(package);
        Package_Taking_View& v = open(package);
        const std::string n = std::to_string(package);
        EXPECT_EQ(v.dockPackage->file(), "Taking_Main_object_" + n + ".png");
        EXPECT_EQ(v.packageShadow->file(), "Taking_obj_Shadow_" + n + ".png");
        EXPECT_NE(support::findSprite(*v.dockPackage, "Taking_obj_eye_close_" + n + ".png"), nullptr);
        ASSERT_NE(v.deckPackage, nullptr);
        EXPECT_EQ(v.deckPackage->file(), "Taking_Main_object_" + n + ".png");
        // The deck's copy exists from the start but stays hidden until the package on the pier has
        // been loaded.
        EXPECT_FALSE(v.deckPackage->isVisible());
        EXPECT_EQ(v.boyCloud.label->string(), lines[package - 1]);
        EXPECT_EQ(v.boatHull->file(), "Boat_3_1.png");
    }
}

TEST_F(PackageTakingTest, TimelineOfCloudsVoicesHintAndTouches) {
    Package_Taking_View& v = open(3);
    struct Step {
        double t;
        float boyCloud, wendoCloud;
        bool input;
        int boyVoice, wendoVoice;
    };
    const Step steps[] = {
        {1.45, 0, 0, false, 0, 0},  {1.55, 0.5f, 0, false, 1, 0}, {1.65, 1, 0, false, 1, 0},
        // The boy's cloud closes in the 0.1 s before Wendo's opens, so the two never overlap.
        {7.85, 1, 0, false, 1, 0},  {7.95, 0.5f, 0, false, 1, 0}, {8.05, 0, 0.5f, true, 1, 1},
        {8.15, 0, 1, true, 1, 1},
        {8.25, 0, 1, true, 1, 1},   {11.25, 0, 1, true, 1, 1},    {11.45, 0, 0, true, 1, 1},
    };
    for (const Step& s : steps) {
        game.runToSceneTime(s.t);
        SCOPED_TRACE(s.t);
        // Clouds open and close in 0.1 s: half way at the middle of that.
        EXPECT_NEAR(v.boyCloud.cloud->scaleX(), s.boyCloud, 0.25f);
        EXPECT_NEAR(v.wendoCloud.cloud->scaleX(), s.wendoCloud, 0.25f);
        EXPECT_EQ(inputOn(), s.input);
        EXPECT_EQ(effects("Taking_Sound_3.wav"), s.boyVoice);
        EXPECT_EQ(effects("happy_to_do_it.wav"), s.wendoVoice);
    }
}

TEST_F(PackageTakingTest, HandHintStrokesFromThePierToTheBoatFromEightSecondsUntilThePackageIsTaken) {
    Package_Taking_View& v = open();
    ASSERT_NE(hnd_PTV, nullptr);
    eng::Sprite& hand = *hnd_PTV->handSprite;
    game.runToSceneTime(7.9);
    EXPECT_EQ(hand.opacity(), 0);
    game.runToSceneTime(8.1);
    EXPECT_EQ(hand.opacity(), 255);
    EXPECT_LT(hand.position().x, 400.0f);
    // Stroke after stroke: 1.5 s to the boat, 0.5 s fading there.
    game.runToSceneTime(8.0 + 2.0 * 3 + 1.45);
    EXPECT_EQ(hand.opacity(), 255);
    EXPECT_GT(hand.position().x, 900.0f);

    game.driver().touchDown(kPier);
    game.driver().step(1);
    EXPECT_TRUE(v.isDragging);
    game.driver().touchUp(kPier);
    // Twenty seconds would hold ten strokes, so a hint that was only paused would have shown again
    // by now. The finger never moved, so taking hold of the package is enough to end the hint.
    game.driver().runFor(20.0);
    EXPECT_EQ(hand.opacity(), 0);
    EXPECT_EQ(hand.numberOfRunningActions(), 0u);
}

TEST_F(PackageTakingTest, ThePackageCannotBeDraggedBeforeEightSeconds) {
    Package_Taking_View& v = open();
    game.runToSceneTime(7.5);
    // The hull would accept this drop later on; here it fails only because touches are still off.
    dragPackage(v.boatHull->position());
    EXPECT_FALSE(v.isDragging);
    EXPECT_EQ(v.dockPackage->position(), kPier);
    EXPECT_EQ(effects("Pick.mp3"), 0);
    EXPECT_TRUE(v.packageShadow->isVisible());
}

TEST_F(PackageTakingTest, ADropTouchingTheHullAtACornerLoadsAndAMissGoesBackToThePier) {
    for (const bool touching : {true, false}) {
        SCOPED_TRACE(touching ? "corner" : "one point off");
        Package_Taking_View& v = openReady();
        // The second round starts with the sounds of the first already recorded, so both counts
        // are taken afresh.
        const int picks = effects("Pick.mp3");
        const int puts = effects("Put.mp3");
        eng::Vec2 drop = cornerTouch(v);
        // One point to the left opens a gap between the two boxes, which turns the corner touch
        // into a miss.
        if (!touching) drop.x -= 1.0f;
        dragPackage(drop);
        game.driver().step(1);
        EXPECT_FALSE(v.isDragging);
        EXPECT_EQ(effects("Pick.mp3"), picks + 1);
        // A loaded package switches touches off for the departure, while a miss leaves them on so
        // that the package can be taken again.
        EXPECT_EQ(inputOn(), !touching);
        game.driver().runFor(0.25);
        // Both outcomes play the same sound about 0.3 s after the drop: not yet at 0.25 s, once by
        // 0.35 s.
        EXPECT_EQ(effects("Put.mp3"), puts);
        game.driver().runFor(0.1);
        EXPECT_EQ(effects("Put.mp3"), puts + 1);
        game.driver().runFor(0.1);
        if (touching) {
            EXPECT_FALSE(v.dockPackage->isVisible());
            EXPECT_TRUE(v.deckPackage->isVisible());
        } else {
            EXPECT_EQ(v.dockPackage->position(), kPier);
            EXPECT_TRUE(v.dockPackage->isVisible());
            EXPECT_TRUE(v.packageShadow->isVisible());
            EXPECT_FALSE(v.deckPackage->isVisible());
            // The child may try again.
            dragPackage(v.boatHull->position());
            game.driver().step(1);
            EXPECT_FALSE(inputOn());
        }
        // Going to the menu ends this view, and the next round builds a new one with the package
        // back on the pier.
        ASSERT_TRUE(game.open("MainScreen"));
    }
}

TEST_F(PackageTakingTest, CaughtOnItsWayBackThePackageFollowsTheFinger) {
    Package_Taking_View& v = openReady();
    dragPackage({100, 600});
    // Seven frames leave the package somewhere between the drop and the pier, so its present
    // position is where the finger must go down.
    game.driver().step(7);
    const eng::Vec2 caught = v.dockPackage->position();
    game.driver().touchDown(caught);
    game.driver().step(1);
    game.driver().touchMove({150, 650});
    // Half a second is longer than the whole way back takes. If the return still ran, it would
    // have pulled the package to the pier, away from the finger.
    game.driver().runFor(0.5);
    EXPECT_EQ(v.dockPackage->position(), (eng::Vec2{150, 650}));
    EXPECT_FALSE(v.packageShadow->isVisible());
}

TEST_F(PackageTakingTest, TheFruitLandsLowerOnTheDeckThanTheOtherPackages) {
    struct Case {
        int package;
        eng::Vec2 landing, resting;
    };
    // Packages 1, 3 and 4 land at y 450 and then sink 50 points to 400. The fruit lands at 382 and
    // stays there, so its landing and resting points are the same.
    const Case cases[] = {{1, {1010, 450}, {1010, 400}}, {2, {1010, 382}, {1010, 382}},
                          {3, {1010, 450}, {1010, 400}}, {4, {1010, 450}, {1010, 400}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        Package_Taking_View& v = openReady(c.package);
        dragPackage(v.boatHull->position());
        // Up to the landing point, then behind the hull's front to the resting point.
        game.driver().runFor(0.2);
        EXPECT_NEAR(v.dockPackage->position().x, c.landing.x, 0.5f);
        EXPECT_NEAR(v.dockPackage->position().y, c.landing.y, 0.5f);
        // The global order is checked at the landing point, before the package moves down to its
        // resting place.
        EXPECT_EQ(v.dockPackage->globalZOrder(), 4.0f);
        game.driver().runFor(0.2);
        EXPECT_EQ(v.dockPackage->position(), c.resting);
        ASSERT_TRUE(game.open("MainScreen"));
    }
}

TEST_F(PackageTakingTest, TheBoatTurnsSailsOutAndTheSeaMapOpensAboutNineSecondsAfterTheDrop) {
    auto picture = std::make_shared<eng::Texture>();
    picture->image = eng::Image(637, 542, 0xff336699u);
    // The scene gets this sprite as its argument. The test follows the texture and not the sprite,
    // first to the copy on this hull and at the end to the sprite the sea map uses.
    auto snapshot = eng::Sprite::createWithTexture(picture);
    game.services().random.seed(seedFor(1));
    ASSERT_TRUE(game.open("Package_Taking_View", snapshot.get()));
    Package_Taking_View& v = view();
    ASSERT_NE(v.boatSnapshotCopy, nullptr);
    EXPECT_EQ(v.boatSnapshotCopy->texture(), picture);
    EXPECT_TRUE(v.boatSnapshotCopy->isFlippedY());
    game.runToSceneTime(8.05);

    dragPackage(v.boatHull->position());
    // The drop happens in the next frame.
    const double dropped = game.sceneTime() + host::HeadlessDriver::kFrame;
    // The same moment on the director's clock, which is needed at the end because the sea map is
    // running by then and has a scene time of its own.
    const double droppedAt = game.driver().director().time() + host::HeadlessDriver::kFrame;
    const auto at = [&](double t) { game.runToSceneTime(dropped + t); };

    at(3.3);
    // The boat faces left until the turn, which comes between 3.3 and 3.45 s after the drop. The
    // tap in between must not leave the scene, which the later check of the running scene proves.
    EXPECT_EQ(v.boatHull->scaleX(), -1.0f);
    // Nothing reacts any more, not even the back button.
    game.tapCentre(*v.backButton());
    at(3.45);
    EXPECT_EQ(v.boatHull->scaleX(), 1.0f);
    EXPECT_EQ(v.boatHull->position(), (eng::Vec2{910, 410}));
    at(5.35);
    EXPECT_EQ(effects("Boat-Sound.mp3"), 0);
    at(5.45);
    EXPECT_EQ(effects("Boat-Sound.mp3"), 1);
    // The engine sound and the first movement come together at about 5.4 s. The boat then sails
    // right from x 910 and is at 1600 by 8.45 s.
    EXPECT_GT(v.boatHull->position().x, 910.0f);
    at(8.45);
    EXPECT_EQ(v.boatHull->position(), (eng::Vec2{1600, 410}));
    EXPECT_EQ(game.driver().runningSceneName(), "Package_Taking_View");
    ASSERT_TRUE(game.runToScene("Level_Screen", 1.5));
    // The map has to open between 8.85 and 8.95 s after the drop, about half a second after the
    // boat was last seen here at x 1600.
    EXPECT_NEAR(game.driver().director().time() - droppedAt, 8.9, 0.05);
    // The sea map shows the same picture on its hull.
    ASSERT_NE(_sprt_LvlScr, nullptr);
    EXPECT_EQ(_sprt_LvlScr->texture(), picture);
}

}  // namespace
