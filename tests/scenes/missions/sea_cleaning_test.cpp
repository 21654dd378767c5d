#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/hand_indication.hpp"
#include "scenes/missions/bed_sea_cleaning_near_view.hpp"
#include "scenes/missions/bed_sea_cleaning_view.hpp"
#include "tests/scenes/trip/trip_test_support.hpp"

namespace {

using trip_test::effectsPlayed;
using trip_test::runningLayer;

constexpr const char* kVisit = "Bed_Sea_Cleaning_Near_view";
constexpr const char* kCrane = "Bed_Sea_Cleaning_View";

class SeaCleaningTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launch());
        game.driver().runFor(4.5);
        WhichBoatSelected = 2;
        WhichPackate = 1;
    }

    host::HeadlessDriver& driver() { return game.driver(); }
    eng::RecordingAudio& audio() { return driver().audio(); }
    bool inputOn() { return game.services().director.eventDispatcher().isEnabled(); }
    std::string scene() { return driver().runningSceneName(); }
    bool fading() { return game.services().director.isInTransition(); }

    Bed_Sea_Cleaning_Near_view& openVisit() {
        // EXPECT is used because ASSERT needs a function returning void, and this one returns a
        // reference. The reference belongs to the scene just opened, so a test that opens another
        // visit must take a new one.
        EXPECT_TRUE(game.open(kVisit));
        return *runningLayer<Bed_Sea_Cleaning_Near_view>(game);
    }

    support::Game game;
};

// A cloud is closed by shrinking its width to zero, so one that is still growing or shrinking
// counts as open.
bool isOpen(const kit::TalkingCloud& cloud) { return cloud.cloud->scaleX() > 0.0f; }

// --- the visit ---------------------------------------------------------------------------------

TEST_F(SeaCleaningTest, TheFirstVisitAsksForHelpAndHandsOverToTheCraneGameAtThirteenSeconds) {
    Bed_Sea_Cleaning_Near_view& visit = openVisit();
    EXPECT_EQ(visit.house->file(), "Bad_Sea_house_dirty.png");
    EXPECT_EQ(visit.residentFace->file(), "Bed_Sea_sad.png");

    struct Moment {
        double t;
        bool input, residentSpeaks, wendoSpeaks;
        int garbageVoice, happyVoice;
    };
    // The rows stand just before and just after the changes: input comes on between 0.9 and 1.1 s,
    // the resident's cloud closes between 8.55 and 8.8 s, and Wendo's between 12.05 and 12.3 s.
    // The sound columns are totals since the start, so they stay at 1 once a line has been spoken.
    const Moment timeline[] = {
        {0.9, false, false, false, 0, 0}, {1.1, true, false, false, 0, 0},  {2.15, true, true, false, 1, 0},
        {8.55, true, true, false, 1, 0},  {8.8, true, false, false, 1, 0},  {9.15, true, false, true, 1, 1},
        {12.05, true, false, true, 1, 1}, {12.3, true, false, false, 1, 1}, {12.9, true, false, false, 1, 1},
    };
    for (const Moment& m : timeline) {
        game.runToSceneTime(m.t);
        SCOPED_TRACE(m.t);
        EXPECT_EQ(inputOn(), m.input);
        EXPECT_EQ(isOpen(visit.residentCloud), m.residentSpeaks);
        EXPECT_EQ(isOpen(visit.wendoCloud), m.wendoSpeaks);
        EXPECT_EQ(effectsPlayed(audio(), "so_much_garbage.wav"), m.garbageVoice);
        EXPECT_EQ(effectsPlayed(audio(), "happy_to_do_it.wav"), m.happyVoice);
        EXPECT_EQ(scene(), kVisit);
    }
    EXPECT_EQ(visit.residentCloud.label->string(),
              "There is so much garbage \naround. Please help me \nclean the sea and nearby.");
    game.runToSceneTime(12.95);
    EXPECT_EQ(scene(), kVisit);
    // The change must fall in this tenth of a second. The new scene's name is reported while the
    // fade is still running, and the mission is not yet counted.
    driver().runFor(0.1);
    EXPECT_EQ(scene(), kCrane);
    EXPECT_TRUE(fading());
    EXPECT_EQ(HowMuchLvlComplted, 0);
}

TEST_F(SeaCleaningTest, TheBackKeyWorksFromTwoSecondsOn) {
    openVisit();
    // Touch input is already on at this time, as it comes on by 1.1 s, but the back key is still
    // ignored. The early press is not kept for later either: the visit is still showing two frames
    // on.
    game.runToSceneTime(1.5);
    driver().keyRelease();
    driver().step(2);
    EXPECT_EQ(scene(), kVisit);
    game.runToSceneTime(2.5);
    driver().keyRelease();
    driver().step(2);
    EXPECT_EQ(scene(), "MainScreen");
}

