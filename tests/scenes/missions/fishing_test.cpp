#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/scene/draw_node.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/hand_indication.hpp"
#include "scenes/missions/fishing_near_view.hpp"
#include "scenes/missions/fishing_view.hpp"
#include "tests/scenes/trip/trip_test_support.hpp"

namespace {

using trip_test::effectsPlayed;
using trip_test::runningLayer;

// A closed cloud is scaled to zero width, so a positive x scale counts as open even while the
// cloud is still growing or shrinking.
bool isOpen(const kit::TalkingCloud& cloud) {
    return cloud.cloud->scaleX() > 0.0f;
}

// The fisherman's house, first and return visit.
class FishingNearViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed launch is a fatal failure in SetUp, so googletest skips the test body and
        // nothing touches a scene that was not opened.
        ASSERT_TRUE(game.launch());
        WhichBoatSelected = 4;
        WhichPackate = 3;
    }
    // The flag selects the first or the return visit and has to be set before the scene opens. The
    // open is checked with EXPECT because ASSERT needs a function returning void. A reference from
    // an earlier call belongs to the scene that this call replaces, so tests that loop take a new
    // one each time round.
    Fishing_Near_View& open(bool returnVisit) {
        isFishingCompleted = returnVisit;
        EXPECT_TRUE(game.open("Fishing_Near_View"));
        return *runningLayer<Fishing_Near_View>(game);
    }
    // Drags the basket from the deck to `to`, a few frames of moves between.
    void dragBasket(Fishing_Near_View& view, eng::Vec2 to) {
        // The drag starts from where the basket is now, not from its deck position, so the same
        // helper works after a miss and after a delivery.
        const eng::Vec2 from = support::worldCentre(*view.draggedBasket);
        game.driver().drag(from, to);
    }
    void deliver(Fishing_Near_View& view) { dragBasket(view, support::worldCentre(*view.deliveredBasket)); }
    eng::RecordingAudio& audio() { return game.driver().audio(); }

    support::Game game;
};

// The table samples each cloud just before and just after it opens and closes. The fisherman talks
// from somewhere in 1.25 to 1.5 s until 3.85 to 4.1 s, and Wendo from 4.1 to 4.5 s until 7.35 to
// 7.6 s. The voice counts are running totals, so a 1 that stayed 1 also shows that no line was
// spoken twice.
TEST_F(FishingNearViewTest, FirstVisitTalksThenOpensTheGameAtNineSecondsWhateverIsTapped) {
    Fishing_Near_View& view = open(false);
    EXPECT_EQ(view.wendoCloud.label->string(), "No problem, I will \ncatch them for you.");
    struct Moment {
        double at;
        bool fishermanTalks, wendoTalks;
        int escapeVoice, promiseVoice;
    };
    const Moment moments[] = {{1.25, false, false, 0, 0}, {1.5, true, false, 1, 0}, {3.85, true, false, 1, 0},
                              {4.1, false, false, 1, 0},  {4.5, false, true, 1, 1}, {7.35, false, true, 1, 1},
                              {7.6, false, false, 1, 1}};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // The target is an absolute scene time, so frames used up by the taps of the previous row
        // do not shift the later samples.
        game.runToSceneTime(m.at);
        EXPECT_EQ(isOpen(view.fishermanCloud), m.fishermanTalks);
        EXPECT_EQ(isOpen(view.wendoCloud), m.wendoTalks);
        EXPECT_EQ(effectsPlayed(audio(), "fish_escape.wav"), m.escapeVoice);
        EXPECT_EQ(effectsPlayed(audio(), "no_problem_I_catch.wav"), m.promiseVoice);
        // The taps come after the checks of their row. If one of them skipped or restarted the
        // talk, a later row or the scene change at nine seconds would show it.
        game.driver().tap({317, 460});
        game.driver().tap(support::worldCentre(*view.fisherman));
    }
    game.runToSceneTime(8.95);
    EXPECT_EQ(game.driver().runningSceneName(), "Fishing_Near_View");
    // From 8.95 s this reaches about 9.05 s, so the two scene checks enclose the change at nine
    // seconds.
    game.driver().runFor(0.1);
    EXPECT_EQ(game.driver().runningSceneName(), "Fishing_View");
    // The first visit leads into the game without counting as a completed mission; the count rises
    // when the return visit ends.
    EXPECT_EQ(HowMuchLvlComplted, 0);
}

