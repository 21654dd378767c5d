#include "scenes/missions/pirate_attack_view.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/hand_indication.hpp"
#include "kit/sprite_def.hpp"
#include "tests/scenes/trip/trip_test_support.hpp"
#include "tools/pirate_player.hpp"

namespace {

using trip_test::effectsPlayed;
using trip_test::runningLayer;

constexpr eng::Vec2 kTutorialAt{685, 446};
constexpr eng::Vec2 kCannonAt{508, 212};

class PirateAttackTest : public ::testing::Test {
protected:
    // The two globals are set between launch and open, so they are in place when the layer is
    // built. A failed ASSERT in SetUp keeps the test body from running, so no test starts with a
    // null view.
    void SetUp() override {
        ASSERT_TRUE(game.launch());
        WhichBoatSelected = 3;
        WhichPackate = 2;
        ASSERT_TRUE(game.open("Pirate_Attack_View"));
        view = runningLayer<Pirate_Attack_View>(game);
        ASSERT_NE(view, nullptr);
    }

    host::HeadlessDriver& driver() { return game.driver(); }
    bool inputOn() { return game.services().director.eventDispatcher().isEnabled(); }
    void tap(eng::Vec2 at) {
        driver().tap(at);
        driver().step(1);
    }
    // Pops the waiting first balloon: the attack begins.
    void popTutorial() {
        // Input is off when the scene opens and on by 1.05 s, so at 2.0 s the tap gets through.
        // The ASSERT below returns from this helper only; a calling test goes on with the failure
        // recorded.
        game.runToSceneTime(2.0);
        tap(kTutorialAt);
        ASSERT_TRUE(view->isAttackStarted);
    }
    // Balloons in flight on one side.
    static int inFlight(const std::array<eng::Sprite*, Pirate_Attack_View::kSlots>& slots) {
        // A slot goes back to null when its balloon is popped or lands, so the non-null pointers
        // are the balloons still up. The waiting first balloon counts too.
        int n = 0;
        for (const eng::Sprite* s : slots) n += s ? 1 : 0;
        return n;
    }
    // The cannon phase, with its first ship move not yet made.
    void startCannonPhase() {
        popTutorial();
        // Writing the count saves ten real pops. The change is picked up on the next frame, hence
        // the single step before the check; with 9 the phase would stay off.
        view->poppedCount = 10;
        driver().step(1);
        ASSERT_TRUE(view->isCannonPhase);
    }
    // Holds the ship at x, out of its moves.
    void holdShipAt(float x) {
        // Stopping the running actions is not enough: with the timer left in place the next
        // three-second move would carry the ship away. The rotation is cleared because a move cut
        // short may leave the ship turned, and y is kept so that x alone differs between cases.
        view->unschedule("PirateBoatMove");
        view->pirateShip->stopAllActions();
        view->pirateShip->setRotation(0);
        view->pirateShip->setPosition({x, view->pirateShip->position().y});
    }
    // Cannon balls in the air: they fly just below the cannon (z 6).
    int ballsInFlight() {
        int n = 0;
        // Balls are recognised by their z order alone, so another child of the layer given z 6
        // would be counted as a ball.
        for (const auto& child : view->children()) n += child->localZOrder() == 6 ? 1 : 0;
        return n;
    }
    int cannonShots() { return effectsPlayed(driver().audio(), "Cannon_Sound.mp3"); }
    // A balloon of the given kind put in a slot by hand, as if it had just come down there.
    void placeBalloon(bool left, int slot, const char* name) {
        // The name matters: ResetValue and ResetValue2 treat a balloon called "Crack" as a hard
        // landing, which changes the deck picture instead of darkening a crack.
        eng::Sprite* balloon = kit::addSprite(game.services().assets, *view, {.file = "Pirate_Ballon_1.png", .z = 50});
        balloon->setName(name);
        (left ? view->leftBalloons : view->rightBalloons)[static_cast<std::size_t>(slot)] = balloon;
    }