TEST_F(SeaCleaningTest, TheReturnVisitThanksWendoCheersAndLeavesByTheExitRuleAtNineSeconds) {
    isCleningCompleted = true;
    // Two missions counted and isCompleted set lead this exit to Level_Screen. With a count of
    // one, the next test ends on the mid-trip screen instead.
    HowMuchLvlComplted = 2;
    isCompleted = true;
    Bed_Sea_Cleaning_Near_view& visit = openVisit();
    EXPECT_EQ(visit.house->file(), "Bad_Sea_house_clean.png");
    EXPECT_EQ(visit.residentFace->file(), "Bed_Sea_happy.png");
    EXPECT_EQ(visit.residentCloud.label->string(), "You are so kind Wendo.");

    game.runToSceneTime(2.15);
    EXPECT_TRUE(isOpen(visit.residentCloud));
    EXPECT_EQ(effectsPlayed(audio(), "so_kind_wendo.wav"), 1);
    game.runToSceneTime(4.95);
    EXPECT_EQ(effectsPlayed(audio(), "cheer.mp3"), 0);
    game.runToSceneTime(5.05);
    EXPECT_EQ(effectsPlayed(audio(), "cheer.mp3"), 1);
    EXPECT_TRUE(isOpen(visit.residentCloud));
    game.runToSceneTime(5.3);
    EXPECT_FALSE(isOpen(visit.residentCloud));
    game.runToSceneTime(8.95);
    EXPECT_EQ(scene(), kVisit);
    // The count is still 2 just before the exit and 3 right after it, so the mission is counted on
    // leaving and not when the thanks are spoken.
    EXPECT_EQ(HowMuchLvlComplted, 2);
    EXPECT_EQ(effectsPlayed(audio(), "happy_to_do_it.wav"), 0);
    driver().runFor(0.1);
    EXPECT_EQ(scene(), "Level_Screen");
    EXPECT_TRUE(fading());
    EXPECT_EQ(HowMuchLvlComplted, 3);
    EXPECT_TRUE(isCleningCompleted);
}

TEST_F(SeaCleaningTest, TheReturnVisitAsTheSecondMissionWonOpensTheMidTripScreenAtOnce) {
    isCleningCompleted = true;
    // Leaving raises the count from 1 to 2, which opens Level_Complate_2 without a fade and sets
    // isCompleted.
    HowMuchLvlComplted = 1;
    openVisit();
    game.runToSceneTime(8.95);
    driver().runFor(0.1);
    EXPECT_EQ(scene(), "Level_Complate_2");
    EXPECT_FALSE(fading());
    EXPECT_TRUE(isCompleted);
    EXPECT_EQ(HowMuchLvlComplted, 2);
}

TEST_F(SeaCleaningTest, TheStickerComesOnlyWithTheChildAboardOnTheThirdOrFourthEncounterAndNeverOnTheReturn) {
    struct Case {
        bool childAboard;
        int opened;
        bool returnVisit;
        int stickersAfter;
    };
    const Case cases[] = {
        {true, 3, false, 8}, {true, 4, false, 8}, {true, 2, false, 7}, {true, 5, false, 7},
        {false, 3, false, 7}, {false, 4, false, 7}, {true, 3, true, 7}, {true, 4, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "child " << c.childAboard << ", opened " << c.opened << ", return "
                                        << c.returnVisit);
        HowMuchStikerUnlock = 7;
        game.memoryStore().forget("HowMuchStikerUnlock");
        isBroken_Boat_ViewOpen = c.childAboard;
        HowmuchLvlOpen = c.opened;
        isCleningCompleted = c.returnVisit;
        HowMuchLvlComplted = 2;
        isCompleted = true;
        Bed_Sea_Cleaning_Near_view& visit = openVisit();
        EXPECT_EQ(visit.boat().lostChild != nullptr, c.childAboard);
        const bool offered = visit.stickerReward().bigSticker != nullptr;
        if (offered) {
            EXPECT_EQ(visit.stickerReward().bigSticker->file(), "Big_Sticker_7.png");
        }
        driver().runFor(10.1);
        EXPECT_EQ(HowMuchStikerUnlock, c.stickersAfter);
        EXPECT_EQ(game.memoryStore().getInt("HowMuchStikerUnlock", 7), c.stickersAfter);
    }
}

