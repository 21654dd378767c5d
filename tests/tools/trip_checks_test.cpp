/*
 * Plays made-up runs of the game through tools::TripChecks and looks at what the checks report.
 * Each step of a run first changes the game's globals, then shows a bare scene with the right
 * class name. twoTrips() builds a run that keeps the rules; CheckedRun launches a game, plays the
 * steps and returns the first complaint. One test expects that run to pass with the right trip
 * records, the other spoils it in one way at a time and expects the matching message. The steps
 * use global counters and g_store, so a CheckedRun must exist before they are played.
 */
#include "tools/trip_checks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_state.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/progress_bar.hpp"
#include "engine/scene/scene.hpp"
#include "kit/sticker_reward.hpp"
#include "tests/support/game_harness.hpp"
#include "tools/trip_plans.hpp"

namespace {

// One scene of a made-up run and what the game did to its globals on the way to it.
struct Step {
    std::string scene;
    std::function<void()> game = [] {};
    float bar = -1.0f;  // the sea map's progress bar, when not the one its missions won give
};
using Steps = std::vector<Step>;

// Plans are numbered from 1, while the rows of kTripPlans start at 0. The stops go in from slot 1
// and slot 0 stays 0, so WhichLevelScreenOpen[2] is the second stop.
void drawPlan(int plan) {
    std::fill(std::begin(WhichLevelScreenOpen), std::end(WhichLevelScreenOpen), 0);
    std::copy(std::begin(tools::kTripPlans[plan - 1]), std::end(tools::kTripPlans[plan - 1]), WhichLevelScreenOpen + 1);
}

// The game: what the sea map does on opening a stop, a mission's exit, and the sticker reward.
void opens() { ++HowmuchLvlOpen; }
void wins() { ++HowMuchLvlComplted; }
// The store of the run being played. CheckedRun sets it, since the step functions take no
// arguments.
eng::SettingsStore* g_store = nullptr;
void winsWithSticker() {
    wins();
    // The steps never reset HowmuchLvlOpen between trips. On the first trip the drowning people
    // open as 2 and give the sticker; the food pickup takes 4 but wins nothing, and the delivery
    // is 5, so no second sticker comes.
    if (HowmuchLvlOpen == 2 || HowmuchLvlOpen == 4) kit::raiseStickerCount(*g_store);
}

// A trip on plan 5 (sea cleaning, drowning people, fishing, food pickup, food delivery) with the
// fruit, as the game plays it: the missions opened as the second and fourth encounter since
// launch give a sticker (here the drowning people on the first trip).
Steps trip(bool midTrip) {
    // An effect belongs to the step it leads to: `wins` sits on the sea map that follows the
    // mission, because play() runs it just before showing that scene.
    Steps steps = {
        {"Boat_Selection_View", [] { drawPlan(5); HowMuchLvlComplted = 0; }},
        {"Package_Taking_View", [] { WhichPackate = 2; }},
        {"Level_Screen"},
        {"Bed_Sea_Cleaning_Near_view", opens},
        {"Bed_Sea_Cleaning_View"},
        {"Bed_Sea_Cleaning_Near_view"},
        {"Level_Screen", wins},
        {"Drowing_People_View", opens},
        {midTrip ? "Level_Complate_2" : "Level_Screen", winsWithSticker},
    };
    if (midTrip) steps.push_back({"Level_Screen"});
    const Steps rest = {
        {"Fishing_Near_View", opens},
        {"Fishing_View"},
        {"Fishing_Near_View"},
        {"Level_Screen", winsWithSticker},
        {"Take_Food_View", opens},
        {"Level_Screen"},
        {"Food_Delivered_View", opens},
        {"Level_Screen", winsWithSticker},
        {"Fruit_Delivery_View"},
        {"LevelComplete", [] { ++HowMuchtimeTravale; }},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

// Launch, a trip begun at the main menu, and one begun with the new-trip button.
Steps twoTrips() {
    Steps steps = {{"Splace_Screen"}, {"MainScreen"}};
    const Steps first = trip(true), second = trip(false);
    steps.insert(steps.end(), first.begin(), first.end());
    steps.insert(steps.end(), second.begin(), second.end());
    return steps;
}

// The `n`th step (from 1) showing `scene`.
Step& nth(Steps& steps, const std::string& scene, int n = 1) {
    // `n` drops only on a matching scene, as && skips the second test otherwise. The reference
    // holds only until steps are added or erased.
    for (Step& s : steps)
        if (s.scene == scene && --n == 0) return s;
    throw std::logic_error("no such step: " + scene);
}

float progressFor(int won) {
    constexpr float kProgress[] = {0, 27, 55, 80, 100};
    // Four missions fill the bar; a count outside 0 to 4 gives 0 rather than a read past the
    // table.
    return won >= 0 && won <= 4 ? kProgress[won] : 0.0f;
}

// Plays the steps through the checks, with a sea map that has the progress bar and trip counter
// of the real one; the first broken rule.
struct CheckedRun {
    // Declared before `checks`, which is built from this game's store; members are made in the
    // order of their declaration.
    support::Game game;
    tools::TripChecks checks{game.services().store};

    CheckedRun() {
        g_store = &game.services().store;
        EXPECT_TRUE(game.launch());
    }

    std::optional<std::string> play(const Steps& steps) {
        double now = 0.0;
        for (const Step& step : steps) {
            step.game();
            auto scene = std::make_unique<eng::Scene>();
            scene->setClassName(step.scene);
            if (step.scene == "Level_Screen") {
                auto bar = eng::ProgressBar::create(nullptr);
                // A step's own bar counts from 0 up; the default -1 asks for the value that fits
                // the missions won, such as 55 for 2.
                bar->setPercentage(step.bar >= 0 ? step.bar : progressFor(HowMuchLvlComplted));
                scene->addChild(std::move(bar));
                auto counter = eng::Sprite::create(game.services().assets, "Btn_trips_counter.png");
                counter->addChild(eng::Label::createWithTTF(game.services().assets, std::to_string(HowMuchtimeTravale),
                                                            "cartoonist_kooky.ttf", 37));
                scene->addChild(std::move(counter));
            }
            // Steps are 10 s apart, the first at 10. The scene lives only until the end of this
            // pass, so the checks can read it only during the call. The scene's name goes in front
            // of the complaint to show where the rule broke.
            if (auto broken = checks.sceneChanged(*scene, now += 10.0)) return step.scene + ": " + *broken;
        }
        return std::nullopt;
    }
};

TEST(TripChecks, ATripThatKeepsEveryRulePassesAndIsTold) {
    CheckedRun run;
    ASSERT_EQ(run.play(twoTrips()), std::nullopt);
    const auto& trips = run.checks.trips();
    ASSERT_EQ(trips.size(), 2u);
    for (const tools::TripRecord& t : trips) {
        EXPECT_TRUE(t.finished);
        EXPECT_EQ(t.plan, 5);
        EXPECT_EQ(t.package, 2);
        EXPECT_EQ(t.missionsWon, 4);
        EXPECT_EQ(t.stickers, 8);
    }
    EXPECT_TRUE(trips[0].fromMenu);
    EXPECT_FALSE(trips[1].fromMenu);
    EXPECT_EQ(trips[0].stickersWon, 1);
    EXPECT_EQ(trips[1].stickersWon, 0);
    EXPECT_EQ(trips[0].midTripScreens, 1);
    EXPECT_EQ(trips[1].midTripScreens, 0);
    // The trip without a mid-trip screen has 19 steps, so there are 18 gaps of 10 s from the boat
    // selection to the end: 180 s.
    EXPECT_DOUBLE_EQ(trips[1].seconds, 10.0 * static_cast<double>(trip(false).size() - 1));
}

TEST(TripChecks, CatchEachRuleAWrongGameBreaks) {
    const struct {
        const char* name;
        // Edits a new copy of the good run. The nth() counts refer to that run, whose first trip
        // shows the sea map six times: once before the first stop, once after the mid-trip screen
        // and after the other stops.
        std::function<void(Steps&)> breakIt;
        const char* expected;
    } cases[] = {
        {"a plan of none of the six", [](Steps& s) { nth(s, "Boat_Selection_View").game = [] { drawPlan(5); WhichLevelScreenOpen[2] = 7; }; },
         "none of the six: 1,7,3,8,9,10"},
        {"the plan's stops out of order", [](Steps& s) { nth(s, "Boat_Selection_View").game = [] { drawPlan(2); }; },
         "opened Bed_Sea_Cleaning_Near_view for stop 1 of plan 2, which holds encounter 8 there"},
        {"a mission won not counted", [](Steps& s) { nth(s, "Level_Screen", 2).game = [] {}; },
         "came with 0 missions won and left with 0; a mission won counts one"},
        {"a pickup counted", [](Steps& s) { nth(s, "Level_Screen", 5).game = wins; }, "a pickup counts none"},
        {"no mid-trip screen after the second mission won",
         [](Steps& s) {
             // Turning the mid-trip screen into a sea map leaves two sea maps in a row. The
             // second, just before the first Fishing_Near_View, is then erased, so that only the
             // missing mid-trip screen is wrong.
             nth(s, "Level_Complate_2").scene = "Level_Screen";
             s.erase(std::find_if(s.begin(), s.end(), [](const Step& st) { return st.scene == "Fishing_Near_View"; }) - 1);
         },
         "went back to the sea map, not to the mid-trip screen"},
        {"the mid-trip screen after the third", [](Steps& s) { nth(s, "Level_Screen", 4).scene = "Level_Complate_2"; },
         "the mid-trip screen showed after Fishing_Near_View with 3 missions won, though it had shown"},
        {"the mid-trip screen on a trip begun with the new-trip button",
         [](Steps& s) {
             // Cuts off the second trip, the last 19 steps, to put one with a mid-trip screen in
             // its place. The first trip stays whole, so its own mid-trip screen has already
             // shown.
             s.resize(s.size() - trip(false).size());
             const Steps again = trip(true);
             s.insert(s.end(), again.begin(), again.end());
         },
         "the mid-trip screen showed after Drowing_People_View with 2 missions won, though it had shown"},
        {"no sticker on the second encounter opened", [](Steps& s) { nth(s, "Level_Complate_2").game = wins; },
         "Drowing_People_View opened as encounter 2 since launch should have raised HowMuchStikerUnlock from 7 to 8; it is 7"},
        {"a sticker on the fifth",
         [](Steps& s) { nth(s, "Level_Screen", 6).game = [] { wins(); ++HowMuchStikerUnlock; }; },
         "Food_Delivered_View opened as encounter 5 since launch should have left HowMuchStikerUnlock at 8; it is 9"},
        {"a sticker kept only in memory", [](Steps& s) { nth(s, "Level_Complate_2").game = [] { wins(); ++HowMuchStikerUnlock; }; },
         "HowMuchStikerUnlock is 8 but the settings store holds 7"},
        {"the progress bar short of full at the end", [](Steps& s) { nth(s, "Level_Screen", 6).bar = 80.0f; },
         "the progress bar at 80"},
        {"the delivery of another package", [](Steps& s) { nth(s, "Fruit_Delivery_View").scene = "Gift_Delivery_View"; },
         "opened Gift_Delivery_View for package 2"},
        {"the trip not counted", [](Steps& s) { nth(s, "LevelComplete").game = [] {}; },
         "should have raised the trip count from 0 to 1; it is 0"},
        {"the trip counted twice", [](Steps& s) { nth(s, "LevelComplete").game = [] { HowMuchtimeTravale += 2; }; },
         "should have raised the trip count from 0 to 1; it is 2"},
        {"a mission straight from the harbour", [](Steps& s) { s.erase(s.begin() + 4); },
         "went from Package_Taking_View to Bed_Sea_Cleaning_Near_view"},
        {"home in the middle of a trip", [](Steps& s) { nth(s, "Level_Screen", 3).scene = "MainScreen"; },
         "went back to the main menu from Level_Complate_2 in the middle of trip 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own game and checks. The counters must begin at their launch values:
        // with HowmuchLvlOpen left over from another case, winsWithSticker would give its sticker
        // at the wrong stop or not at all.
        CheckedRun run;
        Steps steps = twoTrips();
        c.breakIt(steps);
        const auto broken = run.play(steps);
        ASSERT_TRUE(broken.has_value());
        // play() returns at the first broken rule, so each edit has to break the intended rule
        // before any other.
        EXPECT_NE(broken->find(c.expected), std::string::npos) << *broken;
    }
}

}  // namespace