TEST_F(FishingNearViewTest, AMissedDropJumpsHomeRefusesThePickupOnTheWayAndThenTakesItAgain) {
    Fishing_Near_View& view = open(true);
    game.runToSceneTime(1.1);
    EXPECT_EQ(view.wendoCloud.label->string(), "Here are your fish \n friend.");
    // This point is away from the delivery spot, so the drop misses. During the jump home the deck
    // basket stays hidden and the dragged one stands in for it.
    dragBasket(view, {400, 200});
    EXPECT_TRUE(view.basketDrag.isReturning());
    EXPECT_FALSE(view.deckBasket->isVisible());

    // Caught in mid-jump it would ride the finger unseen and later show twice.
    game.driver().touchDown(view.draggedBasket->position());
    game.driver().step(1);
    EXPECT_FALSE(view.basketDrag.isDragging());
    game.driver().touchUp(view.draggedBasket->position());
    // Half a second is enough for the jump to end. The two sprites then swap back: the deck basket
    // shows again and the dragged one waits, hidden, at its home position for the next pickup.
    game.driver().runFor(0.5);
    EXPECT_TRUE(view.deckBasket->isVisible());
    EXPECT_FALSE(view.draggedBasket->isVisible());
    EXPECT_EQ(view.draggedBasket->position(), (eng::Vec2{288, 472}));

    // A second full drag shows that the refused touch left no state behind that would block a
    // later delivery.
    deliver(view);
    EXPECT_TRUE(view.basketDrag.isDelivered());
    EXPECT_EQ(view.fishermanFace->file(), "Fishing_Exp_happy.png");
}

TEST_F(FishingNearViewTest, TheBasketKeepsItsPlaceAtTouchDownAndThenFollowsTheFinger) {
    Fishing_Near_View& view = open(true);
    game.runToSceneTime(1.1);
    const eng::Vec2 rest = view.draggedBasket->position();
    game.driver().touchDown(rest + eng::Vec2{8, -6});
    game.driver().step(1);
    ASSERT_TRUE(view.basketDrag.isDragging());
    EXPECT_TRUE(view.draggedBasket->isVisible());
    EXPECT_EQ(view.draggedBasket->position(), rest);
    game.driver().touchMove({400, 200});
    game.driver().step(1);
    EXPECT_EQ(view.draggedBasket->position(), (eng::Vec2{400, 200}));
}

TEST_F(FishingNearViewTest, TheDeliveryThanksCheersAndLeavesWithOrWithoutAReward) {
    struct Case {
        int opened;
        bool reward;
        double leavesAt;
    };
    for (const Case c : {Case{1, false, 7.0}, Case{2, true, 8.0}, Case{3, false, 7.0}, Case{4, true, 8.0},
                         Case{5, false, 7.0}}) {
        SCOPED_TRACE(c.opened);
        HowmuchLvlOpen = c.opened;
        HowMuchLvlComplted = 0;
        isCompleted = false;
        Fishing_Near_View& view = open(true);
        game.runToSceneTime(1.1);
        const int stickers = HowMuchStikerUnlock;
        deliver(view);
        const double t0 = game.sceneTime();
        const auto at = [&](double t) { game.runToSceneTime(t0 + t); };

        at(0.45);
        EXPECT_FALSE(view.deliveredBasket->isVisible());
        EXPECT_EQ(effectsPlayed(audio(), "Put.mp3"), 0);
        at(0.55);
        EXPECT_TRUE(view.deliveredBasket->isVisible());
        EXPECT_FALSE(view.draggedBasket->isVisible());
        EXPECT_EQ(effectsPlayed(audio(), "Put.mp3"), 1);
        at(1.2);
        EXPECT_TRUE(isOpen(view.fishermanCloud));
        EXPECT_EQ(view.fishermanCloud.label->string(), "Thank you, Wendo.");
        // A basket brought at once finds Wendo still speaking: the thanks wait for his line.
        EXPECT_EQ(effectsPlayed(audio(), "thank_you_wendo.wav"), 0);
        at(2.95);
        EXPECT_EQ(effectsPlayed(audio(), "thank_you_wendo.wav"), 1);
        EXPECT_EQ(HowMuchStikerUnlock, stickers);
        at(3.05);
        EXPECT_EQ(HowMuchStikerUnlock, c.reward ? std::min(stickers + 1, 14) : stickers);
        EXPECT_EQ(view.stickerReward().giftBox != nullptr, c.reward);
        if (c.reward) {
            const int sticker = std::atoi(view.stickerReward().bigSticker->file().c_str() + 12);
            EXPECT_GE(sticker, 8);
            EXPECT_LE(sticker, 14);
        }
        at(3.95);
        EXPECT_EQ(effectsPlayed(audio(), "cheer.mp3"), 0);
        at(4.05);
        EXPECT_EQ(effectsPlayed(audio(), "cheer.mp3"), 1);
        at(c.leavesAt - 0.05);
        EXPECT_EQ(game.driver().runningSceneName(), "Fishing_Near_View");
        at(c.leavesAt + 0.05);
        EXPECT_EQ(game.driver().runningSceneName(), "Level_Screen");
        EXPECT_EQ(HowMuchLvlComplted, 1);
        audio().forgetEvents();
    }
}