    support::Game game;
    Pirate_Attack_View* view = nullptr;
};

TEST_F(PirateAttackTest, TheFirstBalloonWaitsToBePoppedAndTheLineIsSpokenInAnOpenCloud) {
    EXPECT_FLOAT_EQ(view->cloud.cloud->scaleX(), Scale_XY);
    EXPECT_FLOAT_EQ(view->cloud.cloud->scaleY(), 1.0f);
    EXPECT_FALSE(inputOn());
    game.runToSceneTime(1.05);
    EXPECT_TRUE(inputOn());
    game.runToSceneTime(2.1);
    EXPECT_EQ(effectsPlayed(driver().audio(), "get_rid_of.wav"), 1);
    EXPECT_GT(view->hand->handSprite->opacity(), 0);
    game.runToSceneTime(4.3);
    // The cloud closes by shrinking to zero width, so scaleX tells open from closed while the node
    // itself stays.
    EXPECT_FLOAT_EQ(view->cloud.cloud->scaleX(), 0.0f);

    // Nearly half a minute without a touch must change nothing: one balloon, still in the first
    // right slot and at its waiting place, one cannon sound in all and no landing.
    game.runToSceneTime(30.0);
    EXPECT_EQ(inFlight(view->rightBalloons), 1);
    EXPECT_EQ(inFlight(view->leftBalloons), 0);
    ASSERT_NE(view->rightBalloons[0], nullptr);
    EXPECT_EQ(view->rightBalloons[0]->position(), kTutorialAt);
    EXPECT_EQ(cannonShots(), 1);
    EXPECT_EQ(view->rightLandings, 0);

    tap(kTutorialAt);
    EXPECT_EQ(view->hand->handSprite->opacity(), 0);
    EXPECT_TRUE(view->isAttackStarted);
    // The next balloon goes at once, into the first slot again.
    ASSERT_NE(view->rightBalloons[0], nullptr);
    EXPECT_NE(view->rightBalloons[0]->position(), kTutorialAt);
    // The new balloon took slot 0, so the index has already moved on to 1 for the launch after it.
    EXPECT_EQ(view->rightSlot, 1);
    driver().runFor(0.5);
    EXPECT_EQ(view->poppedCount, 1);
}

TEST_F(PirateAttackTest, OneTouchPopsEveryBalloonUnderItAndAPoppedPlaceGivesNothing) {
    popTutorial();
    ASSERT_TRUE(driver().runUntil([&] { return inFlight(view->leftBalloons) > 0 && inFlight(view->rightBalloons) > 0; }, 10));
    // Catch both in the air over one spot.
    const eng::Vec2 spot{400, 420};
    std::vector<eng::Sprite*> caught;
    for (auto* slots : {&view->leftBalloons, &view->rightBalloons})
        for (eng::Sprite* b : *slots)
            if (b) {
                // Without this the flight action would move the balloon off the spot on the next
                // frame, before the tap is checked.
                b->stopAllActions();
                b->setPosition(spot);
                caught.push_back(b);
            }
    tap(spot);
    EXPECT_EQ(inFlight(view->leftBalloons) + inFlight(view->rightBalloons), 0);
    // The slots are null by now, so the pointers kept in caught are used. The tag picks the splash
    // picture: a balloon tagged 2 must show Pirate_Ballon_Splace_2.png.
    for (const eng::Sprite* b : caught) EXPECT_EQ(b->file(), kit::fileName("Pirate_Ballon_Splace_%d.png", b->tag()));
    EXPECT_EQ(effectsPlayed(driver().audio(), "Balloon_Pop.mp3"), 2);  // the tutorial's and this one
    driver().runFor(0.5);
    // Pops are counted per balloon but heard per touch: one tutorial balloon plus the two caught
    // make 3, against two pop sounds. The second tap then gets 0.6 s, so that a late count would
    // show.
    EXPECT_EQ(view->poppedCount, 3);
    tap(spot);
    driver().runFor(0.6);
    EXPECT_EQ(view->poppedCount, 3);
}

TEST_F(PirateAttackTest, AFingertipOnABalloonJustLaunchedPopsIt) {
    popTutorial();
    ASSERT_TRUE(driver().runUntil([&] { return inFlight(view->leftBalloons) > 0; }, 10));
    eng::Sprite* balloon = nullptr;
    for (eng::Sprite* b : view->leftBalloons)
        if (b) balloon = b;
    balloon->stopAllActions();
    // The picture is under 30 wide here, so it reaches less than 15 from its middle, and both taps
    // fall outside it. The touch area is larger: 33 to the right misses, while 27 left and 27 up
    // hits. That corner is about 38 away, farther than the miss, so the area behaves as a box and
    // not as a circle.
    ASSERT_LT(balloon->boundingBox().size.width, 30);
    const eng::Vec2 at = balloon->position();
    tap(at + eng::Vec2(33, 0));
    EXPECT_EQ(inFlight(view->leftBalloons), 1);
    tap(at + eng::Vec2(-27, 27));
    EXPECT_EQ(inFlight(view->leftBalloons), 0);
}

TEST_F(PirateAttackTest, LandingsCrackTheDeckAndHardOnesDamageIt) {
    struct Landing {
        bool left;
        const char* name;
        std::uint8_t leftCrack, rightCrack;
        const char* deck;
    };
    // Rows run in order on one scene, and the state carries over. A soft landing adds 127 to its
    // own side's crack and stops at 254, since a third step would not fit in eight bits. The
    // "Crack" rows leave both opacities alone: the right one stays at 127 while the deck goes to
    // Pirate_bg_2.png.
    const Landing landings[] = {
        {true, "", 127, 0, "Pirate_bg_1.png"},      {true, "", 254, 0, "Pirate_bg_1.png"},
        {true, "", 254, 0, "Pirate_bg_1.png"},      {false, "", 254, 127, "Pirate_bg_1.png"},
        {false, "Crack", 254, 127, "Pirate_bg_2.png"}, {true, "Crack", 254, 127, "Pirate_bg_2.png"},
    };
    int n = 0;
    for (const Landing& l : landings) {
        SCOPED_TRACE(n);
        placeBalloon(l.left, 7, l.name);
        // ResetValue lands a left slot and ResetValue2 a right one. Both take the slot number and
        // must leave that slot null.
        if (l.left) {
            view->ResetValue(7);
        } else {
            view->ResetValue2(7);
        }
        EXPECT_EQ(view->leftCrack->opacity(), l.leftCrack);
        EXPECT_EQ(view->rightCrack->opacity(), l.rightCrack);
        EXPECT_EQ(view->deck->file(), l.deck);
        EXPECT_EQ((l.left ? view->leftBalloons : view->rightBalloons)[7], nullptr);
        ++n;
    }
    // Rows 1, 2, 3 and 6 are left and rows 4 and 5 right, so hard landings are counted as well as
    // soft ones.
    EXPECT_EQ(view->leftLandings, 4);
    EXPECT_EQ(view->rightLandings, 2);
    // An empty slot (a balloon popped just before) lands nothing.
    view->ResetValue(7);
    EXPECT_EQ(view->leftLandings, 4);
}

TEST_F(PirateAttackTest, ASideThatNeverLetsABalloonLandKeepsTheBoatAfloat) {
    popTutorial();
    // Pop every right balloon as soon as it is big enough to aim at; the left ones all land.
    while (view->leftLandings < 8 && game.sceneTime() < 60) {
        for (eng::Sprite* b : view->rightBalloons)
            if (b && b->scaleX() > 0.3f) {
                tap(support::worldCentre(*b));
                break;
            }
        driver().step(1);
    }
    // Eight on the left is well past the limit of four, so it is the missing right landings that
    // keep the boat up. If the loop ended on its 60 s limit instead, this line fails.
    EXPECT_GE(view->leftLandings, 8);
    EXPECT_EQ(view->rightLandings, 0);
    driver().runFor(0.2);
    EXPECT_FALSE(view->isSinking);
}

TEST_F(PirateAttackTest, MoreThanFourLandingsOnEachSideSinkTheBoatAndTheRescueCountsTheMission) {
    popTutorial();
    ASSERT_TRUE(driver().runUntil([&] { return view->isSinking; }, 90));
    EXPECT_GT(view->leftLandings, 4);
    EXPECT_GT(view->rightLandings, 4);
    // Sinking has to start with the landing that completes the condition, so at least one side
    // stands at exactly 5. Landings of 7 and 5 are fine; 6 and 6 would mean it was noticed late.
    EXPECT_TRUE(view->leftLandings == 5 || view->rightLandings == 5);
    EXPECT_FALSE(view->isScheduled("Ballon_Attack_Left"));
    EXPECT_FALSE(view->isScheduled("Ballon_Attack_Right"));
    const double sankAt = game.sceneTime();
    driver().runFor(2.6);
    EXPECT_EQ(view->deck->file(), "Pirate_bg_6.png");
    // This brings the time to 8.2 s after the sinking. The rescue boat has arrived, and the
    // pirate's right edge is past the left edge of the screen.
    driver().runFor(2.5 + 3.1);
    EXPECT_EQ(view->rescueBoat.boat->position(), eng::Vec2(673, 474));
    EXPECT_LT(view->pirateShip->boundingBox().maxX(), 0);
    game.runToSceneTime(sankAt + 14.9);
    EXPECT_EQ(view->deck->file(), "Pirate_bg_1.png");
    EXPECT_EQ(view->cannon->position(), kCannonAt);
    EXPECT_EQ(driver().runningSceneName(), "Pirate_Attack_View");
    // The scene may change between 14.9 and about 15.2 s after the sinking. The mission is counted
    // even though the boat went down.
    EXPECT_TRUE(game.runToScene("Level_Screen", 0.3));
    EXPECT_EQ(HowMuchLvlComplted, 1);
    EXPECT_EQ(effectsPlayed(driver().audio(), "get_rid_of.wav"), 2);
}

TEST_F(PirateAttackTest, TheCannonIsInertUntilTheTenthPopAndThenFiresOnceEveryTwoSeconds) {
    popTutorial();
    tap(kCannonAt);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(ballsInFlight(), 0);

    view->poppedCount = 9;
    driver().step(1);
    EXPECT_FALSE(view->isCannonPhase);
    view->poppedCount = 10;
    driver().step(1);
    EXPECT_TRUE(view->isCannonPhase);
    EXPECT_FALSE(view->isScheduled("Ballon_Attack_Left"));
    EXPECT_FALSE(view->isScheduled("Ballon_Attack_Right"));

    tap(kCannonAt);
    // Input is switched off for the whole game while the ball flies, and this sets the firing
    // rate: still off after 1.9 s, on again by 2.05 s.
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(ballsInFlight(), 1);
    driver().runFor(1.9);
    EXPECT_FALSE(inputOn());
    driver().runFor(0.15);
    EXPECT_TRUE(inputOn());
    tap(kCannonAt);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(ballsInFlight(), 1);  // the first came down as input came back
}

TEST_F(PirateAttackTest, ABalloonInFlightAtTheCannonPhaseStillLands) {
    popTutorial();
    ASSERT_TRUE(driver().runUntil([&] { return inFlight(view->leftBalloons) > 0; }, 10));
    view->poppedCount = 10;
    driver().runFor(2.1);
    EXPECT_TRUE(view->isCannonPhase);
    EXPECT_EQ(view->leftLandings, 1);
    EXPECT_EQ(inFlight(view->leftBalloons) + inFlight(view->rightBalloons), 0);
    // Ten more seconds without a balloon show that launching has stopped for good, not just
    // paused.
    driver().runFor(10);
    EXPECT_EQ(inFlight(view->leftBalloons) + inFlight(view->rightBalloons), 0);
}

TEST_F(PirateAttackTest, TheShipMovesEveryThreeSecondsAndTheMarkShowsOnlyInTheMiddle) {
    startCannonPhase();
    const double phaseAt = game.sceneTime();
    int middles = 0;
    for (int move = 1; move <= 12; ++move) {
        SCOPED_TRACE(move);
        game.runToSceneTime(phaseAt + 3.0 * move + 0.05);
        const float before = view->pirateShip->position().x;
        EXPECT_FALSE(view->targetMark->isVisible());
        // Each move waits a second, then sails to the middle in one or to a side in two.
        game.runToSceneTime(phaseAt + 3.0 * move + 0.95);
        EXPECT_FLOAT_EQ(view->pirateShip->position().x, before);
        // A trip to the middle ends 2 s after the move began and a trip to a side ends after 3 s.
        // At 2.5 s the ship is therefore either resting at exactly 513 or still under way.
        game.runToSceneTime(phaseAt + 3.0 * move + 2.5);
        const bool middle = view->pirateShip->position().x == 513;
        EXPECT_EQ(view->targetMark->isVisible(), middle);
        middles += middle ? 1 : 0;
    }
    EXPECT_GT(middles, 0);
    EXPECT_LT(middles, 12);
}

TEST_F(PirateAttackTest, AShotFiredWhileTheMarkShowsHitsWhereverTheShipHasGotToAndSideShotsMiss) {
    startCannonPhase();
    // A ball fired while the mark shows comes down while the ship is at most halfway from the
    // middle to either side.
    const std::pair<float, bool> cases[] = {{513, true}, {616.5f, true}, {366.5f, true}, {720, false}, {220, false}};
    // The hits are never reset between cases, so the expected totals are 1, 2, 3, 3, 3. The
    // halfway points come from the three stops: (513 + 720) / 2 = 616.5 and (220 + 513) / 2 =
    // 366.5.
    int hits = 0;
    for (const auto& [x, hit] : cases) {
        SCOPED_TRACE(x);
        holdShipAt(x);
        game.runToSceneTime(game.sceneTime() + 0.1);
        ASSERT_TRUE(inputOn());
        tap(kCannonAt);
        driver().runFor(2.1);
        hits += hit ? 1 : 0;
        EXPECT_EQ(view->shipHits, hits);
    }
}

TEST_F(PirateAttackTest, ASunkBoatFightsNoMore) {
    startCannonPhase();
    holdShipAt(513);
    tap(kCannonAt);
    // holdShipAt took this timer away. It is put back so that the test can see CrackBoat remove
    // it.
    view->schedule("PirateBoatMove", 3.0f, [this](float) { view->PirateBoatMove(); });
    driver().runFor(0.5);
    view->leftLandings = 5;
    view->rightLandings = 5;
    view->CrackBoat();
    ASSERT_TRUE(view->isSinking);
    const eng::Vec2 ship = view->pirateShip->position();
    EXPECT_FALSE(view->isScheduled("PirateBoatMove"));
    EXPECT_FALSE(view->targetMark->isVisible());
    driver().runFor(2.0);
    // The ball in the air when the boat went down changes nothing, and the cannon is quiet.
    EXPECT_EQ(view->shipHits, 0);
    tap(kCannonAt);
    EXPECT_EQ(ballsInFlight(), 0);
    // About 4.9 s have now passed since the timer was set. A move from a surviving timer would
    // start at 3 s, wait one second and be under way by 4 s, so an unchanged position proves it is
    // gone.
    driver().runFor(2.4);
    EXPECT_EQ(view->pirateShip->position(), ship);
    // The rescue sends the pirate away for good.
    driver().runFor(9.0);
    EXPECT_LT(view->pirateShip->boundingBox().maxX(), 0);
    EXPECT_TRUE(game.runToScene("Level_Screen", 2.0));
    EXPECT_EQ(HowMuchLvlComplted, 1);
}

TEST_F(PirateAttackTest, TheSeventhHitWinsWithTheStickerOnTheSecondAndFourthEncounterOnly) {
    struct Case {
        int opened;
        bool sticker;
        double leavesAt;
    };
    // Every case opens a fresh scene, so view is fetched again and the mission count goes back to
    // 0. Stickers and sounds run on through the cases and are compared with the values taken at
    // the start of the case.
    for (const Case c : {Case{2, true, 12.0}, Case{4, true, 12.0}, Case{3, false, 10.0}}) {
        SCOPED_TRACE(c.opened);
        HowMuchLvlComplted = 0;
        HowmuchLvlOpen = c.opened;
        ASSERT_TRUE(game.open("Pirate_Attack_View"));
        view = runningLayer<Pirate_Attack_View>(game);
        const int stickers = HowMuchStikerUnlock;
        const int gone = effectsPlayed(driver().audio(), "pirate_gone.wav");
        startCannonPhase();
        holdShipAt(513);
        // Six hits are written in, and one real shot at the held ship supplies the seventh.
        view->shipHits = 6;
        tap(kCannonAt);
        driver().runFor(2.0);
        ASSERT_EQ(view->shipHits, 7);
        const double wonAt = game.sceneTime();
        EXPECT_FALSE(view->isCannonPhase);
        EXPECT_FALSE(view->targetMark->isVisible());
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(view->cloud.label->string(), "Yes. The pirate \nis gone now.");
        EXPECT_EQ(view->stickerReward().giftBox != nullptr, c.sticker);
        driver().runFor(4.1);
        EXPECT_FALSE(inputOn());
        EXPECT_LT(view->pirateShip->boundingBox().maxX(), 0);
        EXPECT_FLOAT_EQ(view->cloud.cloud->scaleX(), 1.0f);
        EXPECT_EQ(effectsPlayed(driver().audio(), "pirate_gone.wav") - gone, c.sticker ? 0 : 1);
        // The wait after the win depends on the sticker: 12 s with one, 10 s without. Checking 0.1
        // s before and allowing 0.3 s after pins the moment down.
        game.runToSceneTime(wonAt + c.leavesAt - 0.1);
        EXPECT_EQ(driver().runningSceneName(), "Pirate_Attack_View");
        EXPECT_EQ(HowMuchStikerUnlock - stickers, c.sticker ? 1 : 0);
        EXPECT_TRUE(game.runToScene("Level_Screen", 0.3));
        EXPECT_EQ(HowMuchLvlComplted, 1);
    }
}

// The bot's player, with no help: every balloon popped, every shot fired on the mark a hit.
TEST_F(PirateAttackTest, TheBotPopsEveryBalloonAndSinksThePirateWithSevenShots) {
    // The fixed seed makes the player's choices the same on each run.
    eng::Random choices(1);
    auto player = tools::piratePlayer()(choices);
    int shots = 0, landings = 0;
    while (driver().runningSceneName() == "Pirate_Attack_View" && game.sceneTime() < 120) {
        // Read before each move, because the layer must not be touched once the scene has changed;
        // the checks at the end use this copy.
        landings = view->leftLandings + view->rightLandings;
        if (!inputOn()) {
            driver().step(1);
            continue;
        }
        const tools::Move move = player->next({*driver().runningScene(), game.services().renderer});
        if (move.kind == tools::Move::Kind::Tap) {
            shots += view->cannon->boundingBox().containsPoint(move.at) ? 1 : 0;
            tap(move.at);
        } else {
            ASSERT_EQ(move.kind, tools::Move::Kind::Wait);
            driver().runFor(move.seconds);
        }
    }
    EXPECT_EQ(driver().runningSceneName(), "Level_Screen");
    EXPECT_EQ(HowMuchLvlComplted, 1);
    EXPECT_EQ(landings, 0);
    // A tap inside the cannon's box counts as a shot. Seven hits are needed to win, so exactly
    // seven shots means that none missed.
    EXPECT_EQ(shots, 7);
}

}  // namespace

