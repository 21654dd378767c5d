#pragma once

#include <SDL.h>

namespace host {

// Whether something will honour the window's requests to go full screen: a window manager on
// X11 (one that announces itself on the root window), or any other video system (their
// compositors always do). A bare X server, as in a kiosk or a test, has nobody to ask.
bool windowManagerPresent(SDL_Window* window);

}  // namespace host
