#pragma once

#include <string>

namespace host {

// Tells the player why the game cannot start: the line goes to stderr, and into a dialog box
// when a display can show one (a game started from a menu has nobody reading its stderr).
// Returns once the box is dismissed.
void showStartupError(const std::string& message);

}  // namespace host
