#include "scenes/missions/missions_scenes.hpp"

#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "scenes/missions/food_delivered_view.hpp"
#include "scenes/missions/lost_cher_pick_view.hpp"
#include "scenes/missions/lost_person_drop_view.hpp"
#include "scenes/missions/take_food_view.hpp"

void registerMissionScenes(app::SceneTable& table) {
    table.add("Lost_Cher_Pick_View", app::sceneWithSnapshot<Lost_Cher_Pick_View>());
    table.add("Lost_Person_Drop_View", app::sceneWithSnapshot<Lost_Person_Drop_View>());
    table.add("Take_Food_View", app::sceneWithSnapshot<Take_Food_View>());
    table.add("Food_Delivered_View", app::sceneWithSnapshot<Food_Delivered_View>());
}
