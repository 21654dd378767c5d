#pragma once

#include <memory>
#include <random>
#include <string_view>

#include "engine/scene/sprite.hpp"

namespace soak {

// Sets the game state a trip would hold on arriving at `sceneClass`, for a scene opened by
// name instead of played to: a boat, the package (the right one for a delivery), a freshly
// drawn plan with the stops before that point passed, the missions won so far and what is
// aboard. Scenes that come before a trip (splash, menu, boat selection) are left as they are.
void giveTripGlobals(std::string_view sceneClass, std::mt19937& rng);

// A plain boat snapshot of the size boat selection cuts, for the scenes opened by name.
std::unique_ptr<eng::Sprite> makeBoatSnapshot();

}  // namespace soak
