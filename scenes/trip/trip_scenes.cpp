#include "scenes/trip/trip_scenes.hpp"

#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "scenes/trip/boat_selection_view.hpp"
#include "scenes/trip/delivery_view.hpp"
#include "scenes/trip/level_complate_2.hpp"
#include "scenes/trip/level_complete.hpp"
#include "scenes/trip/level_screen.hpp"
#include "scenes/trip/package_taking_view.hpp"

namespace {

// A table entry for a scene whose factory takes the boat snapshot.
template <class S>
app::SceneFactory withSnapshot() {
    return [](eng::Services& services, eng::Sprite* snapshot) { return S::createScene(services, snapshot); };
}

// A table entry for a scene whose factory takes no snapshot.
template <class S>
app::SceneFactory withoutSnapshot() {
    return [](eng::Services& services, eng::Sprite*) { return S::createScene(services); };
}

}  // namespace

void registerTripScenes(app::SceneTable& table) {
    table.add("Boat_Selection_View", withoutSnapshot<Boat_Selection_View>());
    table.add("Package_Taking_View", withSnapshot<Package_Taking_View>());
    table.add("Level_Screen", withSnapshot<Level_Screen>());
    table.add("Level_Complate_2", withSnapshot<Level_Complate_2>());
    table.add("LevelComplete", withoutSnapshot<LevelComplete>());
    table.add("Puppy_Delivery_View", withSnapshot<Puppy_Delivery_View>());
    table.add("Fruit_Delivery_View", withSnapshot<Fruit_Delivery_View>());
    table.add("Gift_Delivery_View", withSnapshot<Gift_Delivery_View>());
    table.add("Mail_Delivery_View", withSnapshot<Mail_Delivery_View>());
}
