#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/desktop/command_line.hpp"

namespace host {

struct DesktopConfig {
    bool fullscreen = false;
    // The child lock: leaving asks for a grown-up's hold (the game is then full screen too).
    // `Stored` follows the switch in the settings file; `Always` and `Off` set that switch.
    CommandLine::Lock lock = CommandLine::Lock::Stored;
    std::filesystem::path dataDir;                  // the settings file lives here
    std::vector<std::filesystem::path> assetDirs;   // searched in order
    std::uint32_t seed = 1;
    // Class path the exit confirmation is registered on (the game's activity class).
    std::string activityClass;
};

// The exit code when there is no screen to open the window on.
inline constexpr int kNoDisplayExit = 3;

// Opens the game's window and plays until the player closes it. Returns the process's exit
// code: 0 after a clean quit, 1 when the window or the game could not start, kNoDisplayExit
// when no display answers.
int runDesktop(const DesktopConfig& config);

}  // namespace host
