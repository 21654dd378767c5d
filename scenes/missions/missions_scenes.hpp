#pragma once

namespace app {
class SceneTable;
}

// Adds the mission scenes to the scene table; the sea map opens an encounter once its scene is
// there. A visit and its game join together: a visit that cannot hand over leaves a child stuck.
void registerMissionScenes(app::SceneTable& table);
