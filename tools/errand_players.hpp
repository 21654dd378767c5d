#pragma once

#include <string>

#include "tools/scene_player.hpp"

namespace tools {

// Drags a figure or a fruit of `file` from the boat to the shore where a hidden copy of it marks
// the spot: the copy farthest from every shown one (a copy lying under a shown one only stands
// in for it while the finger carries it), and from the shown copy farthest from that spot (the
// ones near it are what the recipient thinks of).
PlayerFactory errandPlayer(std::string file);

}  // namespace tools
