#pragma once

namespace app {
class SceneTable;
}

// Adds the scenes of a trip (harbour, sea map, completion screens, deliveries) to the scene table.
void registerTripScenes(app::SceneTable& table);
