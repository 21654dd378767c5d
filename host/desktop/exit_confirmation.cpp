#include "host/desktop/exit_confirmation.hpp"

#include <cstdio>

namespace host {

bool confirmExit(SDL_Window* window) {
    enum { kStay = 0, kQuit = 1 };
    // Enter stays and Esc stays: a child pressing keys at random should not end the game.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kStay, "Keep playing"},
        {0, kQuit, "Quit"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, window, "Wendo's Boat Trip",
                                 "Do you want to leave Wendo's Boat Trip?", SDL_arraysize(buttons), buttons,
                                 nullptr};
    int chosen = kStay;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        std::fprintf(stderr, "wendo: cannot show the exit dialog: %s\n", SDL_GetError());
        return false;
    }
    return chosen == kQuit;
}

}  // namespace host
