#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "engine/scene/sprite.hpp"
#include "kit/hand_indication.hpp"
#include "scenes/missions/errand_view.hpp"
#include "kit/sprite_def.hpp"
#include "scenes/trip/level_screen.hpp"
#include "tests/scenes/trip/trip_test_support.hpp"
#include "tools/autoplay.hpp"
#include "tools/autoplay_players.hpp"

namespace {

using trip_test::effectsPlayed;
using trip_test::runningLayer;

constexpr eng::Vec2 kOpenSea{850, 100};  // clear of every drop zone

// The delay is in seconds of scene time, and openReady() waits 0.1 s beyond it.
struct Errand {
    const char* scene;
    double inputDelay;
};
constexpr Errand kErrands[] = {
    {"Lost_Cher_Pick_View", 5.0}, {"Lost_Person_Drop_View", 2.0}, {"Take_Food_View", 7.0}, {"Food_Delivered_View", 5.0}};

class ErrandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launch());
        WhichBoatSelected = 2;
        WhichPackate = 1;
        // The number picks the picture, so pickup and delivery use fruit_3.png until a sea map
        // draws another.
        WhichFood = 3;
    }
    // Opens `scene` with the globals the sea map leaves for it: the boy aboard for his pickup
    // and drop-off, the fruit aboard for its delivery.
    Errand_View& open(const std::string& scene) {
        // Both flags are written on every call, so nothing left by an earlier case gets in.
        isBroken_Boat_ViewOpen = scene == "Lost_Cher_Pick_View" || scene == "Lost_Person_Drop_View";
        isFoodCollectionViewOpen = scene == "Food_Delivered_View";
        EXPECT_TRUE(game.open(scene));
        return *runningLayer<Errand_View>(game);
    }
    Errand_View& openReady(const Errand& e) {
        Errand_View& view = open(e.scene);
        game.runToSceneTime(e.inputDelay + 0.1);
        return view;
    }
    // If the landed sprite hangs directly under the view, it marks the zone itself. Otherwise it
    // hangs under the boat's hull, where its position is in the hull's own coordinates, so the
    // hull is the target.
    static const eng::Sprite& zoneOf(Errand_View& view) {
        if (view.landedSprite->parent() == &view) return *view.landedSprite;
        return *view.boat().hull;
    }
    // Does the whole drag in one go and checks nothing; with input off it has no effect.
    void deliver(Errand_View& view) { game.driver().drag(view.draggedSprite->position(), zoneOf(view).position()); }

    support::Game game;
};

TEST_F(ErrandsTest, NothingIsTakenBeforeTheInputDelay) {
    for (const Errand& e : kErrands) {
        SCOPED_TRACE(e.scene);
        Errand_View& view = open(e.scene);
        const eng::Vec2 home = view.draggedSprite->position();
        // Just short of the delay, so the drag that follows must leave the sprite where it is.
        game.runToSceneTime(e.inputDelay - 0.2);
        deliver(view);
        EXPECT_FALSE(view.drag.isDelivered());
        EXPECT_EQ(view.draggedSprite->position(), home);
        game.runToSceneTime(e.inputDelay + 0.1);
        game.driver().touchDown(home);
        game.driver().step(1);
        EXPECT_TRUE(view.drag.isDragging());
        // Ends this drag before the next case opens another scene.
        game.driver().touchUp(home);
        game.driver().step(1);
    }
}

