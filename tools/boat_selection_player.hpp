#pragma once

#include "tools/scene_player.hpp"

namespace tools {

// Boat selection: browses to a boat drawn from the bot's choices, picks it, puts two stickers
// from the palette on drawn parts of its hull and confirms.
PlayerFactory boatSelectionPlayer();

}  // namespace tools