namespace {

TEST_F(PirateAttackTest, AfterTheFirstShotAChildWhoLetsAMarkGoByIsShownTheCannonAtTheNext) {
    startCannonPhase();
    // The first shot has the cannon's own hint, whatever the mark does.
    game.driver().runFor(8.0);
    EXPECT_FALSE(view->idleHint->isShowing());
    tap(kCannonAt);
    // The ball flies dark, with a trail of fading copies behind it.
    driver().runFor(0.5);
    int trail = 0;
    for (const auto& child : view->children()) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
        if (sprite && child->localZOrder() == 5 && sprite->isVisible()) ++trail;
    }
    EXPECT_EQ(trail, 3);
    driver().runFor(1.6);
    ASSERT_TRUE(inputOn());

    // A whole mark goes by unanswered: no hint during it, the hand at the next.
    const auto markShows = [&] { return view->targetMark->isVisible(); };
    ASSERT_TRUE(driver().runUntil(markShows, 12.0));
    EXPECT_FALSE(view->idleHint->isShowing());
    ASSERT_TRUE(driver().runUntil([&] { return !markShows(); }, 4.0));
    ASSERT_TRUE(driver().runUntil(markShows, 12.0));
    driver().step(1);
    ASSERT_TRUE(view->idleHint->isShowing());
    EXPECT_TRUE(view->cannon->boundingBox().containsPoint(view->idleHint->shown()->at));
    ASSERT_TRUE(driver().runUntil([&] { return !markShows(); }, 4.0));
    EXPECT_FALSE(view->idleHint->isShowing());

    // The shot it shows goes off as any does, and the count of missed marks starts again.
    ASSERT_TRUE(driver().runUntil([&] { return view->idleHint->isShowing(); }, 12.0));
    const int shots = cannonShots();
    tap(view->idleHint->shown()->at);
    EXPECT_FALSE(view->idleHint->isShowing());
    EXPECT_EQ(cannonShots(), shots + 1);
    driver().runFor(2.1);
    ASSERT_TRUE(driver().runUntil(markShows, 12.0));
    driver().step(1);
    EXPECT_FALSE(view->idleHint->isShowing());
}

}  // namespace