TEST_F(SeaCleaningTest, FoodOnDeckFollowsItsFlagAndTheChildAboardStandsInFrontOfIt) {
    for (const bool food : {false, true}) {
        isFoodCollectionViewOpen = food;
        isBroken_Boat_ViewOpen = true;
        WhichFood = 4;
        Bed_Sea_Cleaning_Near_view& visit = openVisit();
        ASSERT_EQ(visit.boat().food != nullptr, food);
        if (food) {
            EXPECT_EQ(visit.boat().food->file(), "fruit_4.png");
            const std::vector<eng::Node*> deck = visit.boat().hull->childrenByZ();
            const auto at = [&](const eng::Node* n) { return std::find(deck.begin(), deck.end(), n) - deck.begin(); };
            EXPECT_LT(at(visit.boat().food), at(visit.boat().lostChild));
        }
    }
}

// --- the crane game ------------------------------------------------------------------------------

constexpr eng::Vec2 kKnobAt{328, 140};

// Adds helpers for the crane game. kKnobAt is where the knob rests; the track positions 400 and
// 240 used below lie past its dead zone, to the right and to the left.
class CraneTest : public SeaCleaningTest {
protected:
    Bed_Sea_Cleaning_View& openCrane() {
        EXPECT_TRUE(game.open(kCrane));
        Bed_Sea_Cleaning_View& view = *runningLayer<Bed_Sea_Cleaning_View>(game);
        game.runToSceneTime(1.1);
        return view;
    }
    // Opens the crane game and brings the crane out with the crane tool.
    Bed_Sea_Cleaning_View& craneOut() {
        Bed_Sea_Cleaning_View& view = openCrane();
        tap(view.craneTool->position());
        // The controls take half a second to appear, so after 0.6 s they can be used.
        driver().runFor(0.6);
        return view;
    }
    void tap(eng::Vec2 p) {
        // Press and release fall on separate frames, so the scene handles the press before the
        // finger lifts.
        driver().touchDown(p);
        driver().step(1);
        driver().touchUp(p);
        driver().step(1);
    }
    // Holds the knob at `x` of the track until `done`, then lets go (input is back 0.2 s later).
    void holdKnobAt(float x, const std::function<bool()>& done, double most = 10.0) {
        // The touch has to start on the resting knob and then move; the step between gives the
        // scene a frame with the knob held. The wait ends after `most` seconds at the latest
        // without failing the test, so callers check where the machine stands.
        driver().touchDown(kKnobAt);
        driver().step(1);
        driver().touchMove({x, kKnobAt.y});
        driver().runUntil(done, most);
        driver().touchUp({x, kKnobAt.y});
        driver().step(1);
        driver().runFor(0.25);
    }
    // Drives the machine along the rail until it stands within half a step of `x`.
    void steerTo(Bed_Sea_Cleaning_View& view, float x) {
        // The machine moves 3 units a frame, so half a step, 1.5, is the closest that can be
        // promised. From 545 towards 511 it goes left until x is at most 512.5: ten frames give
        // 515, the eleventh gives 512 and ends the hold.
        const float from = view.machine->position().x;
        if (std::abs(from - x) <= 1.5f) return;
        const bool right = x > from;
        holdKnobAt(right ? 400.0f : 240.0f, [&] {
            const float at = view.machine->position().x;
            return right ? at >= x - 1.5f : at <= x + 1.5f;
        });
    }
    void grab(Bed_Sea_Cleaning_View& view) { tap(view.grabButton->position()); }
    // The whole grab cycle: press, and wait until the claw is back and input is on.
    void grabAndWait(Bed_Sea_Cleaning_View& view) {
        grab(view);
        driver().runFor(2.3);
    }
    // The floor cleared, as after the thirteenth piece.
    void clearTheFloor(Bed_Sea_Cleaning_View& view) {
        // The flags, the sprites and the count are brought in line before isTrashCompleted runs,
        // since that call moves the scene on from the crane to the ball.
        for (int i = 0; i < Bed_Sea_Cleaning_View::kTrashCount; ++i) {
            view.isCollected[i] = true;
            view.seabedTrash[i]->setVisible(false);
        }
        view.collectedCount = Bed_Sea_Cleaning_View::kTrashCount;
        view.isTrashCompleted();
    }
    bool handShowing(Bed_Sea_Cleaning_View& view) {
        // The hint is hidden in two ways, by zero opacity or by standing at x 2000 or beyond, so
        // both have to be ruled out.
        return view.hand->handSprite->opacity() > 0 && view.hand->handSprite->position().x < 2000;
    }
    int collected(const Bed_Sea_Cleaning_View& view) { return view.collectedCount; }
};

