#pragma once

#include "tools/scene_player.hpp"

namespace tools {

// The drowning rescue: taps the people still in the water, one at a time, in an order drawn
// from the bot's choices, until all three are aboard.
PlayerFactory drowningPlayer();

}  // namespace tools