TEST_F(FishingNearViewTest, LeavingCountsTheMissionAndTheSecondOpensTheMidTripScreenOnce) {
    struct Case {
        int wonBefore;
        bool shownBefore;
        const char* next;
    };
    // The mid-trip screen needs both conditions: exactly one mission won before this one, and the
    // screen not yet shown. A count going from 1 to 2 opens it when isCompleted is false, but the
    // same count with isCompleted true goes to Level_Screen.
    for (const Case c : {Case{0, false, "Level_Screen"}, Case{1, false, "Level_Complate_2"},
                         Case{1, true, "Level_Screen"}, Case{3, true, "Level_Screen"}}) {
        SCOPED_TRACE(c.wonBefore);
        HowMuchLvlComplted = c.wonBefore;
        isCompleted = c.shownBefore;
        // One opened level brings no reward, so the scene leaves at 7 s and the 7.1 s wait below
        // is enough for every row.
        HowmuchLvlOpen = 1;
        Fishing_Near_View& view = open(true);
        game.runToSceneTime(1.1);
        deliver(view);
        game.driver().runFor(7.1);
        EXPECT_EQ(game.driver().runningSceneName(), c.next);
        EXPECT_EQ(HowMuchLvlComplted, c.wonBefore + 1);
        // isCompleted must stay true once set and become true when the mid-trip screen is opened;
        // in the first row it has to remain false.
        EXPECT_TRUE(isCompleted == (c.shownBefore || c.wonBefore == 1));
        // The fishing flag stays for the rest of the trip; the next trip's boat selection clears it.
        EXPECT_TRUE(isFishingCompleted);
    }
}

TEST_F(FishingNearViewTest, ADeliveredBasketCannotBeDeliveredAgainButTheBackButtonStillWorks) {
    HowmuchLvlOpen = 2;
    Fishing_Near_View& view = open(true);
    game.runToSceneTime(1.1);
    const int stickers = HowMuchStikerUnlock;
    deliver(view);
    game.driver().runFor(0.6);
    // The hidden dragged basket now rests on the delivered one: a second drag starts there.
    deliver(view);
    dragBasket(view, support::worldCentre(*view.deliveredBasket));
    // About 3.6 s after the delivery the reward, due at 3 s, has been given, but the scene has not
    // left yet, since a rewarded visit lasts 8 s. A second accepted delivery would show up as an
    // extra pickup sound, voice, sticker or gift box.
    game.driver().runFor(3.0);
    EXPECT_EQ(HowMuchStikerUnlock, std::min(stickers + 1, 14));
    EXPECT_EQ(effectsPlayed(audio(), "Pick.mp3"), 1);
    EXPECT_EQ(effectsPlayed(audio(), "thank_you_wendo.wav"), 1);
    // The box may be in its open or its closed picture at this moment, so the two are counted
    // together and must add up to one.
    EXPECT_EQ(support::findSprites(*game.driver().runningScene(), "Gift_Open_Box.png").size() +
                  support::findSprites(*game.driver().runningScene(), "Gift_Closed_Box.png").size(),
              1u);

    game.tapCentre(*view.backButton());
    EXPECT_TRUE(game.runToScene("MainScreen", 1.0));
    // Going back to the main screen before the visit ends leaves the mission uncounted.
    EXPECT_EQ(HowMuchLvlComplted, 0);
}

// Where fish n will be `ahead` seconds from now, from how far it moved in the last frame.
eng::Vec2 aheadOf(const eng::Sprite& fish, eng::Vec2 before, double ahead) {
    // The last frame's movement is taken as constant speed, so `before` must be exactly one frame
    // old. A fish that moved 2 points left in that frame is expected 20 points further left for an
    // `ahead` of ten frames. A turn or a stop within that time makes the result wrong.
    const eng::Vec2 step = fish.position() - before;
    return fish.position() + step * static_cast<float>(ahead / host::HeadlessDriver::kFrame);
}