TEST_F(CraneTest, TheCraneToolBringsOutTheControlsAndTheClawInHalfASecond) {
    Bed_Sea_Cleaning_View& view = openCrane();
    driver().runFor(0.6);
    EXPECT_TRUE(handShowing(view));
    EXPECT_EQ(view.hand->handSprite->position(), eng::Vec2(64, 478));
    EXPECT_EQ(view.knob->scaleX(), 0.0f);
    tap(view.craneTool->position());
    EXPECT_FALSE(view.craneTool->isVisible());
    EXPECT_TRUE(view.dustbin->isVisible());
    EXPECT_EQ(effectsPlayed(audio(), "Pick.mp3"), 1);
    driver().runFor(0.5);
    for (eng::Sprite* control : {view.grabButton, view.sliderPanel, view.knob}) {
        // The controls open by growing in width from 0 to Scale_XY; their height stays at 1.
        EXPECT_FLOAT_EQ(control->scaleX(), Scale_XY);
        EXPECT_FLOAT_EQ(control->scaleY(), 1.0f);
    }
    EXPECT_EQ(view.machine->position(), eng::Vec2(545, 680));
    // The hint moves over the slider now.
    driver().runFor(0.6);
    EXPECT_TRUE(handShowing(view));
    // Only the height is compared, because the hint travels along the slider and its x depends on
    // the moment.
    EXPECT_NEAR(view.hand->handSprite->position().y, 120.0f, 0.01f);
}

TEST_F(CraneTest, TheKnobMovesTheMachineOnlyOncePushedPastItsDeadZone) {
    Bed_Sea_Cleaning_View& view = craneOut();
    struct Push {
        float x;
        eng::Vec2 knobAt;
        float machineMoves;  // over 10 frames
    };
    // The knob rests at 328. From 271 to 369 it follows the finger and the machine stands still;
    // at 370 or 270 it jumps to a fixed place, 390 or 268, and the machine runs. Pushing further,
    // to 430 or 200, changes neither the place nor the speed, 30 units in 10 frames. The zone
    // isn't even: 41 to the right and 57 to the left.
    const Push pushes[] = {{300, {300, 140}, 0}, {271, {271, 140}, 0}, {369, {369, 140}, 0},
                           {370, {390, 142}, 30}, {430, {390, 142}, 30}, {270, {268, 142}, -30}, {200, {268, 142}, -30}};
    for (const Push& p : pushes) {
        SCOPED_TRACE(p.x);
        const float before = view.machine->position().x;
        const int sounds = effectsPlayed(audio(), "Crane_Move.mp3");
        driver().touchDown(kKnobAt);
        driver().step(1);
        driver().touchMove({p.x, kKnobAt.y});
        driver().step(1);
        EXPECT_EQ(view.knob->position(), p.knobAt);
        driver().step(9);
        EXPECT_FLOAT_EQ(view.machine->position().x - before, p.machineMoves);
        if (p.machineMoves == 0) {
            EXPECT_EQ(effectsPlayed(audio(), "Crane_Move.mp3"), sounds);
        }
        driver().touchUp({p.x, kKnobAt.y});
        driver().step(1);
        // Letting go switches input off for a moment while the knob returns, so the next push has
        // to wait until it is back.
        EXPECT_FALSE(inputOn());
        driver().runFor(0.25);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(view.knob->position(), kKnobAt);
    }
}

TEST_F(CraneTest, TheMachineRestsHalfAStepPastEachEndAndTheCraneSoundRestartsAtMostEveryOnePointOneSeconds) {
    Bed_Sea_Cleaning_View& view = craneOut();
    audio().forgetEvents();
    int framesAtTheEnd = 0;
    // The && counts frames only after the end is reached. Getting there from 545 takes about 140
    // frames at 3 units each, and 200 more follow, so the hold lasts under 6 s of the 10 allowed.
    holdKnobAt(400, [&] { return view.machine->position().x >= 961.5f && ++framesAtTheEnd > 200; });
    EXPECT_FLOAT_EQ(view.machine->position().x, 961.5f);
    // The hit box ends up 1.5 farther out than the machine: 963 against 961.5 here, and 47 against
    // 48.5 at the left end.
    EXPECT_FLOAT_EQ(view.hitBox->position().x, 963.0f);
    EXPECT_FLOAT_EQ(view.machine->position().y, 680.0f);

    std::vector<double> starts;
    int stops = 0;
    // The events were cleared before the hold, so these are the sounds of this one push.
    for (const auto& e : audio().events()) {
        if (e.call == "playEffect" && e.file == "Crane_Move.mp3") starts.push_back(e.t);
        if (e.call == "stopAllEffects") ++stops;
    }
    ASSERT_GE(starts.size(), 5u);
    // A restart can only happen on a frame, so the gap may differ from 1.1 s by one frame, 1/60 s.
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.1, 1.0 / 60 + 1e-6);
    // Cut every frame against the end.
    EXPECT_GE(stops, 200);

    holdKnobAt(240, [&] { return view.machine->position().x <= 48.5f; });
    EXPECT_FLOAT_EQ(view.machine->position().x, 48.5f);
    EXPECT_FLOAT_EQ(view.hitBox->position().x, 47.0f);
}

