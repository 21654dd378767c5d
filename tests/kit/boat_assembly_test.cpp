#include "kit/boat_assembly.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/game_state.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/particle_system.hpp"
#include "kit/sprite_def.hpp"
#include "kit/talking_cloud.hpp"
#include "tests/kit/kit_scene.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using kit_test::KitLayer;
using kit_test::kitScene;

constexpr double kFrame = host::HeadlessDriver::kFrame;

class BoatAssemblyTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so tests can rely on a running game.
    void SetUp() override { ASSERT_TRUE(game.launchToMainMenu()); }
    KitLayer& layer() { return kit_test::runningKitLayer(*game.driver().runningScene()); }
    // The def is captured by value because the layer stores the callback. The returned reference
    // belongs to the layer now running; after another build, use the newly returned one.
    const kit::Boat& build(const kit::BoatDef& def) {
        game.show(kitScene(game.services(), {}, [def](KitLayer& self) { self.buildBoat(def); }));
        return layer().boat();
    }

    support::Game game;
};

TEST_F(BoatAssemblyTest, HullCarriesEveryPieceInOrder) {
    // Both numbers reappear in the expected file names: boat 3 gives Boat_3_1.png and
    // Boat_Fan_3_1.png, package 2 gives Taking_Main_object_2.png.
    WhichBoatSelected = 3;
    WhichPackate = 2;
    const kit::Boat& boat = build({.position = {198, 455}, .scaleX = 0.9f, .scaleY = 0.9f, .package = true});

    ASSERT_NE(boat.hull, nullptr);
    EXPECT_EQ(boat.hull->file(), "Boat_3_1.png");
    EXPECT_EQ(boat.hull->parent(), &layer());
    EXPECT_EQ(boat.hull->localZOrder(), 3);
    EXPECT_EQ(boat.hull->position(), (eng::Vec2{198, 455}));
    EXPECT_FLOAT_EQ(boat.hull->scaleX(), 0.9f);

    struct Piece {
        const eng::Sprite* sprite;
        const char* file;  // "" for the snapshot
        int z;
    };
    // The rows follow the expected order of the hull's child list. Their z values run 5, 0, 0, 0,
    // 10, 4, 4, so at this point the list is in the order of adding, not of drawing.
    const Piece pieces[] = {{boat.snapshot, "", 5},
                            {boat.upperPart, "Boat_3_3.png", 0},
                            {boat.fan, "Boat_Fan_3_1.png", 0},
                            {boat.flag, "Boat_Flag_3_1.png", 0},
                            {boat.ripple, "Water_Ani_1.png", 10},
                            {boat.captain.body, "Common_Cher_BODY.png", 4},
                            {boat.package, "Taking_Main_object_2.png", 4}};
    const auto& children = boat.hull->children();
    // The size must match before the loop, which indexes pieces by child; an extra child would
    // otherwise read past the array.
    ASSERT_EQ(children.size(), std::size(pieces));
    for (std::size_t i = 0; i < children.size(); ++i) {
        // This compares identity, so a second sprite with the same picture would not pass. Being
        // fatal, it also keeps a null piece from being dereferenced below.
        ASSERT_EQ(children[i].get(), pieces[i].sprite) << i;
        EXPECT_EQ(pieces[i].sprite->file(), pieces[i].file) << i;
        EXPECT_EQ(pieces[i].sprite->localZOrder(), pieces[i].z) << i;
    }
    const eng::Vec2 centre = kit::centreOf(*boat.hull);
    EXPECT_EQ(boat.snapshot->position(), centre);
    // Captured pictures are stored bottom row first, and the flip turns them the right way up.
    EXPECT_TRUE(boat.snapshot->isFlippedY());
    EXPECT_EQ(boat.upperPart->position(), centre);
    EXPECT_EQ(boat.ripple->position(), (eng::Vec2{273, 158}));
    EXPECT_EQ(boat.captain.body->position(), (eng::Vec2{312, 291}));
    EXPECT_EQ(boat.package->position(), (eng::Vec2{213, 205}));
    EXPECT_GT(boat.ripple->numberOfRunningActions(), 0u);
}