// Mirrors the area in which the game accepts a cast: on screen, at or below y 550 and outside the
// panel. Height 550 itself is included, as the cast test below also checks.
bool castable(const Fishing_View& view, eng::Vec2 p) {
    return p.x >= 0 && p.x <= 1024 && p.y >= 0 && p.y <= 550 && !view.panel->boundingBox().containsPoint(p);
}

// The fishing game.
class FishingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launch());
        WhichBoatSelected = 6;
        WhichPackate = 2;
    }
    // Opens the game and waits until it takes touches.
    Fishing_View& openGame() {
        EXPECT_TRUE(game.open("Fishing_View"));
        game.runToSceneTime(1.1);
        return *runningLayer<Fishing_View>(game);
    }
    // Stops fish n where it is told to be; the others swim on.
    static void holdFish(Fishing_View& view, int n, eng::Vec2 at) {
        // The swim action has to stop first, or it would go on moving the fish away from the
        // position set here. Opacity and visibility are left alone, so a caught fish stays caught.
        view.swimmingFish[n]->stopAllActions();
        view.swimmingFish[n]->setPosition(at);
    }
    // Every fish stopped far off to the right, out of the hook's reach.
    static void emptyTheSea(Fishing_View& view) {
        // The fish are spread out as well as moved away: fish 1 goes to x 2200, fish 2 to x 2400,
        // and so on.
        for (int n = 1; n <= Fishing_View::kFishKinds; ++n) holdFish(view, n, {2000.0f + 200.0f * static_cast<float>(n), 300});
    }
    // A tap at `at`, and the 0.6 s the hook takes to get there.
    void cast(eng::Vec2 at) {
        game.driver().tap(at);
        // The extra 0.02 s lets the frame on which the hook arrives, and any catch it makes, be
        // processed before the test looks.
        game.driver().runFor(0.62);
    }
    // Where a fish must be to meet a hook cast to `at`, which hangs below the point.
    eng::Vec2 underTheHook(eng::Vec2 at) {
        const auto* view = runningLayer<Fishing_View>(game);
        // Half the hook's height is taken off y. With a hook 80 points tall, a cast to y 250 would
        // meet a fish at y 210.
        return at - eng::Vec2{0, view->hook->contentSize().height / 2};
    }
    eng::RecordingAudio& audio() { return game.driver().audio(); }
    bool touchOn() { return game.services().director.eventDispatcher().isEnabled(); }

    support::Game game;
};

TEST_F(FishingViewTest, ALaterDuplicateIsDrawnAgainFromOneToFourUntilTheThreeDiffer) {
    struct Case {
        int slot1, slot2, slot3;
    };
    // Slot 1 is kept, so later slots have to give way. In 2, 3, 2 a redraw of slot 3 can itself
    // hit 2 or 3, so one redraw is not enough in general. The last row has no duplicate and must
    // come out unchanged.
    const Case cases[] = {{5, 5, 7}, {6, 2, 6}, {8, 8, 8}, {1, 1, 1}, {2, 3, 2}, {3, 4, 7}};
    Fishing_View& view = openGame();
    // The redraw is random, so each case runs with 20 fixed seeds: varied draws, yet the same
    // result on every run.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << c.slot1 << c.slot2 << c.slot3);
            game.services().random.seed(seed);
            // Index 0 is filler; the three wanted fish are in slots 1 to 3.
            view.wantedFish = {0, c.slot1, c.slot2, c.slot3};
            view.Check_Arry_DUP();
            const auto& w = view.wantedFish;
            EXPECT_EQ(w[1], c.slot1);
            EXPECT_TRUE(w[1] != w[2] && w[1] != w[3] && w[2] != w[3]);
            // A slot that was redrawn holds 1 to 4; three distinct draws stay as they were.
            EXPECT_TRUE(w[2] == c.slot2 || (w[2] >= 1 && w[2] <= 4));
            EXPECT_TRUE(w[3] == c.slot3 || (w[3] >= 1 && w[3] <= 4));
            const bool distinct = c.slot1 != c.slot2 && c.slot1 != c.slot3 && c.slot2 != c.slot3;
            EXPECT_TRUE(!distinct || (w[2] == c.slot2 && w[3] == c.slot3));
        }
    }
}

