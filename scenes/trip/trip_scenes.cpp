/*
 * Fills the scene table with a trip's scenes, each under the string by which it is looked up.
 * These strings are independent of the class names, so renaming a class leaves its entry alone,
 * while changing a string breaks callers that open the scene by name.
 */
#include "scenes/trip/trip_scenes.hpp"

#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "scenes/trip/boat_selection_view.hpp"
#include "scenes/trip/delivery_view.hpp"
#include "scenes/trip/level_complate_2.hpp"
#include "scenes/trip/level_complete.hpp"
#include "scenes/trip/level_screen.hpp"
#include "scenes/trip/package_taking_view.hpp"

void registerTripScenes(app::SceneTable& table) {
    table.add("Boat_Selection_View", app::sceneWithoutSnapshot<Boat_Selection_View>());
    // The wrapper has to suit the scene's factory: Package_Taking_View::createScene takes a
    // snapshot sprite.
    table.add("Package_Taking_View", app::sceneWithSnapshot<Package_Taking_View>());
    table.add("Level_Screen", app::sceneWithSnapshot<Level_Screen>());
    table.add("Level_Complate_2", app::sceneWithSnapshot<Level_Complate_2>());
    table.add("LevelComplete", app::sceneWithoutSnapshot<LevelComplete>());
    table.add("Puppy_Delivery_View", app::sceneWithSnapshot<Puppy_Delivery_View>());
    table.add("Fruit_Delivery_View", app::sceneWithSnapshot<Fruit_Delivery_View>());
    table.add("Gift_Delivery_View", app::sceneWithSnapshot<Gift_Delivery_View>());
    table.add("Mail_Delivery_View", app::sceneWithSnapshot<Mail_Delivery_View>());
}
