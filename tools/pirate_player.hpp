#pragma once

#include "tools/scene_player.hpp"

namespace tools {

// The pirate attack: pops every balloon the pirate lobs over as soon as it is big enough to
// aim at, and in the cannon phase fires whenever the target mark shows on the ship.
PlayerFactory piratePlayer();

}  // namespace tools