TEST_F(CraneTest, AGrabOverEmptySeaTakesNothingAndNothingIsTakenLaterWithoutAPress) {
    Bed_Sea_Cleaning_View& view = craneOut();
    steerTo(view, 870);
    grab(view);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(view.grabButton->file(), "grab_button_pressed.png");
    driver().runFor(0.55);
    // Just over half a second after the press the machine is at the bottom. The full cycle takes
    // about 2 s: input is still off at 1.95 s and on at 2.05 s.
    EXPECT_FLOAT_EQ(view.machine->position().y, 221.0f);
    driver().runFor(1.4);
    EXPECT_FALSE(inputOn());
    driver().runFor(0.1);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(view.grabButton->file(), "grab_button_released.png");
    EXPECT_FLOAT_EQ(view.hitBox->position().y, 659.0f);
    // The overlap check is still scheduled after a miss. This gives the sweep below its point: the
    // raised claw has to pass over the pieces without touching one while checking goes on.
    EXPECT_TRUE(view.isScheduled("CheckInterSectORNot"));
    EXPECT_EQ(collected(view), 0);

    // The raised claw sweeps the whole rail without a press.
    steerTo(view, 48.5f);
    steerTo(view, 961.5f);
    EXPECT_EQ(collected(view), 0);
    for (const eng::Sprite* piece : view.seabedTrash) EXPECT_TRUE(piece->isVisible());
}

TEST_F(CraneTest, AHitLiftsThePieceAndThrowsItIntoTheBin) {
    Bed_Sea_Cleaning_View& view = craneOut();
    steerTo(view, 511);  // piece 8 alone below
    const float x = view.machine->position().x;
    grab(view);
    ASSERT_TRUE(driver().runUntil([&] { return collected(view) == 1; }, 1.0));
    EXPECT_EQ(effectsPlayed(audio(), "Obj_Put.mp3"), 1);
    // Piece 8 has index 7. On a hit its sprite on the floor is hidden and its twin in the claw is
    // shown, and the overlap check is taken off the schedule, so one grab can't take a second
    // piece.
    EXPECT_FALSE(view.seabedTrash[7]->isVisible());
    EXPECT_TRUE(view.clawTrash[7]->isVisible());
    EXPECT_TRUE(view.machineUpperPart->isVisible());
    EXPECT_FALSE(view.isScheduled("CheckInterSectORNot"));
    driver().runFor(1.05);
    EXPECT_EQ(view.machine->position(), eng::Vec2(x, 680));
    driver().runFor(0.5);
    EXPECT_FALSE(view.clawTrash[7]->isVisible());
    EXPECT_FALSE(inputOn());
    driver().runFor(0.2);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(view.machine->file(), "Use_machine_close.png");
    EXPECT_FALSE(view.machineUpperPart->isVisible());
    // The floor sprite is used again for the flight: it reappears when the claw lets go, travels
    // to the bin at (74, 544) and is hidden there. Input is back before it arrives.
    EXPECT_TRUE(view.seabedTrash[7]->isVisible());
    driver().runFor(0.7);
    EXPECT_FALSE(view.seabedTrash[7]->isVisible());
    EXPECT_EQ(view.seabedTrash[7]->position(), eng::Vec2(74, 544));
}

TEST_F(CraneTest, APieceFlyingToTheBinUnderTheRisenClawIsNotCountedAgain) {
    Bed_Sea_Cleaning_View& view = craneOut();
    steerTo(view, 204);  // piece 3 alone below, close to the bin: it leaves slowly
    grab(view);
    ASSERT_TRUE(driver().runUntil([&] { return collected(view) == 1; }, 1.0));
    ASSERT_TRUE(driver().runUntil([&] { return inputOn(); }, 2.0));
    // At once, while the piece still leaves from under the claw.
    ASSERT_TRUE(view.seabedTrash[2]->isVisible());
    // The floor sprite is visible again and still near the claw, so a check that looked at
    // visibility and overlap alone would take the piece twice. The count has to stay at 1.
    grabAndWait(view);
    EXPECT_EQ(collected(view), 1);
}

