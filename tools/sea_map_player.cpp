#include "tools/sea_map_player.hpp"

#include <iterator>
#include <string>

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/sprite.hpp"

namespace tools {
namespace {

// What the child meets at each encounter code: the scenery to tap (or that comes by itself)
// and the scene it opens. The end of the trip opens the delivery of the package.
struct Encounter {
    int code;
    const char* name;
    const char* scene;
    const char* lead;  // the scenery's lead sprite; null when there is nothing to see coming
    bool tapped;       // opened by a tap; the others come by themselves
};
constexpr Encounter kEncounters[] = {
    {1, "the dirty sea", "Bed_Sea_Cleaning_Near_view", "Bad_Sea_house_dirty.png", true},
    {2, "the drowning people", "Drowing_People_View", "Saving_Cher_Front_3_%d.png", true},
    {3, "the fishermen", "Fishing_Near_View", "Fishing_House_1.png", true},
    {4, "the lost child", "Lost_Cher_Pick_View", "broken_boat.png", true},
    {5, "the lost child's home", "Lost_Person_Drop_View", "lost_person_house.png", true},
    {6, "the pirate ship", "Pirate_Attack_View", "pirate_ship_1.png", false},
    {7, "the storm", "Storm_View", nullptr, false},
    {8, "the fruit house", "Take_Food_View", "fruit_house.png", true},
    {9, "the food delivery", "Food_Delivered_View", "lost_person_house.png", true},
    {10, "the end of the trip", nullptr, nullptr, false},
};
constexpr const char* kDeliveries[] = {"Puppy_Delivery_View", "Fruit_Delivery_View", "Gift_Delivery_View",
                                       "Mail_Delivery_View"};

// Where the finger may rest to sail: open water below the scenery, clear of the progress bar.
constexpr eng::Vec2 kOpenSea[] = {{880, 220}, {900, 40}, {150, 40}};
constexpr double kMostSailing = 60.0;

const Encounter* encounterFor(int code) {
    for (const Encounter& e : kEncounters)
        if (e.code == code) return &e;
    return nullptr;
}

struct Stop {
    int number = 0;
    int code = 0;
};

// The stop the map sails towards: the first uncleared one from its cursor on, the cursor
// going back to stop 1 once it has passed stop 2.
Stop nextStop() {
    const int plan = static_cast<int>(std::size(WhichLevelScreenOpen));
    const int from = HowmanyLvlComplted >= 1 && HowmanyLvlComplted <= 2 ? HowmanyLvlComplted : 1;
    for (int stop = from; stop < plan && stop <= 11; ++stop)
        if (encounterFor(WhichLevelScreenOpen[stop])) return {stop, WhichLevelScreenOpen[stop]};
    return {};
}

std::string sceneOf(const Encounter& e) {
    if (e.scene) return e.scene;
    if (WhichPackate >= 1 && WhichPackate <= 4) return kDeliveries[WhichPackate - 1];
    return "the delivery of package " + std::to_string(WhichPackate);
}

// The scenery of `pattern` wholly in the window, or null. Only the next stop's scenery ever
// comes into view, so two encounters sharing a picture cannot be confused.
const eng::Sprite* inView(const SceneView& view, const char* pattern) {
    if (!pattern) return nullptr;
    for (const eng::Sprite* s : view.sprites(pattern))
        if (isShown(*s) && isWithinWindow(s->worldBoundingBox())) return s;
    return nullptr;
}

eng::Vec2 openSea(const SceneView& view) {
    std::vector<eng::Rect> targets;
    for (const Encounter& e : kEncounters)
        if (e.lead)
            for (const eng::Sprite* s : view.sprites(e.lead)) targets.push_back(s->worldBoundingBox());
    for (const eng::Sprite* s : view.sprites("Back_Btn.png")) targets.push_back(s->worldBoundingBox());
    for (const eng::Vec2 p : kOpenSea) {
        bool clear = true;
        for (const eng::Rect& box : targets) clear = clear && !box.containsPoint(p);
        if (clear) return p;
    }
    return kOpenSea[0];
}

Move playSeaMap(const SceneView& view) {
    const Stop stop = nextStop();
    const Encounter* e = encounterFor(stop.code);
    if (!e) return Move::stuck("the trip plan has no stop left to sail to");
    const std::string scene = sceneOf(*e);
    const eng::Sprite* lead = inView(view, e->lead);
    const auto leadInView = [pattern = e->lead](const SceneView& v) { return inView(v, pattern) != nullptr; };

    if (!app::sceneTable().contains(scene)) {
        // Sail on until the child can see what is missing.
        if (e->lead && !lead) return Move::hold(openSea(view), kMostSailing, leadInView);
        return Move::missing("trip " + std::to_string(view.tripsDone + 1) + " reached stop " +
                             std::to_string(stop.number) + " of the sea map, " + e->name + " (encounter " +
                             std::to_string(e->code) + "), but this build has no " + scene + " scene to open");
    }
    if (!e->tapped) return Move::hold(openSea(view), kMostSailing, nullptr);
    if (lead) return Move::tap(windowCentre(*lead));
    return Move::hold(openSea(view), kMostSailing, leadInView);
}

}  // namespace

PlayerFactory seaMapPlayer() {
    return statelessPlayer(playSeaMap);
}

}  // namespace tools
