#include "scenes/missions/drowing_people_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/scene/draw_node.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/scenes/trip/trip_test_support.hpp"

namespace {

using trip_test::effectsPlayed;
using trip_test::runningLayer;

// Where the ring rests, and also where a swimmer's picture ends after being pulled in.
constexpr eng::Vec2 kRingOnDeck{510, 593};
// From a tap to the person standing on deck, with input back on.
constexpr double kOneRescue = 3.1;

class DrowningRescueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launch());
        WhichBoatSelected = 2;
        WhichPackate = 3;
        // The first encounter gives no sticker, so a test that leaves this alone sees the shorter
        // exit.
        HowmuchLvlOpen = 1;
    }
    // Uses EXPECT because ASSERT needs a function returning void, and this one returns the view.
    Drowing_People_View& open() {
        EXPECT_TRUE(game.open("Drowing_People_View"));
        Drowing_People_View* view = runningLayer<Drowing_People_View>(game);
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // People are numbered from 1 to 3 here, while the array starts at 0.
    Drowing_People_View::Person& person(Drowing_People_View& view, int k) {
        return view.people[static_cast<std::size_t>(k - 1)];
    }
    // Aims at the picture's present place, which after a rescue is on the boat and hidden.
    void tapPerson(Drowing_People_View& view, int k) { game.tapCentre(*person(view, k).swimming); }
    // Taps person k and runs until they stand on deck.
    void rescue(Drowing_People_View& view, int k) {
        // Input must be on when this is called, or the tap is lost and the wait passes without a
        // rescue.
        tapPerson(view, k);
        game.driver().runFor(kOneRescue + 0.05);
    }
    // Rescues all three in the given order; the third shows on deck at the scene time returned.
    double rescueAll(Drowing_People_View& view, std::array<int, 3> order) {
        // Gets past the first second, in which taps are ignored, so the view must be freshly
        // opened.
        game.runToSceneTime(1.1);
        for (int k : order) rescue(view, k);
        return game.sceneTime();
    }
    // Game times at which `file` started, from game time `from` on.
    std::vector<double> playedSince(const std::string& file, double from) {
        // The log spans all scenes opened so far, so take the start from the director's clock, not
        // from sceneTime(), which counts from the scene's own start.
        std::vector<double> at;
        for (const auto& e : game.driver().audio().events())
            if (e.call == "playEffect" && e.file == file && e.t >= from) at.push_back(e.t);
        return at;
    }
    bool inputOn() { return game.services().director.eventDispatcher().isEnabled(); }

    support::Game game;
};

TEST_F(DrowningRescueTest, NothingIsThrownInTheFirstSecondNorOnTheSeaOrTheBoat) {
    Drowing_People_View& view = open();
    game.runToSceneTime(0.9);
    tapPerson(view, 1);
    EXPECT_EQ(person(view, 1).swimming->tag(), Drowing_People_View::kWaiting);

    game.runToSceneTime(1.1);
    for (eng::Vec2 p : {eng::Vec2{512, 120}, eng::Vec2{492, 628}, eng::Vec2{340, 420}}) game.driver().tap(p);
    // A thrown ring lands after about a second, so by now its splash would have been recorded.
    game.driver().runFor(1.5);
    EXPECT_EQ(view.rescueCount, 0);
    EXPECT_EQ(view.lifeRing->position(), kRingOnDeck);
    EXPECT_GT(view.helpCloud.cloud->scaleX(), 0.0f);
    EXPECT_EQ(effectsPlayed(game.driver().audio(), "boat_water.mp3"), 0);
}

