#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host {

// Where the game's pictures and sounds are when no --assets is given. An installed game keeps
// them at `installedRelative` from its own folder (bin/../share/wendos-boat-trip), so it runs
// from any working folder and in a moved prefix; the executable the build leaves at the top
// of its tree (`buildDir`) reads the build's own folder, `buildAssets`.
std::filesystem::path defaultAssetDir(const std::filesystem::path& executable, const std::filesystem::path& buildDir,
                                      const std::filesystem::path& buildAssets,
                                      const std::filesystem::path& installedRelative);

// The running program's own file, from the kernel; nothing when it cannot be told.
std::optional<std::filesystem::path> runningExecutable();

// Why `dir` cannot be the asset folder (it does not exist, is not a folder, or holds nothing),
// as a sentence naming it; nothing when it can.
std::optional<std::string> assetDirProblem(const std::filesystem::path& dir);

}  // namespace host
