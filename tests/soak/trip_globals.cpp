#include "tests/soak/trip_globals.hpp"

#include <algorithm>

#include "app/game_state.hpp"

namespace soak {

namespace {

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
// Any scene not listed (the missions) comes somewhere in the middle of a trip.
constexpr TripPoint kMidTrip{"", 0, 4, 0};
constexpr std::string_view kBeforeATrip[] = {"Splace_Screen", "MainScreen", "Boat_Selection_View"};

int uniform(std::mt19937& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

}  // namespace

void giveTripGlobals(std::string_view sceneClass, std::mt19937& rng) {
    if (std::ranges::find(kBeforeATrip, sceneClass) != std::end(kBeforeATrip)) return;
    const auto listed = std::ranges::find(kTripPoints, sceneClass, &TripPoint::scene);
    const TripPoint& at = listed != std::end(kTripPoints) ? *listed : kMidTrip;

    if (WhichBoatSelected == 0) WhichBoatSelected = uniform(rng, 1, 7);
    if (at.package != 0) {
        WhichPackate = at.package;
    } else if (WhichPackate == 0) {
        WhichPackate = uniform(rng, 1, 4);
    }

    const int(&plan)[6] = kTripPlans[uniform(rng, 0, 5)];
    std::fill(std::begin(WhichLevelScreenOpen), std::end(WhichLevelScreenOpen), 0);
    const int passed = uniform(rng, at.stopsPassedMin, at.stopsPassedMax);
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
}

std::unique_ptr<eng::Sprite> makeBoatSnapshot() {
    auto texture = std::make_shared<eng::Texture>();
    texture->image = eng::Image(637, 542, 0xff3070c0u);
    return eng::Sprite::createWithTexture(texture);
}

}  // namespace soak