TEST_F(CraneTest, OfTwoPiecesUnderTheClawTheLowerNumberedIsTaken) {
    Bed_Sea_Cleaning_View& view = craneOut();
    steerTo(view, 870);
    // Nothing lies at x 870, so these two are the only candidates. The higher index is placed
    // first, so the order of these calls can't explain why index 1 is taken.
    view.seabedTrash[12]->setPosition(870, 420);
    view.seabedTrash[1]->setPosition(870, 420);
    grab(view);
    ASSERT_TRUE(driver().runUntil([&] { return collected(view) == 1; }, 1.0));
    EXPECT_FALSE(view.seabedTrash[1]->isVisible());
    EXPECT_TRUE(view.seabedTrash[12]->isVisible());
}

TEST_F(CraneTest, EveryPieceIsWithinTheClawsReachAndBelowTheRaisedClaw) {
    Bed_Sea_Cleaning_View& view = craneOut();
    // The machine is driven to both ends to measure the real reach of the hit box, so the checks
    // below follow the rail if its limits change.
    holdKnobAt(400, [&] { return view.machine->position().x >= 961.5f; });
    const float rightmost = view.hitBox->position().x;
    holdKnobAt(240, [&] { return view.machine->position().x <= 48.5f; });
    const float leftmost = view.hitBox->position().x;
    const eng::Rect raised = view.hitBox->boundingBox();
    const float halfWidth = raised.size.width / 2, halfHeight = raised.size.height / 2;
    ASSERT_GT(halfWidth, 0.0f);
    for (int i = 0; i < Bed_Sea_Cleaning_View::kTrashCount; ++i) {
        SCOPED_TRACE(i + 1);
        const eng::Rect piece = view.seabedTrash[i]->boundingBox();
        ASSERT_GT(piece.size.width, 0.0f);
        // Two boxes meet when each one's near edge is within the other's far edge, so half the hit
        // box's size widens the reach on each side. 659 is the raised height of the hit box, and
        // 221 the height the machine comes down to.
        EXPECT_LE(piece.minX(), rightmost + halfWidth);
        EXPECT_GE(piece.maxX(), leftmost - halfWidth);
        EXPECT_LE(piece.minY(), 659.0f + halfHeight);
        EXPECT_GE(piece.maxY(), 221.0f - halfHeight);
        // Strictly below: a piece touching the raised box could be taken just by driving over it.
        EXPECT_LT(piece.maxY(), raised.minY());
    }
    // And the one half off the edge is taken by a child who pushes all the way, once the two
    // above it are gone.
    holdKnobAt(400, [&] { return view.machine->position().x >= 961.5f; });
    view.seabedTrash[8]->setVisible(false);
    view.seabedTrash[9]->setVisible(false);
    grab(view);
    ASSERT_TRUE(driver().runUntil([&] { return collected(view) == 1; }, 1.0));
    EXPECT_TRUE(view.isCollected[0]);
}

TEST_F(CraneTest, AKnobLetGoOnTheGrabButtonKeepsInputOffThroughTheGrab) {
    Bed_Sea_Cleaning_View& view = craneOut();
    driver().touchDown(kKnobAt);
    driver().step(1);
    driver().touchMove({400, kKnobAt.y});
    driver().step(5);
    // A single release does two things here: it ends the hold, which would switch input on again
    // about 0.2 s later, and it presses the grab button, which needs input off for about 2 s. The
    // grab must win, so each of the 100 frames, about 1.7 s, is checked.
    driver().touchUp(view.grabButton->position());
    driver().step(1);
    EXPECT_GT(view.machine->numberOfRunningActions(), 0u);
    for (int frame = 0; frame < 100; ++frame) {
        driver().step(1);
        ASSERT_FALSE(inputOn()) << "frame " << frame;
    }
}

TEST_F(CraneTest, TheGrabHintComesOnlyTheFirstTimeTheKnobIsEverTouched) {
    for (const bool movedBefore : {false, true}) {
        SCOPED_TRACE(movedBefore);
        game.memoryStore().setBool("FirstTimeMove", movedBefore);
        // The first touch stores the flag and flushes the store; later ones must not write again.
        // The flush count is compared with this value because it runs on through both passes.
        const int flushes = game.memoryStore().flushCount();
        Bed_Sea_Cleaning_View& view = craneOut();
        driver().touchDown(kKnobAt);
        driver().step(1);
        driver().runFor(0.7);
        EXPECT_EQ(handShowing(view), !movedBefore);
        if (!movedBefore) {
            EXPECT_EQ(view.hand->handSprite->position(), eng::Vec2(782, 144));
        }
        EXPECT_TRUE(game.memoryStore().getBool("FirstTimeMove"));
        EXPECT_EQ(game.memoryStore().flushCount() > flushes, !movedBefore);
        // The finger is lifted so that the next pass opens its scene with no touch held.
        driver().touchUp(kKnobAt);
        driver().step(1);
    }
}