TEST_F(BoatAssemblyTest, CargoRidesOnlyWhileItsErrandIsOpen) {
    struct Case {
        bool lostChildAboard, foodAboard, cargo;
    };
    // The first four rows try both flags in every combination with cargo allowed. The last sets
    // both flags but refuses cargo, so neither passenger nor food may appear.
    const Case cases[] = {{false, false, true}, {true, false, true}, {false, true, true},
                          {true, true, true},   {true, true, false}};
    WhichFood = 4;
    for (const Case& c : cases) {
        isBroken_Boat_ViewOpen = c.lostChildAboard;
        isFoodCollectionViewOpen = c.foodAboard;
        // The flags are read while the boat is assembled, so they are set first. Each pass shows a
        // fresh scene, and nothing carries over from the previous case.
        const kit::Boat& boat = build({.cargo = c.cargo});
        const bool child = c.cargo && c.lostChildAboard;
        const bool food = c.cargo && c.foodAboard;
        // Fatal on a mismatch, because the blocks below dereference these pointers.
        ASSERT_EQ(boat.lostChild != nullptr, child);
        ASSERT_EQ(boat.food != nullptr, food);
        if (child) {
            EXPECT_EQ(boat.lostChild->position(), (eng::Vec2{215, 265}));
            // A negative scale mirrors the child, so it faces the other way from its picture.
            EXPECT_FLOAT_EQ(boat.lostChild->scaleX(), -1.0f);
            EXPECT_NE(support::findSprite(*boat.lostChild, "Lost_Persion_sad.png"), nullptr);
            const eng::Sprite* eyes = support::findSprite(*boat.lostChild, "Lost_Persion_eye_close.png");
            ASSERT_NE(eyes, nullptr);
            // The closed eyes are present from the start but stay hidden until a blink.
            EXPECT_FALSE(eyes->isVisible());
        }
        if (food) {
            EXPECT_EQ(boat.food->file(), "fruit_4.png");
            EXPECT_EQ(boat.food->position(), (eng::Vec2{249, 205}));
        }
    }
}

TEST_F(BoatAssemblyTest, LeftOutPiecesAreNotBuilt) {
    const kit::Boat& boat = build({.ripple = false, .captain = false});
    EXPECT_EQ(boat.ripple, nullptr);
    EXPECT_EQ(boat.captain.body, nullptr);
    EXPECT_EQ(boat.package, nullptr);
    // Searching the whole scene also catches a piece that was built but not recorded in the boat.
    EXPECT_EQ(support::findSprite(*game.driver().runningScene(), "Water_Ani_1.png"), nullptr);
    EXPECT_EQ(support::findSprite(*game.driver().runningScene(), "Common_Cher_BODY.png"), nullptr);
    // What remains is the snapshot, upper part, fan and flag.
    EXPECT_EQ(boat.hull->children().size(), 4u);
}

TEST_F(BoatAssemblyTest, CaptainBlinksAfterAWholeThreeToSixSecondsForAFifthOfASecond) {
    const kit::Boat& boat = build({.captainDef = {.scaleX = 1.2f * 0.8f, .scaleY = 1.2f,
                                                  .eyeballPosition = {110, 137}}});
    const kit::Captain& captain = boat.captain;
    EXPECT_FLOAT_EQ(captain.body->scaleY(), 1.2f);
    EXPECT_EQ(captain.eyeball->position(), (eng::Vec2{110, 137}));
    EXPECT_EQ(captain.bubble->position(), (eng::Vec2{146, 131}));
    EXPECT_EQ(captain.face->file(), "Common_Cher_Happy.png");
    EXPECT_EQ(captain.face->position(), kit::centreOf(*captain.body));
    EXPECT_GT(captain.bubble->numberOfRunningActions(), 0u);

    const eng::Sprite& eyes = *captain.closedEyes;
    EXPECT_FALSE(eyes.isVisible());
    const support::Game::Blink blink = game.watchFirstBlink(eyes, 7.0);
    ASSERT_GE(blink.pause, 0.0);
    const double pause = blink.pause;
    EXPECT_NEAR(pause, std::round(pause), 1.5 * kFrame);
    EXPECT_GE(std::round(pause), 3.0);
    EXPECT_LE(std::round(pause), 6.0);
    EXPECT_NEAR(blink.frames, 12, 1);
}

TEST_F(BoatAssemblyTest, FanAndFlagLoopOnlyWhenTheSceneAsks) {
    WhichBoatSelected = 5;
    const kit::Boat& boat = build({});
    EXPECT_EQ(boat.fan->numberOfRunningActions(), 0u);
    EXPECT_EQ(boat.flag->numberOfRunningActions(), 0u);
    // Both counts were zero just before, so it is these calls, not the assembly, that start the
    // loops.
    layer().Fan_Animation();
    layer().Flag_Animation();
    EXPECT_EQ(boat.fan->numberOfRunningActions(), 1u);
    EXPECT_EQ(boat.flag->numberOfRunningActions(), 1u);
}

// Adds nothing to the fixture; it only gives the cloud test a suite name of its own.
class TalkingCloudTest : public BoatAssemblyTest {};

