#include "scenes/missions/missions_scenes.hpp"

#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"

void registerMissionScenes(app::SceneTable& table) {
    (void)table;
}
