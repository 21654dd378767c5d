#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace host {

// The folder the settings live in, named after the game.
inline constexpr const char* kDataFolderName = "wendos-boat-trip";

// The user's data folder for the game: $XDG_DATA_HOME/<game> when that is an absolute path,
// else $HOME/.local/share/<game>; nothing when neither can be used. `getenv` returns null for
// unset variables (std::getenv by default).
std::optional<std::filesystem::path> defaultDataDir(
    const std::function<const char*(const char*)>& getenv = [](const char* name) { return std::getenv(name); });

}  // namespace host
