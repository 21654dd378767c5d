#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace host {

struct DesktopConfig {
    bool fullscreen = false;
    std::filesystem::path dataDir;                  // the settings file lives here
    std::vector<std::filesystem::path> assetDirs;   // searched in order
    std::uint32_t seed = 1;
    // Class path the exit confirmation is registered on (the game's activity class).
    std::string activityClass;
};

// Opens the game's window and plays until the player closes it. Returns the process's exit
// code: 0 after a clean quit, 1 when the window or the game could not start.
int runDesktop(const DesktopConfig& config);

}  // namespace host