TEST_F(CraneTest, TheHiddenCraneControlsDoNothingOnceTheFloorIsClear) {
    Bed_Sea_Cleaning_View& view = craneOut();
    clearTheFloor(view);
    EXPECT_FALSE(view.knob->isVisible());
    EXPECT_FALSE(view.machine->isVisible());
    audio().forgetEvents();
    driver().touchDown(kKnobAt);
    driver().step(1);
    driver().touchMove({400, kKnobAt.y});
    driver().step(30);
    driver().touchUp({400, kKnobAt.y});
    driver().step(1);
    // Letting go of a working knob switches input off for a short while, so finding it on one
    // frame later shows that the hidden knob ignored the touch. The same goes for the grab button
    // below.
    EXPECT_TRUE(inputOn());
    tap(view.grabButton->position());
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(effectsPlayed(audio(), "Crane_Move.mp3"), 0);
    EXPECT_EQ(view.machine->numberOfRunningActions(), 0u);
}

TEST_F(CraneTest, TheBallGoesBackToItsToolUnlessDraggedIntoTheSea) {
    Bed_Sea_Cleaning_View& view = craneOut();
    clearTheFloor(view);
    // The hint shows the way from the ball tool to the sea.
    driver().runFor(0.6);
    EXPECT_TRUE(handShowing(view));
    const eng::Vec2 tool = view.ballTool->position();
    // Taken and let go without a drag.
    tap(tool);
    EXPECT_TRUE(view.isBallTaken);
    EXPECT_FALSE(handShowing(view));
    driver().runFor(0.2);
    EXPECT_EQ(view.ball->position(), tool);
    // Dropped on the panel, and above y 570.
    for (const eng::Vec2 to : {eng::Vec2{70, 400}, eng::Vec2{600, 600}}) {
        SCOPED_TRACE(to.y);
        driver().drag(tool, to);
        driver().runFor(0.2);
        EXPECT_EQ(view.ball->position(), tool);
        EXPECT_FALSE(view.isWaterClean);
    }
    EXPECT_EQ(effectsPlayed(audio(), "WaterPut.mp3"), 0);
}

TEST_F(CraneTest, TheBallCleansTheWaterOnceAndTheVisitFollowsFiveAndAHalfSecondsLater) {
    Bed_Sea_Cleaning_View& view = craneOut();
    clearTheFloor(view);
    driver().drag(view.ballTool->position(), {600, 372});
    EXPECT_TRUE(view.isWaterClean);
    EXPECT_TRUE(view.cleanSea->isVisible());
    EXPECT_FALSE(view.dirtyFish->isVisible());
    // Another drop while the ball is still there cleans nothing again.
    driver().drag({600, 372}, {500, 300});
    EXPECT_EQ(effectsPlayed(audio(), "WaterPut.mp3"), 1);
    // After 2 s the two seas have changed places by opacity. The mission flag follows within the
    // next half second, so it is still false here.
    driver().runFor(2.0);
    EXPECT_EQ(view.cleanSea->opacity(), 255);
    EXPECT_EQ(view.dirtySea->opacity(), 0);
    EXPECT_FALSE(view.ball->isVisible());
    for (const eng::Sprite* fish : view.cleanFish) EXPECT_TRUE(fish->isVisible());
    EXPECT_FALSE(isCleningCompleted);
    driver().runFor(0.5);
    EXPECT_TRUE(isCleningCompleted);
    driver().runFor(2.8);
    EXPECT_EQ(scene(), kCrane);
    // The waits add up to 5.3 s before this line and 5.6 s after it, which puts the return to the
    // visit around 5.5 s after the drop.
    driver().runFor(0.3);
    EXPECT_EQ(scene(), kVisit);
    EXPECT_FALSE(fading());
}

TEST_F(CraneTest, ABallTakenBeforeTheFloorIsClearWaitsOnItsToolAndNeedsNoHintLater) {
    Bed_Sea_Cleaning_View& view = craneOut();
    tap(view.ballTool->position());
    EXPECT_TRUE(view.isBallTaken);
    EXPECT_TRUE(view.ball->isVisible());
    driver().drag(view.ballTool->position(), {600, 372});
    driver().runFor(0.2);
    EXPECT_EQ(view.ball->position(), view.ballTool->position());
    EXPECT_FALSE(view.isWaterClean);
    clearTheFloor(view);
    driver().runFor(1.0);
    // The hint exists to get the ball taken. That has already happened, so clearing the floor
    // doesn't bring it up.
    EXPECT_FALSE(handShowing(view));
    // Any drag now moves the ball.
    driver().drag({300, 300}, {600, 372});
    EXPECT_TRUE(view.isWaterClean);
}