TEST_F(TalkingCloudTest, OpensAfterItsWaitHoldsAndCloses) {
    kit::TalkingCloud cloud;
    // Capturing by reference works because kitScene runs the callback before it returns, so cloud
    // is filled in before the scene is shown.
    game.show(kitScene(game.services(), {}, [&](KitLayer& self) {
        cloud = kit::addTalkingCloud(game.services().assets, self,
                                     {.side = kit::CloudSide::Right, .position = {488, 385},
                                      .text = "Thank you,Wendo.", .fontSize = 22});
        kit::showTalkingCloud(cloud, 1.0f, 2.0f, 0.8f, 1.0f);
        kit::playEffectAfter(self, game.services().audio, 1.0f, "thank_you_wendo.wav");
    }));
    // Audio events carry the director's time rather than the scene's, so the moment of showing is
    // subtracted later.
    const double shownAt = game.driver().director().time();
    EXPECT_EQ(cloud.cloud->file(), "talking_cloud_right.png");
    EXPECT_EQ(cloud.cloud->anchorPoint(), (eng::Vec2{0.8f, 0.0f}));
    EXPECT_EQ(cloud.cloud->localZOrder(), 50);
    EXPECT_EQ(cloud.label->string(), "Thank you,Wendo.");
    EXPECT_EQ(cloud.label->fontFile(), "cartoonist_kooky.ttf");
    EXPECT_FLOAT_EQ(cloud.label->fontSize(), 22.0f);
    EXPECT_EQ(cloud.label->textColor(), (eng::Color4B{0, 64, 156, 255}));
    EXPECT_EQ(cloud.label->position(), (eng::Vec2{136, 94}));

    struct Row {
        double t;
        float sx, sy;
    };
    // The cloud waits 1 s, opens by 1.1, holds for 2 s and is closed again by 3.2. The rows sample
    // just before and after each change, and the full size is 0.8 by 1.0, not 1 by 1.
    const Row rows[] = {{0.95, 0.0f, 0.0f}, {1.1 + kFrame, 0.8f, 1.0f}, {3.05, 0.8f, 1.0f}, {3.2 + kFrame, 0.0f, 0.0f}};
    for (const Row& row : rows) {
        game.runToSceneTime(row.t);
        EXPECT_NEAR(cloud.cloud->scaleX(), row.sx, 1e-4f) << row.t;
        EXPECT_NEAR(cloud.cloud->scaleY(), row.sy, 1e-4f) << row.t;
    }
    const auto& events = game.driver().audio().events();
    const auto voice = std::find_if(events.begin(), events.end(),
                                    [](const auto& e) { return e.file == "thank_you_wendo.wav"; });
    ASSERT_NE(voice, events.end());
    EXPECT_FALSE(voice->loop);
    EXPECT_NEAR(voice->t - shownAt, 1.0, 1.5 * kFrame);
}

// The harbour's timing: the boy's cloud would still be open when Wendo answers.
TEST_F(TalkingCloudTest, AnEarlierSpeakersCloudIsClosedBeforeTheNextOpens) {
    kit::TalkingCloud boy, wendo;
    game.show(kitScene(game.services(), {}, [&](KitLayer& self) {
        boy = kit::addTalkingCloud(game.services().assets, self, {.side = kit::CloudSide::Left, .text = "Hi Wendo."});
        wendo = kit::addTalkingCloud(game.services().assets, self, {.side = kit::CloudSide::Right, .text = "Sure."});
        kit::showTalkingCloud(boy, 1.5f, 6.5f);
        kit::showTalkingCloud(wendo, 8.0f, 3.2f);
    }));
    game.runToSceneTime(7.85);
    EXPECT_FLOAT_EQ(boy.cloud->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(wendo.cloud->scaleX(), 0.0f);
    // By the time Wendo's cloud starts to open, the boy's is gone; Wendo's keeps its own hold.
    game.runToSceneTime(8.0 + kFrame / 2);
    EXPECT_FLOAT_EQ(boy.cloud->scaleX(), 0.0f);
    game.runToSceneTime(11.2);
    EXPECT_FLOAT_EQ(boy.cloud->scaleX(), 0.0f);
    EXPECT_FLOAT_EQ(wendo.cloud->scaleX(), 1.0f);
}

TEST_F(BoatAssemblyTest, CheerBurstPlaysCheerAndStartsStarsAtTheCentre) {
    game.show(kitScene(game.services()));
    layer().particle();
    const auto& events = game.driver().audio().events();
    // Guards the calls to back(), which need a non-empty list. No frame is stepped after
    // particle(), so the cheer must be requested at once.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().call, "playEffect");
    EXPECT_EQ(events.back().file, "cheer.mp3");
    // The layer holds children of several kinds, so the cast picks out particle systems before the
    // file name is compared.
    const auto stars = std::find_if(layer().children().begin(), layer().children().end(), [](const auto& child) {
        auto* system = dynamic_cast<eng::ParticleSystem*>(child.get());
        return system && system->file() == "fallingstar.plist";
    });
    ASSERT_NE(stars, layer().children().end());
    EXPECT_EQ((*stars)->position(), (eng::Vec2{512, 384}));
    EXPECT_EQ((*stars)->localZOrder(), 0);
}

}  // namespace
