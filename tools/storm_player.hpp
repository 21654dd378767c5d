#pragma once

#include "tools/scene_player.hpp"

namespace tools {

// The storm: watches the boat and, whenever a gust has tipped it, taps the other half of the
// window, so that every gust is steered and the storm is won.
PlayerFactory stormPlayer();

}  // namespace tools