TEST_F(CraneTest, TheBackButtonLeavesFromEveryPhaseWithoutWinningTheMission) {
    // The order of the values matters: phase >= Ball covers both Ball and Cleaning, as the water
    // can be cleaned only after the floor is clear.
    enum Phase { Start, Crane, Ball, Cleaning };
    for (const Phase phase : {Start, Crane, Ball, Cleaning}) {
        SCOPED_TRACE(phase);
        Bed_Sea_Cleaning_View& view = phase == Start ? openCrane() : craneOut();
        if (phase >= Ball) clearTheFloor(view);
        if (phase == Cleaning) {
            driver().drag(view.ballTool->position(), {600, 372});
            // One second after the drop the cleaning has begun, but isCleningCompleted is set more
            // than two seconds after it, so leaving now must not count as a win.
            driver().runFor(1.0);
        }
        tap(view.backButton()->position());
        EXPECT_TRUE(game.runToScene("MainScreen", 1.0));
        EXPECT_FALSE(isCleningCompleted);
    }
}

// --- the whole mission ---------------------------------------------------------------------------

TEST_F(SeaCleaningTest, AWholeCraneGameWonLeadsBackToTheVisitAndOnToTheSeaMap) {
    WhichLevelScreenOpen[1] = 0;
    WhichLevelScreenOpen[2] = 3;
    HowmuchLvlOpen = 1;
    ASSERT_TRUE(game.open(kCrane));
    auto& view = *runningLayer<Bed_Sea_Cleaning_View>(game);
    auto step = [&](const std::function<bool()>& done, double most) { return driver().runUntil(done, most); };
    game.runToSceneTime(1.1);
    driver().tap(view.craneTool->position());
    driver().runFor(0.7);
    for (int taken = 0; taken < Bed_Sea_Cleaning_View::kTrashCount; ++taken) {
        // The lowest-numbered piece still on the floor, as far as the rail lets the claw go.
        int next = 0;
        while (view.isCollected[next]) ++next;
        const float x = std::clamp(view.seabedTrash[next]->position().x, 48.5f, 961.5f);
        const float from = view.machine->position().x;
        // A machine already within half a step is left alone, since a push would carry it away
        // from the piece.
        if (std::abs(from - x) > 1.5f) {
            const bool right = x > from;
            driver().touchDown(kKnobAt);
            driver().step(1);
            driver().touchMove({right ? 400.0f : 240.0f, kKnobAt.y});
            step([&] { return right ? view.machine->position().x >= x - 1.5f : view.machine->position().x <= x + 1.5f; },
                 10);
            driver().touchUp({right ? 400.0f : 240.0f, kKnobAt.y});
            driver().runFor(0.25);
        }
        driver().tap(view.grabButton->position());
        ASSERT_TRUE(step([&] { return view.collectedCount == taken + 1; }, 1.0)) << "piece " << next + 1;
        // A tap made while input is off would be lost, so the next round waits until the claw is
        // back.
        ASSERT_TRUE(step([&] { return game.services().director.eventDispatcher().isEnabled(); }, 2.0));
    }
    EXPECT_FALSE(view.machine->isVisible());
    driver().touchDown(view.ballTool->position());
    driver().step(1);
    driver().touchMove({400, 400});
    driver().step(2);
    driver().touchUp({600, 372});
    ASSERT_TRUE(game.runToScene(kVisit, 6.0));
    EXPECT_TRUE(isCleningCompleted);
    auto& visit = *runningLayer<Bed_Sea_Cleaning_Near_view>(game);
    // The scene has the same name on both visits; this field shows that the finished cleaning
    // opened the return visit. That one leaves after nine seconds, which the 9.5 s limit below
    // allows for.
    EXPECT_TRUE(visit.isReturnVisit);
    ASSERT_TRUE(game.runToScene("Level_Screen", 9.5));
    EXPECT_EQ(HowMuchLvlComplted, 1);
    EXPECT_EQ(HowmuchLvlOpen, 1);
    // Every picture swapped in on the way (pressed button, closed claw, clean house) exists.
    EXPECT_EQ(driver().diagnostics().missing(), std::vector<std::string>{});
}

}  // namespace
