#pragma once

#include <SDL.h>

namespace host {

// Asks the player whether to leave the game, in a dialog over `window`. True when they chose
// to quit; false when they chose to stay or no dialog could be shown.
bool confirmExit(SDL_Window* window);

}  // namespace host
