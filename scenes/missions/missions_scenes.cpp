#include "scenes/missions/missions_scenes.hpp"

#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "scenes/missions/storm_view.hpp"

void registerMissionScenes(app::SceneTable& table) {
    table.add("Storm_View", app::sceneWithSnapshot<Storm_View>());
}