TEST_F(DrowningRescueTest, TheRingFliesOnItsRopeLandsWithASplashAndPullsThePersonAboard) {
    Drowing_People_View& view = open();
    game.runToSceneTime(1.2);
    Drowing_People_View::Person& p2 = person(view, 2);
    // Kept to show at the end that the person really was somewhere other than kRingOnDeck before
    // the pull.
    const eng::Vec2 inWater = p2.swimming->position();
    const double tapped = game.sceneTime();
    tapPerson(view, 2);

    // The tap: the help cloud shuts for good, the hint goes, input is off.
    EXPECT_EQ(p2.swimming->tag(), Drowing_People_View::kRingThrown);
    // The count goes up at the throw, not when the person reaches the deck.
    EXPECT_EQ(view.rescueCount, 1);
    EXPECT_EQ(view.helpCloud.cloud->scaleX(), 0.0f);
    EXPECT_FALSE(view.hintHand->isVisible());
    EXPECT_FALSE(inputOn());

    // In flight, the rope runs from the boat to the ring.
    game.runToSceneTime(tapped + 0.5);
    // The rope is a single line, and the assertion guards the indexing that follows.
    ASSERT_EQ(view.rope->segments().size(), 1u);
    EXPECT_EQ(view.rope->segments()[0].from, (eng::Vec2{520, 604}));
    // (redrawn before the actions move the ring on: it trails by one frame's flight)
    const eng::Vec2 gap = view.rope->segments()[0].to - view.lifeRing->position();
    // Compares squared lengths, so the end of the rope may be up to 12 units from the ring.
    EXPECT_LT(gap.x * gap.x + gap.y * gap.y, 12.0f * 12.0f);
    EXPECT_NE(view.lifeRing->position(), kRingOnDeck);
    EXPECT_FALSE(p2.ringFront->isVisible());

    // Landed: the splash, the ring round the person, Wendo glad.
    game.runToSceneTime(tapped + 1.05);
    EXPECT_EQ(effectsPlayed(game.driver().audio(), "boat_water.mp3"), 1);
    // The ring in flight is swapped for the person's own two halves, one drawn behind them and one
    // in front, so that they seem to float inside it.
    EXPECT_FALSE(view.lifeRing->isVisible());
    EXPECT_TRUE(p2.ringBehind->isVisible());
    EXPECT_TRUE(p2.ringFront->isVisible());
    EXPECT_EQ(view.wendoFace->file(), "Drowing_Cher_happy.png");

    // Pulled in: the person leaves the water and stands on deck, the ring lies there again.
    game.runToSceneTime(tapped + 3.05);
    EXPECT_FALSE(p2.swimming->isVisible());
    EXPECT_EQ(p2.swimming->position(), kRingOnDeck);
    // At 3.05 s neither picture shows: the swimmer is gone and the one on deck is not yet there.
    // The next look, at 3.15 s, falls after the change at kOneRescue.
    EXPECT_FALSE(p2.onDeck->isVisible());
    EXPECT_FALSE(inputOn());
    game.runToSceneTime(tapped + 3.15);
    EXPECT_TRUE(p2.onDeck->isVisible());
    EXPECT_TRUE(view.lifeRing->isVisible());
    EXPECT_EQ(view.lifeRing->position(), kRingOnDeck);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(view.wendoFace->file(), "Drowing_Cher_SAD.png");
    EXPECT_NE(inWater, kRingOnDeck);
}

TEST_F(DrowningRescueTest, APersonThrownToTakesNoSecondRing) {
    Drowing_People_View& view = open();
    game.runToSceneTime(1.1);
    // Must be read before the rescue, which moves the swimmer's picture to the boat.
    const eng::Vec2 inWater = person(view, 1).swimming->position();
    rescue(view, 1);
    // Where they swam, and their hidden picture on the boat: neither throws again.
    game.driver().tap(inWater);
    tapPerson(view, 1);
    game.driver().runFor(1.5);
    EXPECT_EQ(view.rescueCount, 1);
    EXPECT_EQ(effectsPlayed(game.driver().audio(), "boat_water.mp3"), 1);
    EXPECT_TRUE(view.lifeRing->isVisible());
    EXPECT_EQ(view.lifeRing->position(), kRingOnDeck);
    EXPECT_TRUE(inputOn());
}

