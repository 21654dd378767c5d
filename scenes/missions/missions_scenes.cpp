#include "scenes/missions/missions_scenes.hpp"

#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "scenes/missions/fishing_near_view.hpp"
#include "scenes/missions/fishing_view.hpp"

void registerMissionScenes(app::SceneTable& table) {
    table.add("Fishing_Near_View", app::sceneWithSnapshot<Fishing_Near_View>());
    table.add("Fishing_View", app::sceneWithSnapshot<Fishing_View>());
}