TEST_F(ErrandsTest, AMissGoesHomeRefusingTheFingerOnTheWayAndTheNextTryCanHit) {
    // jump is how many seconds the way home may take, and restZ the drawing order the sprite must
    // return to, as carrying it can change that.
    struct Case {
        const char* scene;
        double inputDelay;
        eng::Vec2 home;  // where a miss lands
        double jump;
        int restZ;
    };
    const Case cases[] = {{"Lost_Cher_Pick_View", 5.0, {724, 487}, 0.5, 1},
                          {"Lost_Person_Drop_View", 2.0, {92, 464}, 0.5, 1},
                          {"Take_Food_View", 7.0, {723, 331}, 0.2, 0},
                          {"Food_Delivered_View", 5.0, {111, 391}, 0.5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Errand_View& view = openReady({c.scene, c.inputDelay});
        const int won = HowMuchLvlComplted;
        game.driver().drag(view.draggedSprite->position(), kOpenSea);
        EXPECT_TRUE(view.drag.isReturning());
        // Puts the finger on the sprite while it is still in the air; a return that allowed
        // catching would start a drag here.
        game.driver().touchDown(view.draggedSprite->position());
        game.driver().step(1);
        EXPECT_FALSE(view.drag.isDragging());
        game.driver().touchUp(view.draggedSprite->position());
        game.driver().runFor(c.jump);
        EXPECT_EQ(view.draggedSprite->position(), c.home);
        EXPECT_EQ(view.draggedSprite->localZOrder(), c.restZ);
        if (view.standInSprite) {
            // The boy is back aboard; the copy the finger carried hides again.
            EXPECT_TRUE(view.standInSprite->isVisible());
            EXPECT_FALSE(view.draggedSprite->isVisible());
        }
        EXPECT_FALSE(view.landedSprite->isVisible());
        EXPECT_EQ(HowMuchLvlComplted, won);
        EXPECT_TRUE(game.services().director.eventDispatcher().isEnabled());

        // The earlier miss must not have used the errand up.
        deliver(view);
        EXPECT_TRUE(view.drag.isDelivered());
    }
}

TEST_F(ErrandsTest, ATouchDownLeavesTheFruitWhereItLiesButBringsTheBoyToTheFinger) {
    struct Case {
        const char* scene;
        double inputDelay;
        bool toTheFinger;
    };
    const Case cases[] = {{"Lost_Cher_Pick_View", 5.0, true}, {"Lost_Person_Drop_View", 2.0, true},
                          {"Take_Food_View", 7.0, false}, {"Food_Delivered_View", 5.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Errand_View& view = openReady({c.scene, c.inputDelay});
        const eng::Vec2 rest = view.draggedSprite->position();
        const eng::Vec2 offCentre = rest + eng::Vec2{6, -5};
        game.driver().touchDown(offCentre);
        game.driver().step(1);
        ASSERT_TRUE(view.drag.isDragging());
        EXPECT_EQ(view.draggedSprite->position(), c.toTheFinger ? offCentre : rest);
        game.driver().touchMove(kOpenSea);
        game.driver().step(1);
        EXPECT_EQ(view.draggedSprite->position(), kOpenSea);
        game.driver().touchUp(kOpenSea);
        game.driver().step(1);
    }
}

TEST_F(ErrandsTest, TheBoxesMeetingAtACornerIsAHitAndAGapIsAMiss) {
    for (const Errand& e : kErrands) {
        for (const float overlap : {2.0f, -2.0f}) {
            SCOPED_TRACE(std::string(e.scene) + (overlap > 0 ? " corner" : " gap"));
            Errand_View& view = openReady(e);
            const eng::Rect zone = zoneOf(view).boundingBox();
            // For a box 100 wide, an overlap of 2 puts the centre at the zone's right edge plus
            // 48, so the box's left edge lies 2 inside the zone; with -2 it lies 2 outside. The
            // vertical sum works the same way.
            const eng::Rect box = view.draggedSprite->boundingBox();
            // The dragged box's top-left corner just inside (or outside) the zone's bottom-right.
            const eng::Vec2 to{zone.maxX() + box.size.width / 2 - overlap, zone.minY() - box.size.height / 2 + overlap};
            game.driver().drag(view.draggedSprite->position(), to);
            EXPECT_EQ(view.drag.isDelivered(), overlap > 0);
        }
    }
}

TEST_F(ErrandsTest, EachErrandCountsAndSetsItsFlagAtItsOwnMomentAndLeavesOnTime) {
    // Wins are listed twice because the errands count at different moments: wonAtDrop is read
    // right after the drop and wonAfter once the next scene runs. flag points at the global
    // itself, so it is read live after the errand has changed it.
    struct Case {
        const char* scene;
        double inputDelay;
        int wonBefore;
        int wonAtDrop;
        bool* flag;
        bool flagAtDrop;
        double leaveAfter;
        int wonAfter;
        const char* next;
    };
    const Case cases[] = {
        // The pickups count nothing and go back to the sea map.
        {"Lost_Cher_Pick_View", 5.0, 1, 1, &isBroken_Boat_ViewOpen, true, 2.0, 1, "Level_Screen"},
        {"Take_Food_View", 7.0, 1, 1, &isFoodCollectionViewOpen, true, 4.0, 1, "Level_Screen"},
        // The boy's drop-off counts at the drop; his exit only decides where to go.
        {"Lost_Person_Drop_View", 5.0, 2, 3, &isBroken_Boat_ViewOpen, false, 6.0, 3, "Level_Screen"},
        {"Lost_Person_Drop_View", 5.0, 1, 2, &isBroken_Boat_ViewOpen, false, 6.0, 2, "Level_Complate_2"},
        // The fruit's delivery counts by the exit rule.
        {"Food_Delivered_View", 5.0, 2, 2, &isFoodCollectionViewOpen, false, 7.0, 3, "Level_Screen"},
        {"Food_Delivered_View", 5.0, 1, 1, &isFoodCollectionViewOpen, false, 7.0, 2, "Level_Complate_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with " + std::to_string(c.wonBefore) + " won");
        // The third encounter gives no sticker, so the shorter exit times apply and the gift box
        // stays null.
        HowmuchLvlOpen = 3;
        HowMuchLvlComplted = c.wonBefore;
        // Starting from two wins the mid-trip screen counts as seen. Starting from one it does
        // not, so an errand that adds the second win has to go to Level_Complate_2.
        isCompleted = c.wonBefore >= 2;
        // The delay is only the time to wait before dragging: Lost_Person_Drop_View is given 5.0
        // here though it takes input from 2.0, and its exit still counts from the drop.
        Errand_View& view = openReady({c.scene, c.inputDelay});
        deliver(view);
        const double droppedAt = game.sceneTime();
        EXPECT_EQ(HowMuchLvlComplted, c.wonAtDrop);
        EXPECT_EQ(*c.flag, c.flagAtDrop);
        // By now the carried sprite has been swapped for the landed one.
        game.driver().runFor(0.55);
        EXPECT_FALSE(view.draggedSprite->isVisible());
        EXPECT_TRUE(view.landedSprite->isVisible());

        game.runToSceneTime(droppedAt + c.leaveAfter - 0.05);
        EXPECT_EQ(game.driver().runningSceneName(), c.scene);
        // Read while the errand still runs; the steps that follow replace the scene view belongs
        // to.
        EXPECT_EQ(view.stickerReward().giftBox, nullptr);
        game.driver().step(6);
        EXPECT_EQ(game.driver().runningSceneName(), c.next);
        EXPECT_EQ(HowMuchLvlComplted, c.wonAfter);
        // True from the second win on: either set above or set by the errand that opened the
        // mid-trip screen. A pickup that leaves the count at 1 must leave it false.
        EXPECT_EQ(isCompleted, c.wonAfter >= 2);
    }
}

TEST_F(ErrandsTest, OnTheSecondAndFourthEncounterTheDeliveriesGiveAStickerAndLeaveLater) {
    // boxAt and leaveAt are both seconds after the drop. For the boy's drop-off the sticker moves
    // the exit from 6 s to 10 s, for the fruit from 7 s to 10 s.
    struct Case {
        const char* scene;
        int opened;
        double boxAt;  // after the drop; 0: no sticker
        double leaveAt;
    };
    const Case cases[] = {{"Lost_Person_Drop_View", 2, 4.0, 10.0}, {"Lost_Person_Drop_View", 3, 0.0, 6.0},
                          {"Food_Delivered_View", 4, 5.0, 10.0},   {"Food_Delivered_View", 1, 0.0, 7.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " on encounter " + std::to_string(c.opened));
        HowmuchLvlOpen = c.opened;
        HowMuchLvlComplted = 2;
        // With the mid-trip screen marked as seen, every case leaves for Level_Screen.
        isCompleted = true;
        // Read per case, because the count grows with each sticker given.
        const int stickers = HowMuchStikerUnlock;
        Errand_View& view = openReady({c.scene, 5.0});
        deliver(view);
        const double droppedAt = game.sceneTime();
        const kit::StickerReward& reward = view.stickerReward();
        ASSERT_EQ(reward.giftBox != nullptr, c.boxAt > 0);
        if (reward.giftBox) {
            game.runToSceneTime(droppedAt + c.boxAt - 0.05);
            // The box exists from the drop on but stays at scale 0 until its moment; the count
            // goes up as it opens, not at the drop.
            EXPECT_EQ(reward.giftBox->scaleX(), 0.0f);
            EXPECT_EQ(HowMuchStikerUnlock, stickers);
            game.driver().step(6);
            EXPECT_GT(reward.giftBox->scaleX(), 0.0f);
            EXPECT_EQ(HowMuchStikerUnlock, stickers + 1);
        }
        game.runToSceneTime(droppedAt + c.leaveAt - 0.05);
        EXPECT_EQ(game.driver().runningSceneName(), c.scene);
        game.driver().step(6);
        EXPECT_EQ(game.driver().runningSceneName(), "Level_Screen");
        EXPECT_EQ(HowMuchStikerUnlock, stickers + (c.boxAt > 0 ? 1 : 0));
    }
}

TEST_F(ErrandsTest, ADeliveredErrandCannotBeDeliveredAgain) {
    // Where touch stays on after the drop, dragging again from where the carried sprite rests
    // hidden does nothing: no second landing, voice, cheer, count, sticker or exit.
    struct Case {
        const char* scene;
        const char* once;  // an effect of the landing
        int wonAfter;
        int stickersAdded;
    };
    for (const Case c : {Case{"Lost_Cher_Pick_View", "Put.mp3", 2, 0}, Case{"Food_Delivered_View", "cheer.mp3", 3, 1}}) {
        SCOPED_TRACE(c.scene);
        // A sticker encounter, so a second delivery would also show as an extra sticker.
        HowmuchLvlOpen = 2;
        HowMuchLvlComplted = 2;
        isCompleted = true;
        const int stickers = HowMuchStikerUnlock;
        Errand_View& view = openReady({c.scene, 5.0});
        deliver(view);
        // Landed, and well before the boy's pickup leaves at 2 s.
        game.driver().runFor(1.0);
        // If input were off, the drags below would be ignored for that reason and prove nothing.
        ASSERT_TRUE(game.services().director.eventDispatcher().isEnabled());
        const eng::Vec2 rest = view.draggedSprite->position();
        game.driver().drag(rest, zoneOf(view).position());
        // A sprite caught again would jump home from here as a miss, and its position would
        // change.
        game.driver().drag(rest, kOpenSea);
        EXPECT_FALSE(view.drag.isDragging());
        EXPECT_EQ(view.draggedSprite->position(), rest);
        EXPECT_FALSE(view.draggedSprite->isVisible());
        // The limit is enough for the fruit's exit 10 s after the drop, since one second has
        // already passed.
        ASSERT_TRUE(game.runToScene("Level_Screen", 10.0));
        // The log starts at launch, so this is the total over the cases so far; the boy's pickup
        // must therefore not cheer.
        EXPECT_EQ(effectsPlayed(game.driver().audio(), c.once), 1);
        EXPECT_EQ(HowMuchLvlComplted, c.wonAfter);
        EXPECT_EQ(HowMuchStikerUnlock, stickers + c.stickersAdded);
    }
}

TEST_F(ErrandsTest, PointersGoAtTheFirstPickupExceptTheFruitHousesWhichComesBackOnItsNextRound) {
    struct Case {
        // Whether the pointer shows again some time after a failed drag.
        const char* scene;
        bool backAfterAMiss;
    };
    const Case cases[] = {{"Lost_Cher_Pick_View", false}, {"Lost_Person_Drop_View", false}, {"Take_Food_View", true},
                          {"Food_Delivered_View", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Errand_View& view = open(c.scene);
        // Errands point in two ways: with a sprite that is switched on and off, or with a hand
        // that fades, which is judged by its opacity.
        const auto showing = [&view] {
            if (view.pointerSprite) return view.pointerSprite->isVisible();
            return view.hand->handSprite->opacity() > 0;
        };
        // Later than the longest input delay of 7 s, so the same moment serves all four scenes.
        game.runToSceneTime(7.3);
        EXPECT_TRUE(showing());
        // The drag misses on purpose: the pointer must go at the pickup, whether or not the sprite
        // is delivered.
        game.driver().drag(view.draggedSprite->position(), kOpenSea);
        EXPECT_FALSE(showing());
        // Long enough for a pointer that repeats to come round again.
        game.driver().runFor(9.0);
        EXPECT_EQ(showing(), c.backAfterAMiss);
    }
    // The boy at the house stops thinking of the fruit once it is on its way.
    for (const std::string& file : {std::string("Think_Popup.png"), kit::fileName("fruit_%d.png", WhichFood)}) {
        // The last case leaves Food_Delivered_View running, since its only drag was a miss, so its
        // house can still be searched.
        const eng::Sprite* thought = support::findSprite(*game.driver().runningScene(), file);
        ASSERT_NE(thought, nullptr) << game.driver().runningSceneName();
        EXPECT_FALSE(thought->isVisible()) << file;
    }
}

TEST_F(ErrandsTest, TheLoadedFruitRidesOnDeckAndTheBoatSailsOff) {
    Errand_View& view = openReady({"Take_Food_View", 7.0});
    EXPECT_EQ(view.draggedSprite->file(), "fruit_3.png");
    EXPECT_EQ(view.landedSprite->file(), "fruit_3.png");
    // As a child of the hull the fruit moves along with the boat without an action of its own.
    EXPECT_EQ(view.landedSprite->parent(), view.boat().hull);
    deliver(view);
    EXPECT_FALSE(game.services().director.eventDispatcher().isEnabled());
    // Shortly before the exit at 4 s, while the scene can still be looked at.
    game.driver().runFor(3.65);
    EXPECT_TRUE(view.landedSprite->isVisible());
    // The negative x puts the hull past the left edge, and the negative scaleX below mirrors it.
    EXPECT_EQ(view.boat().hull->position(), (eng::Vec2{-300, 459}));
    EXPECT_FLOAT_EQ(view.boat().hull->scaleX(), -0.8f);
    EXPECT_FLOAT_EQ(view.boat().hull->scaleY(), 0.8f);
}

TEST_F(ErrandsTest, TheSeaMapShowsWhoAndWhatTheErrandsLeftOnDeck) {
    // Waits for the map to come up by itself after a drop; 11 s is more than the longest exit of
    // 10 s. Returns the new map's layer, on which a passenger or fruit that is not aboard is null.
    const auto seaMap = [this] {
        EXPECT_TRUE(game.runToScene("Level_Screen", 11.0)) << game.driver().runningSceneName();
        return runningLayer<Level_Screen>(game);
    };
    // The mid-trip screen has been seen: every errand that leaves goes back to the sea map.
    isCompleted = true;
    deliver(openReady({"Lost_Cher_Pick_View", 5.0}));
    ASSERT_NE(seaMap()->boat().lostChild, nullptr);
    deliver(openReady({"Lost_Person_Drop_View", 2.0}));
    EXPECT_EQ(seaMap()->boat().lostChild, nullptr);

    // The fruit the house offers is the one loaded, carried and delivered.
    WhichFood = 0;
    // WhichFood was set to 0, outside the range, so a number from 1 to 6 shows that opening the
    // map drew one.
    ASSERT_TRUE(game.open("Level_Screen"));
    const int offered = WhichFood;
    ASSERT_GE(offered, 1);
    ASSERT_LE(offered, 6);
    // Opening the pickup marks the fruit as not yet aboard but leaves WhichFood alone, so the
    // map's draw carries over.
    Errand_View& pickup = openReady({"Take_Food_View", 7.0});
    EXPECT_EQ(pickup.draggedSprite->file(), "fruit_" + std::to_string(offered) + ".png");
    deliver(pickup);
    const eng::Sprite* aboard = seaMap()->boat().food;
    ASSERT_NE(aboard, nullptr);
    EXPECT_EQ(aboard->file(), "fruit_" + std::to_string(offered) + ".png");
    for (int build = 0; build < 5; ++build) {
        // While a fruit is aboard, building the map again must not draw another, or the delivery
        // would show a different one from the one loaded.
        ASSERT_TRUE(game.open("Level_Screen"));
        EXPECT_EQ(WhichFood, offered);
    }

    ASSERT_TRUE(isFoodCollectionViewOpen);
    // Opened directly rather than through open(), which would set the flag itself: here the flag
    // left by the pickup has to be enough.
    ASSERT_TRUE(game.open("Food_Delivered_View"));
    Errand_View& delivery = *runningLayer<Errand_View>(game);
    game.runToSceneTime(5.1);
    EXPECT_EQ(delivery.draggedSprite->file(), "fruit_" + std::to_string(offered) + ".png");
    deliver(delivery);
    EXPECT_EQ(seaMap()->boat().food, nullptr);
    // With nothing aboard every sea map offers a fruit drawn afresh.
    std::set<int> drawn;
    for (int build = 0; build < 12; ++build) {
        ASSERT_TRUE(game.open("Level_Screen"));
        drawn.insert(WhichFood);
    }
    // Twelve builds giving the same fruit would mean that the number is no longer drawn; two
    // different ones are enough to pass.
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(ErrandsTest, TheBotFinishesEveryErrand) {
    // Otherwise the errand that brings the second win would go to the mid-trip screen instead of
    // the sea map.
    isCompleted = true;
    for (const Errand& e : kErrands) {
        SCOPED_TRACE(e.scene);
        // Uses open() without the wait, so the bot has to sit out the input delay by itself.
        open(e.scene);
        std::ostringstream out, err;
        tools::Autoplay bot(game.driver(), tools::defaultPlayers(), out, err, std::nullopt, 7, {.sceneSeconds = 30.0});
        bot.run(1);
        // The errand's line, then the sea map's: the bot got through.
        const std::string lines = out.str();
        const auto errand = lines.find(std::string("\"scene\":\"") + e.scene + "\"");
        ASSERT_NE(errand, std::string::npos) << lines << err.str();
        // The search starts at the errand's own line, so a sea map logged earlier does not count.
        EXPECT_NE(lines.find("\"scene\":\"Level_Screen\"", errand), std::string::npos) << lines << err.str();
    }
}

}  // namespace