TEST_F(DrowningRescueTest, ThePeopleCanBeRescuedInAnyOrderEachToTheirOwnPlaceOnDeck) {
    const std::array<std::array<int, 3>, 3> orders{{{1, 2, 3}, {3, 2, 1}, {2, 3, 1}}};
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        Drowing_People_View& view = open();
        game.runToSceneTime(1.1);
        std::vector<int> aboard;
        for (int k : order) {
            rescue(view, k);
            aboard.push_back(k);
            // Looks at all three after every rescue, so a rescue that changes the wrong person is
            // caught at once.
            for (int j = 1; j <= 3; ++j) {
                const bool shouldBe = std::find(aboard.begin(), aboard.end(), j) != aboard.end();
                EXPECT_EQ(person(view, j).onDeck->isVisible(), shouldBe) << "person " << j;
                EXPECT_EQ(person(view, j).swimming->isVisible(), !shouldBe) << "person " << j;
            }
        }
        EXPECT_EQ(view.rescueCount, 3);
        // After the third rescue input stays off, unlike after the first two.
        EXPECT_FALSE(inputOn());
        const eng::Vec2 places[] = {person(view, 1).onDeck->position(), person(view, 2).onDeck->position(),
                                    person(view, 3).onDeck->position()};
        // The places belong to the person, not to the order of arrival: the order 3, 2, 1 must
        // give the same points as 1, 2, 3.
        EXPECT_EQ(places[0], (eng::Vec2{246, 239}));
        EXPECT_EQ(places[1], (eng::Vec2{184, 241}));
        EXPECT_EQ(places[2], (eng::Vec2{130, 235}));
    }
}

TEST_F(DrowningRescueTest, WithTwoAboardOnlyTheShorterHelpCallGoesOnAndTheLastRescueSilencesIt) {
    Drowing_People_View& view = open();
    game.runToSceneTime(1.1);
    const double start = game.driver().director().time();
    // Before: both calls, help every 2 to 4 s, please help every 3 to 5 s.
    game.driver().runFor(10.0);
    const auto help = playedSince("help.wav", start);
    const auto please = playedSince("please_help.wav", start);
    // Stops the test here if there are too few calls to measure a gap between.
    ASSERT_GE(help.size(), 2u);
    ASSERT_GE(please.size(), 2u);
    // The 0.02 s of slack is a little more than one frame, as calls can only start on a frame.
    EXPECT_GE(help[1] - help[0], 2.0 - 0.02);
    EXPECT_LE(help[1] - help[0], 4.0 + 0.02);
    EXPECT_GE(please[1] - please[0], 3.0 - 0.02);

    rescue(view, 2);
    rescue(view, 3);
    const double twoAboard = game.driver().director().time();
    game.driver().runFor(8.0);
    const auto lastCalls = playedSince("help.wav", twoAboard);
    EXPECT_TRUE(playedSince("please_help.wav", twoAboard).empty());
    // With gaps of 2 s at most, the 8 s hold four calls even at the slowest: at 2, 4, 6 and 8.
    ASSERT_GE(lastCalls.size(), 4u);
    EXPECT_LE(lastCalls[0] - twoAboard, 2.0 + 0.02);
    for (std::size_t i = 1; i < lastCalls.size(); ++i) EXPECT_LE(lastCalls[i] - lastCalls[i - 1], 2.0 + 0.02);

    rescue(view, 1);
    const double allAboard = game.driver().director().time();
    // Twice the longest gap, so a call still running would have been heard.
    game.driver().runFor(4.0);
    EXPECT_TRUE(playedSince("help.wav", allAboard).empty());
}

TEST_F(DrowningRescueTest, TheSecondAndFourthEncounterGiveASticker) {
    struct Case {
        int opened;
        bool reward;
        double leavesAt;  // after the third person shows on deck
    };
    for (const Case c : {Case{2, true, 10.0}, Case{4, true, 10.0}, Case{1, false, 7.0}, Case{3, false, 7.0}}) {
        SCOPED_TRACE(c.opened);
        HowmuchLvlOpen = c.opened;
        // With two wins before, this is the third, so the mid-trip screen of the second win cannot
        // take the place of Level_Screen.
        HowMuchLvlComplted = 2;
        HowMuchStikerUnlock = 8;
        Drowing_People_View& view = open();
        const double won = rescueAll(view, {1, 2, 3}) - 0.05;  // rescue() runs on past the moment
        // The audio log carries on from case to case, so only the difference counts.
        const int cheersBefore = effectsPlayed(game.driver().audio(), "cheer.mp3");
        // These two looks close in on the cheer, due 4.5 s after the third person shows.
        game.runToSceneTime(won + 4.45);
        EXPECT_EQ(effectsPlayed(game.driver().audio(), "cheer.mp3"), cheersBefore);
        game.runToSceneTime(won + 4.6);
        EXPECT_EQ(effectsPlayed(game.driver().audio(), "cheer.mp3"), cheersBefore + 1);

        game.runToSceneTime(won + 5.1);
        const kit::StickerReward& reward = view.stickerReward();
        // Without a reward the box is null, so that must be tested before its scale is read.
        EXPECT_EQ(reward.giftBox != nullptr && reward.giftBox->scaleX() > 0.0f, c.reward);
        EXPECT_EQ(HowMuchStikerUnlock, c.reward ? 9 : 8);
        if (c.reward) {
            // Cuts off the prefix and lets stoi stop at the dot: Big_Sticker_11.png gives 11.
            const int sticker = std::stoi(reward.bigSticker->file().substr(std::string("Big_Sticker_").size()));
            EXPECT_GE(sticker, 8);
            EXPECT_LE(sticker, 14);
        }

        game.runToSceneTime(won + c.leavesAt - 0.1);
        EXPECT_EQ(game.driver().runningSceneName(), "Drowing_People_View");
        // The win is counted on leaving, not when the last person is saved.
        EXPECT_EQ(HowMuchLvlComplted, 2);
        game.driver().runFor(0.2);
        EXPECT_EQ(game.driver().runningSceneName(), "Level_Screen");
        EXPECT_EQ(HowMuchLvlComplted, 3);
    }
}

