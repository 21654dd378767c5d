#include "scenes/missions/missions_scenes.hpp"

#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "scenes/missions/pirate_attack_view.hpp"

void registerMissionScenes(app::SceneTable& table) {
    table.add("Pirate_Attack_View", app::sceneWithSnapshot<Pirate_Attack_View>());
}