TEST_F(FishingViewTest, CastsOnlyBelowTheSurfaceOutsideThePanelWhileThePanelIsFull) {
    struct Case {
        const char* where;
        eng::Vec2 at;
        bool won;
        bool casts;
    };
    const Case cases[] = {{"on the panel", {60, 300}, false, false},
                          {"above y 550", {500, 551}, false, false},
                          {"at y 550", {500, 550}, false, true},
                          {"on open sea", {400, 250}, false, true},
                          {"after the win", {400, 250}, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The scene is opened anew for each row because an accepted cast leaves touch off and the
        // hook on its way.
        Fishing_View& view = openGame();
        emptyTheSea(view);
        // Lowering nothing but the panel's opacity is not needed to play a whole game here:
        // setting the won value is enough to make the same open-sea tap that worked in the row
        // above be refused.
        if (c.won) view.panel->setOpacity(Fishing_View::kWonOpacity);
        game.driver().tap(c.at);
        // After 0.3 s the hook is about halfway through its 0.6 s flight. An accepted cast is then
        // away from the rod tip, has result 1 and keeps touch switched off.
        game.driver().runFor(0.3);
        EXPECT_EQ(view.hook->position() != Fishing_View::kRodTip, c.casts);
        EXPECT_EQ(view.castResult, c.casts ? 1 : 0);
        EXPECT_EQ(touchOn(), !c.casts);
    }
}

TEST_F(FishingViewTest, ACastOnEmptySeaComesBackWithNothingAndChangesNothing) {
    Fishing_View& view = openGame();
    emptyTheSea(view);
    const std::string face = view.wendoFace->file();
    game.driver().tap({500, 200});
    // Just before the hook arrives at 0.6 s, its x is already within 20 points of the target. The
    // further 0.6 s below brings it home, where touch comes back on.
    game.driver().runFor(0.55);
    EXPECT_LT(std::abs(view.hook->position().x - 500.0f), 20.0f);
    EXPECT_FALSE(view.isHookAtRest());
    // The line follows the hook from the rod tip, frame by frame.
    ASSERT_EQ(view.fishingLine->segments().size(), 1u);
    EXPECT_EQ(view.fishingLine->segments()[0].from, Fishing_View::kRodTip);
    EXPECT_EQ(view.fishingLine->segments()[0].to, view.hook->position());
    game.driver().runFor(0.6);
    EXPECT_EQ(view.hook->position(), Fishing_View::kRodTip);
    EXPECT_TRUE(view.isHookAtRest());
    EXPECT_TRUE(touchOn());
    EXPECT_EQ(view.wendoFace->file(), face);
    EXPECT_EQ(view.caughtCount, 0);
    EXPECT_EQ(effectsPlayed(audio(), "water_drop.mp3"), 0);
}

TEST_F(FishingViewTest, OfTwoFishUnderTheHookTheLowerNumberedCatchableOneCountsAndOnlyOnce) {
    Fishing_View& view = openGame();
    // Fish 6 has the earlier slot but fish 3 has the lower number, so this tells the two orders
    // apart. Fish 3 is wanted in slot 2, which is why panelFish[2] is the one to appear.
    view.wantedFish = {0, 6, 3, 1};
    const eng::Vec2 at{500, 250};
    holdFish(view, 6, underTheHook(at));
    holdFish(view, 3, underTheHook(at));
    cast(at);
    EXPECT_EQ(view.caughtCount, 1);
    EXPECT_EQ(view.castResult, 2);
    EXPECT_EQ(view.swimmingFish[3]->opacity(), Fishing_View::kCaughtOpacity);
    EXPECT_EQ(view.swimmingFish[6]->opacity(), Fishing_View::kCatchableOpacity);
    // The caught fish flies to the panel and lands about 2.2 s after the tap; 0.62 plus 1.7 s is
    // just past that. The swimming sprite is then hidden and its panel picture shown.
    game.driver().runFor(1.7);
    EXPECT_TRUE(view.panelFish[2]->isVisible());
    EXPECT_FALSE(view.panelFish[1]->isVisible());
    EXPECT_FALSE(view.swimmingFish[3]->isVisible());
    EXPECT_EQ(view.swimmingFish[3]->position(), (eng::Vec2{86, 382}));

    // The caught fish, put back under the hook, is passed over for the one behind it.
    holdFish(view, 3, underTheHook(at));
    // Making the sprite visible again does not make it catchable, because its opacity still marks
    // it as caught.
    view.swimmingFish[3]->setVisible(true);
    cast(at);
    EXPECT_EQ(view.caughtCount, 2);
    EXPECT_EQ(view.swimmingFish[6]->opacity(), Fishing_View::kCaughtOpacity);
    game.driver().runFor(1.7);
    holdFish(view, 3, underTheHook(at));
    holdFish(view, 6, underTheHook(at));
    view.swimmingFish[3]->setVisible(true);
    view.swimmingFish[6]->setVisible(true);
    // Both fish under the hook are now caught, so neither the count nor the number of splashes may
    // rise.
    cast(at);
    EXPECT_EQ(view.caughtCount, 2);
    EXPECT_EQ(effectsPlayed(audio(), "water_drop.mp3"), 2);
}

TEST_F(FishingViewTest, ACastIsRefusedWhileTheHookIsOutEvenWhenACatchTurnsTouchBackOn) {
    Fishing_View& view = openGame();
    emptyTheSea(view);
    view.wantedFish = {0, 2, 4, 7};
    holdFish(view, 4, underTheHook({500, 250}));
    cast({500, 250});
    ASSERT_EQ(view.caughtCount, 1);
    game.driver().runFor(0.55);  // the hook is home at 1.1 s, the fish still flies to the panel
    ASSERT_TRUE(view.isHookAtRest());
    ASSERT_TRUE(touchOn());

    // This second cast switches touch off again. The first fish then lands during the hook's
    // flight and switches it on, giving the state the test needs: touch on, hook still out.
    game.driver().tap({300, 150});
    game.driver().runFor(1.0);  // the fish lands at 2.2 s and switches touch on
    ASSERT_TRUE(view.panelFish[2]->isVisible());
    ASSERT_TRUE(touchOn());
    ASSERT_FALSE(view.isHookAtRest());
    // Without the rule this tap would start a second run on the moving hook.
    game.driver().tap({800, 400});
    game.driver().runFor(0.3);
    EXPECT_EQ(view.hook->position(), Fishing_View::kRodTip);
    EXPECT_TRUE(view.isHookAtRest());
    // A run wrongly started by the refused tap would have the hook away from the rod tip by now,
    // or leave an action running on it.
    game.driver().runFor(0.5);
    EXPECT_EQ(view.hook->position(), Fishing_View::kRodTip);
    EXPECT_EQ(view.hook->numberOfRunningActions(), 0u);
}

TEST_F(FishingViewTest, AWrongFishWrigglesSwimsOnAndLeavesWendoSadUntilTheNextCatch) {
    Fishing_View& view = openGame();
    view.wantedFish = {0, 2, 3, 4};
    // Fish 1 swims left from the start; the hook goes where it will be.
    eng::Sprite* wrong = view.swimmingFish[1];
    const eng::Vec2 before = wrong->position();
    game.driver().step(1);
    // The lead covers the 0.6 s flight and two extra frames, and the aim is raised by 5 points
    // because the hook hangs below the tapped point.
    const eng::Vec2 at = aheadOf(*wrong, before, 0.6 + 2 * host::HeadlessDriver::kFrame) + eng::Vec2{0, 5};
    cast(at);
    EXPECT_EQ(view.wendoFace->file(), "Fishing_Cher_sad.png");
    // While hooked, the swimming sprite is hidden and a separate hooked picture with the same
    // number shows in its place.
    EXPECT_FALSE(wrong->isVisible());
    EXPECT_TRUE(view.hookedFish[1]->isVisible());
    EXPECT_EQ(view.caughtCount, 0);
    EXPECT_EQ(effectsPlayed(audio(), "water_drop.mp3"), 1);
    const eng::Vec2 hookedAt = wrong->position();
    // By now the hook is home and the fish has been let go. It must be more than 40 points further
    // left, with its catchable opacity unchanged, so that it can be hooked again.
    game.driver().runFor(0.82);
    EXPECT_TRUE(wrong->isVisible());
    EXPECT_FALSE(view.hookedFish[1]->isVisible());
    EXPECT_LT(wrong->position().x, hookedAt.x - 40.0f);
    EXPECT_EQ(wrong->opacity(), Fishing_View::kCatchableOpacity);
    EXPECT_EQ(view.wendoFace->file(), "Fishing_Cher_sad.png");

    // It can be hooked again, and a wanted fish makes Wendo happy again.
    holdFish(view, 1, underTheHook(at));
    cast(at);
    EXPECT_TRUE(view.hookedFish[1]->isVisible());
    game.driver().runFor(1.0);
    // Fish 1 is moved away first so that it does not share the spot under the hook with fish 2.
    holdFish(view, 1, {2000, 300});
    holdFish(view, 2, underTheHook(at));
    cast(at);
    EXPECT_EQ(view.caughtCount, 1);
    EXPECT_EQ(view.wendoFace->file(), "Fishing_cher_happy.png");
}

TEST_F(FishingViewTest, TheThirdCatchWinsOnTheNextFrameFillsTheBasketAndLeavesNineSecondsLater) {
    Fishing_View& view = openGame();
    view.wantedFish = {0, 8, 5, 1};
    for (int slot = 1; slot <= 2; ++slot) {
        holdFish(view, view.wantedFish[slot], underTheHook({500, 250}));
        cast({500, 250});
        game.driver().runFor(1.7);
    }
    holdFish(view, 1, underTheHook({500, 250}));
    // The third cast is stepped frame by frame instead of using cast(), which would run past the
    // frame where the count reaches 3. The time limit of 30 s ends the loop if the catch fails.
    game.driver().tap({500, 250});
    while (view.caughtCount < 3 && game.sceneTime() < 30) game.driver().step(1);
    EXPECT_EQ(view.panel->opacity(), Fishing_View::kCastingOpacity);
    EXPECT_FALSE(isFishingCompleted);
    // The catch raises the count, but the win is noticed on the following frame. That frame sets
    // the panel's won opacity, blocks touch and sets the flag that makes the next near view a
    // return visit.
    game.driver().step(1);
    EXPECT_EQ(view.panel->opacity(), Fishing_View::kWonOpacity);
    EXPECT_FALSE(touchOn());
    EXPECT_TRUE(isFishingCompleted);
    const double won = game.sceneTime();
    const auto at = [&](double t) { game.runToSceneTime(won + t); };

    // The basket picture changes at about 5.5 s after the win. One put sound has played by 5.45 s
    // and all three by 6.05 s.
    at(5.45);
    EXPECT_EQ(view.basket->file(), "fish_store_empty.png");
    EXPECT_EQ(effectsPlayed(audio(), "WaterPut.mp3"), 1);
    at(5.55);
    EXPECT_EQ(view.basket->file(), "fish_store_full.png");
    at(6.05);
    EXPECT_EQ(effectsPlayed(audio(), "WaterPut.mp3"), 3);
    at(8.95);
    EXPECT_EQ(game.driver().runningSceneName(), "Fishing_View");
    at(9.05);
    EXPECT_EQ(game.driver().runningSceneName(), "Fishing_Near_View");
}

TEST_F(FishingViewTest, AWholeGameWonByTappingWhereTheFishWillBeEndsInTheReturnVisit) {
    isFishingCompleted = false;
    ASSERT_TRUE(game.open("Fishing_Near_View"));
    ASSERT_TRUE(game.runToScene("Fishing_View", 9.5));
    auto* view = runningLayer<Fishing_View>(game);
    game.runToSceneTime(1.1);
    // Each try costs either a short wait or a cast, so 40 tries bound the loop even if the wanted
    // fish are often out of reach.
    for (int tries = 0; tries < 40 && view->caughtCount < 3; ++tries) {
        eng::Sprite* fish = nullptr;
        // The array has one extra element because fish are numbered from 1.
        eng::Vec2 before[Fishing_View::kFishKinds + 1];
        for (int n = 1; n <= Fishing_View::kFishKinds; ++n) before[n] = view->swimmingFish[n]->position();
        // One single frame separates the saved positions from the current ones, as aheadOf
        // requires.
        game.driver().step(1);
        eng::Vec2 aim;
        for (int slot = 1; slot <= 3 && !fish; ++slot) {
            eng::Sprite* f = view->swimmingFish[view->wantedFish[slot]];
            aim = aheadOf(*f, before[view->wantedFish[slot]], 0.6) + eng::Vec2{0, 5};
            // The predicted point is tested, not the fish's present position, since that is where
            // the tap will land. The first slot that qualifies is taken.
            if (f->opacity() == Fishing_View::kCatchableOpacity && f->isVisible() && castable(*view, aim)) fish = f;
        }
        if (!fish || !view->isHookAtRest() || !touchOn()) {
            game.driver().runFor(0.25);
            continue;
        }
        game.driver().tap(aim);
        // The hook's round trip takes about 1.1 s, so it is normally home before the next try.
        game.driver().runFor(1.2);
    }
    ASSERT_EQ(view->caughtCount, 3);
    // The limit leaves room for the nine seconds between the win and the scene change.
    ASSERT_TRUE(game.runToScene("Fishing_Near_View", 12.0));
    auto* visit = runningLayer<Fishing_Near_View>(game);
    ASSERT_NE(visit->deliveredBasket, nullptr);
    EXPECT_TRUE(visit->deckBasket->isVisible());
}

// A tap on the middle of a wanted fish the child can see, at random moments of seeded games:
// the hook takes 0.6 s to get there and the fish swims on, so this measures whether the hook
// and fish pictures are big enough for a small child.
TEST_F(FishingViewTest, AChildWhoDoesNotCastIsShownAWantedFishAndTheTapShownCatchesIt) {
    Fishing_View& view = openGame();
    game.runToSceneTime(1.0 + 4.9);
    EXPECT_FALSE(view.idleHint->isShowing());
    // Held where the hook reaches, so that the hint stands still over it.
    const int wanted = view.wantedFish[1];
    emptyTheSea(view);
    holdFish(view, wanted, {400, 300});
    game.runToSceneTime(1.0 + 5.1);
    ASSERT_TRUE(view.idleHint->isShowing());
    const eng::Vec2 at = view.idleHint->shown()->at;
    // Pointing down from above: the hand leaves the fish in sight.
    EXPECT_GT(view.idleHint->hand()->handSprite->boundingBox().minY(),
              view.swimmingFish[wanted]->boundingBox().maxY());

    cast(at);
    EXPECT_FALSE(view.idleHint->isShowing());
    EXPECT_EQ(view.swimmingFish[wanted]->opacity(), Fishing_View::kCaughtOpacity);
    // Never for a fish caught already, nor for those out of the hook's reach.
    game.driver().runFor(8.0);
    EXPECT_FALSE(view.idleHint->isShowing());
}

// A tap on the middle of a wanted fish the child can see, at random moments of seeded games:
// the hook takes 0.6 s to get there and the fish swims on, so this measures whether the hook
// and fish pictures are big enough for a small child.
TEST(FishingCatchRate, ATapOnTheMiddleOfAVisibleWantedFishCatchesItNineTimesInTen) {
    int tries = 0, catches = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        support::Game seeded([seed] {
            host::HeadlessConfig config = support::defaultConfig();
            config.seed = seed;
            return config;
        }());
        ASSERT_TRUE(seeded.launch());
        // The boat number runs through 1 to 7: seed 6 gives 7 and seed 7 gives 1 again.
        WhichBoatSelected = 1 + static_cast<int>(seed % 7);
        ASSERT_TRUE(seeded.open("Fishing_View"));
        auto* view = runningLayer<Fishing_View>(seeded);
        // The test draws from its own generator, so choosing moments and fish does not use up
        // numbers from the game's sequence.
        eng::Random pick(seed * 7919u);
        // Play starts between 2 and 31 s into the scene, so the fish are met at many different
        // stages of their swim.
        seeded.runToSceneTime(1.0 + pick.range(10, 300) / 10.0);
        while (view->caughtCount < 3 && seeded.sceneTime() < 120) {
            seeded.driver().runFor(pick.range(1, 30) / 10.0);
            // A tap at such a moment would be ignored, so it is left out instead of being counted
            // as a miss.
            if (!view->isHookAtRest() || !seeded.services().director.eventDispatcher().isEnabled()) continue;
            std::vector<int> visible;
            for (int slot = 1; slot <= 3; ++slot) {
                const eng::Sprite* f = view->swimmingFish[view->wantedFish[slot]];
                if (f->isVisible() && f->opacity() == Fishing_View::kCatchableOpacity && castable(*view, f->position()))
                    visible.push_back(view->wantedFish[slot]);
            }
            if (visible.empty()) continue;
            const int n = visible[static_cast<std::size_t>(pick.range(0, static_cast<int>(visible.size()) - 1))];
            // Unlike in the whole-game test, the tap has no lead: it goes to where the fish is
            // now, as a child's would.
            seeded.driver().tap(support::worldCentre(*view->swimmingFish[n]));
            seeded.driver().runFor(0.7);
            ++tries;
            // The fish was picked while its opacity was catchable, so the caught value 0.7 s later
            // must come from this tap.
            catches += view->swimmingFish[n]->opacity() == Fishing_View::kCaughtOpacity ? 1 : 0;
        }
    }
    std::printf("catch rate: %d of %d taps on a visible wanted fish (%.1f %%)\n", catches, tries,
                100.0 * catches / std::max(tries, 1));
    RecordProperty("catches", catches);
    RecordProperty("tries", tries);
    // Too few taps would make the rate meaningless, so the sample size is checked first.
    ASSERT_GE(tries, 100);
    // Whole numbers avoid rounding: 90 catches in 100 tries pass with 900 against 900, and 89
    // fail.
    EXPECT_GE(catches * 10, tries * 9);
}

}  // namespace
