/*
 * Enters the mission scenes in the scene table, pairing each name with a factory made from the
 * scene's class. Scenes refer to each other by these names, as Fishing_View does when it asks for
 * Fishing_Near_View.
 */
#include "scenes/missions/missions_scenes.hpp"

#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "scenes/missions/bed_sea_cleaning_near_view.hpp"
#include "scenes/missions/bed_sea_cleaning_view.hpp"
#include "scenes/missions/drowing_people_view.hpp"
#include "scenes/missions/fishing_near_view.hpp"
#include "scenes/missions/fishing_view.hpp"
#include "scenes/missions/food_delivered_view.hpp"
#include "scenes/missions/lost_cher_pick_view.hpp"
#include "scenes/missions/lost_person_drop_view.hpp"
#include "scenes/missions/pirate_attack_view.hpp"
#include "scenes/missions/storm_view.hpp"
#include "scenes/missions/take_food_view.hpp"

// A new mission scene needs its header above and a line here. Names are plain strings that the
// compiler does not compare with the classes, so spelling and case need care: the first entry ends
// in a small "view", the second in "View".
void registerMissionScenes(app::SceneTable& table) {
    table.add("Bed_Sea_Cleaning_Near_view", app::sceneWithSnapshot<Bed_Sea_Cleaning_Near_view>());
    table.add("Bed_Sea_Cleaning_View", app::sceneWithSnapshot<Bed_Sea_Cleaning_View>());
    table.add("Drowing_People_View", app::sceneWithSnapshot<Drowing_People_View>());
    table.add("Fishing_Near_View", app::sceneWithSnapshot<Fishing_Near_View>());
    table.add("Fishing_View", app::sceneWithSnapshot<Fishing_View>());
    table.add("Food_Delivered_View", app::sceneWithSnapshot<Food_Delivered_View>());
    table.add("Lost_Cher_Pick_View", app::sceneWithSnapshot<Lost_Cher_Pick_View>());
    table.add("Lost_Person_Drop_View", app::sceneWithSnapshot<Lost_Person_Drop_View>());
    table.add("Pirate_Attack_View", app::sceneWithSnapshot<Pirate_Attack_View>());
    table.add("Storm_View", app::sceneWithSnapshot<Storm_View>());
    table.add("Take_Food_View", app::sceneWithSnapshot<Take_Food_View>());
}
