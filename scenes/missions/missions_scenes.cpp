#include "scenes/missions/missions_scenes.hpp"

#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "scenes/missions/drowing_people_view.hpp"

void registerMissionScenes(app::SceneTable& table) {
    table.add("Drowing_People_View", app::sceneWithSnapshot<Drowing_People_View>());
}
