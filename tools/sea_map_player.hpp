#pragma once

#include "tools/scene_player.hpp"

namespace tools {

// The sea map: holds a finger on open sea until the next stop's scenery is in view and taps
// it; the stops that come by themselves (pirate, storm, end of the trip) it sails into. When
// the stop's scene is not in this build it sails until the scenery is in view and reports it.
PlayerFactory seaMapPlayer();

}  // namespace tools
