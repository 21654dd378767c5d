#pragma once

#include "tools/scene_player.hpp"

namespace tools {

// The sea-cleaning visit: a cut-scene; the player only waits for the next scene.
PlayerFactory seaCleaningVisitPlayer();

// The crane game: takes the crane tool, then piece after piece pushes the knob until the claw
// stands over the nearest piece on the sea floor and presses the grab button; with the floor
// clear it drags the cleaning ball from its tool into the sea.
PlayerFactory craneGamePlayer();

}  // namespace tools
