#include "scenes/missions/missions_scenes.hpp"

#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "scenes/missions/bed_sea_cleaning_near_view.hpp"
#include "scenes/missions/bed_sea_cleaning_view.hpp"
#include "scenes/missions/drowing_people_view.hpp"
#include "scenes/missions/pirate_attack_view.hpp"
#include "scenes/missions/storm_view.hpp"

void registerMissionScenes(app::SceneTable& table) {
    table.add("Bed_Sea_Cleaning_Near_view", app::sceneWithSnapshot<Bed_Sea_Cleaning_Near_view>());
    table.add("Bed_Sea_Cleaning_View", app::sceneWithSnapshot<Bed_Sea_Cleaning_View>());
    table.add("Drowing_People_View", app::sceneWithSnapshot<Drowing_People_View>());
    table.add("Pirate_Attack_View", app::sceneWithSnapshot<Pirate_Attack_View>());
    table.add("Storm_View", app::sceneWithSnapshot<Storm_View>());
}
