#pragma once

namespace app {
class SceneTable;
}

// Adds the splash and the main menu to the scene table.
void registerMenuScenes(app::SceneTable& table);