TEST_F(DrowningRescueTest, TheWonMissionLeavesByTheExitRule) {
    struct Case {
        int completed;
        bool midTripShown;
        const char* next;
        bool fades;
    };
    // The second won mission of a trip opens the mid-trip screen at once; otherwise the sea map
    // comes up through a 1 s fade.
    for (const Case c : {Case{1, false, "Level_Complate_2", false}, Case{0, false, "Level_Screen", true},
                         Case{1, true, "Level_Screen", true}}) {
        SCOPED_TRACE(c.next);
        HowMuchLvlComplted = c.completed;
        isCompleted = c.midTripShown;
        Drowing_People_View& view = open();
        const double won = rescueAll(view, {3, 1, 2}) - 0.05;
        game.runToSceneTime(won + 7.0 - 0.05);
        // Six frames are 0.1 s, so the look moves from 0.05 s before the exit to 0.05 s after it.
        game.driver().step(6);
        EXPECT_EQ(game.driver().runningSceneName(), c.next);
        EXPECT_EQ(HowMuchLvlComplted, c.completed + 1);
        // The flag ends up set if it was set before or if this win has just opened the mid-trip
        // screen, which is the one row that does not fade.
        EXPECT_EQ(isCompleted, c.midTripShown || !c.fades);
        EXPECT_EQ(game.driver().director().isInTransition(), c.fades);
        // Slightly longer than the fade, which must be over by then.
        game.driver().runFor(1.05);
        EXPECT_FALSE(game.driver().director().isInTransition());
    }
}

}  // namespace

namespace {

TEST_F(DrowningRescueTest, APulledPersonGoesUnderWithTheRingsRidingOnAndTheStowedRingHidesNoFaceOnDeck) {
    Drowing_People_View& view = open();
    game.runToSceneTime(1.2);
    Drowing_People_View::Person& p1 = person(view, 1);
    tapPerson(view, 1);
    // The pull starts as the ring lands, a second after the tap.
    game.driver().runFor(1.0 + 0.35);
    EXPECT_EQ(p1.swimming->opacity(), 0);
    EXPECT_TRUE(p1.swimming->isVisible());
    EXPECT_EQ(p1.ringFront->opacity(), 255);
    EXPECT_EQ(p1.ringBehind->opacity(), 255);

    // Aboard, the ring rests behind the hull and every face on deck is in front of it.
    game.driver().runFor(kOneRescue - 1.35 + 0.05);
    ASSERT_TRUE(p1.onDeck->isVisible());
    const eng::Sprite& hull = *view.boat().hull;
    EXPECT_EQ(view.lifeRing->globalZOrder(), 0.0f);
    EXPECT_LT(view.lifeRing->localZOrder(), hull.localZOrder());
    EXPECT_EQ(view.lifeRing->parent(), hull.parent());
    // Thrown again, it flies over everything.
    tapPerson(view, 2);
    EXPECT_GT(view.lifeRing->globalZOrder(), 0.0f);
}

}  // namespace
