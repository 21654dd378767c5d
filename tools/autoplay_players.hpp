#pragma once

#include <string>

#include "tools/scene_player.hpp"

namespace tools {

// Taps the button drawn from `file` once it shows, and again if the scene is still there
// a while later.
PlayerFactory buttonPlayer(std::string file);

// Drags the package from where the child sees it to its place: onto the shown sprite of
// `ontoFile` or, with no such file, onto the hidden copy of the package that marks the spot.
PlayerFactory packagePlayer(std::string packageFile, std::string ontoFile = {});

// The bot's players of every scene it knows, by scene class.
PlayerTable defaultPlayers();

}  // namespace tools
