#include "tests/soak/trip_globals.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/game_state.hpp"
#include "tools/trip_plans.hpp"

namespace soak {

namespace {

using tools::kTripPlans;

// Where in a trip each scene comes: how many of stops 1 to 5 are behind the boat, and the
// package a delivery needs (0: whichever the trip carries).
struct TripPoint {
    std::string_view scene;
    int stopsPassedMin, stopsPassedMax;
    int package;
};

constexpr TripPoint kTripPoints[] = {
    {"Package_Taking_View", 0, 0, 0},
    {"Level_Screen", 0, 5, 0},
    {"Level_Complate_2", 2, 4, 0},  // after the second mission won
    {"Puppy_Delivery_View", 5, 5, 1},
    {"Fruit_Delivery_View", 5, 5, 2},
    {"Gift_Delivery_View", 5, 5, 3},
    {"Mail_Delivery_View", 5, 5, 4},
    {"LevelComplete", 5, 5, 0},
};
// Any scene not listed comes somewhere in the middle of a trip.
constexpr TripPoint kMidTrip{"", 0, 4, 0};

// The missions, by the encounter code whose stop opens them. A mission finds its own stop
// cleared and the cursor on it; the visits come as the first or the return visit.
struct MissionPoint {
    std::string_view scene;
    int code;
    bool* gameWon;      // the flag of the game between the two visits, or null
    bool isVisit;       // a visit comes as the first or the return visit; the game finds it unwon
    bool tapped;        // opened by a tap on the sea map (the pirate and the storm start by themselves)
};

constexpr MissionPoint kMissionPoints[] = {
    {"Bed_Sea_Cleaning_Near_view", 1, &isCleningCompleted, true, true},
    {"Bed_Sea_Cleaning_View", 1, &isCleningCompleted, false, true},
    {"Drowing_People_View", 2, nullptr, false, true},
    {"Fishing_Near_View", 3, &isFishingCompleted, true, true},
    {"Fishing_View", 3, &isFishingCompleted, false, true},
    {"Lost_Cher_Pick_View", 4, nullptr, false, true},
    {"Lost_Person_Drop_View", 5, nullptr, false, true},
    {"Pirate_Attack_View", 6, nullptr, false, false},
    {"Storm_View", 7, nullptr, false, false},
    {"Take_Food_View", 8, nullptr, false, true},
    {"Food_Delivered_View", 9, nullptr, false, true},
};
constexpr std::string_view kBeforeATrip[] = {"Splace_Screen", "MainScreen", "Boat_Selection_View"};

int uniform(std::mt19937& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

}  // namespace

void giveTripGlobals(std::string_view sceneClass, std::mt19937& rng) {
    if (std::ranges::find(kBeforeATrip, sceneClass) != std::end(kBeforeATrip)) return;
    const auto listed = std::ranges::find(kTripPoints, sceneClass, &TripPoint::scene);
    const TripPoint& at = listed != std::end(kTripPoints) ? *listed : kMidTrip;
    const auto mission = std::ranges::find(kMissionPoints, sceneClass, &MissionPoint::scene);

    if (WhichBoatSelected == 0) WhichBoatSelected = uniform(rng, 1, 7);
    if (at.package != 0) {
        WhichPackate = at.package;
    } else if (WhichPackate == 0) {
        WhichPackate = uniform(rng, 1, 4);
    }

    // A mission comes with a plan that holds it, at its own stop.
    int missionStop = 0;
    int planIndex = uniform(rng, 0, 5);
    if (mission != std::end(kMissionPoints)) {
        std::vector<std::pair<int, int>> holding;  // (plan, stop)
        for (int p = 0; p < 6; ++p)
            for (int stop = 1; stop <= 5; ++stop)
                if (kTripPlans[p][stop - 1] == mission->code) holding.emplace_back(p, stop);
        const auto [p, stop] = holding[static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(holding.size()) - 1))];
        planIndex = p;
        missionStop = stop;
    }
    const int(&plan)[6] = kTripPlans[planIndex];
    std::fill(std::begin(WhichLevelScreenOpen), std::end(WhichLevelScreenOpen), 0);
    const int passed = missionStop > 0 ? missionStop - 1 : uniform(rng, at.stopsPassedMin, at.stopsPassedMax);
    bool foodPicked = false, foodDelivered = false, childPicked = false, childDropped = false;
    int missionsWon = 0;
    for (int stop = 1; stop <= 6; ++stop) {
        const int code = plan[stop - 1];
        if (stop > passed) {
            WhichLevelScreenOpen[stop] = code;
            continue;
        }
        foodPicked |= code == 8;
        foodDelivered |= code == 9;
        childPicked |= code == 4;
        childDropped |= code == 5;
        // The pickups return to the sea map uncounted; every other mission counts.
        if (code != 4 && code != 8) ++missionsWon;
    }
    HowMuchLvlComplted = std::min(missionsWon, 4);
    // The mid-trip screen shows after the second mission won, and only once a trip.
    if (sceneClass == "Level_Complate_2") HowMuchLvlComplted = 2;
    isCompleted = HowMuchLvlComplted >= 2;
    isFoodCollectionViewOpen = foodPicked && !foodDelivered;
    isBroken_Boat_ViewOpen = childPicked && !childDropped;
    if (isFoodCollectionViewOpen && WhichFood == 0) WhichFood = uniform(rng, 1, 6);
    if (mission == std::end(kMissionPoints)) return;

    // What the sea map did on opening the stop: cleared it, left the cursor on it (one past it
    // for the storm), counted a tap, and took the lost child aboard for his pickup.
    WhichLevelScreenOpen[missionStop] = 0;
    HowmanyLvlComplted = mission->code == 7 ? missionStop + 1 : missionStop;
    if (mission->tapped) ++HowmuchLvlOpen;
    if (mission->code == 4) isBroken_Boat_ViewOpen = true;
    if (mission->gameWon) *mission->gameWon = mission->isVisit && uniform(rng, 0, 1) == 1;
}

std::unique_ptr<eng::Sprite> makeBoatSnapshot() {
    auto texture = std::make_shared<eng::Texture>();
    texture->image = eng::Image(637, 542, 0xff3070c0u);
    return eng::Sprite::createWithTexture(texture);
}

}  // namespace soak
