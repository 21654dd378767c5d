/*
 * Prints the failure before opening the message box, which SDL can show even when it was never
 * initialised.
 */
#include "host/desktop/error_dialog.hpp"

#include <SDL.h>

#include <cstdio>

namespace host {

void showStartupError(const std::string& message) {
    std::fprintf(stderr, "wendo: %s\n", message.c_str());
    const std::string text = "Wendo's Boat Trip cannot start: " + message + ".";
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Wendo's Boat Trip", text.c_str(), nullptr);
}

}  // namespace host
