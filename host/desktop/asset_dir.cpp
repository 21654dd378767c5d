/*
 * Works out the asset folder from where the executable lies, and puts into words why a folder
 * cannot serve as one.
 */
#include "host/desktop/asset_dir.hpp"

#include <system_error>

namespace host {

std::filesystem::path defaultAssetDir(const std::filesystem::path& executable, const std::filesystem::path& buildDir,
                                      const std::filesystem::path& buildAssets,
                                      const std::filesystem::path& installedRelative) {
    const std::filesystem::path folder = executable.parent_path();
    std::error_code ec;
    // With ec given, a missing build folder makes this false instead of throwing, so a game
    // installed where no build tree exists goes on to the path below.
    if (std::filesystem::equivalent(folder, buildDir, ec)) return buildAssets;
    // Tidied as text only: /usr/bin with ../share/x becomes /usr/share/x.
    return (folder / installedRelative).lexically_normal();
}

std::optional<std::filesystem::path> runningExecutable() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return std::nullopt;
    return self;
}

std::optional<std::string> assetDirProblem(const std::filesystem::path& dir) {
    const std::string name = "the game's pictures and sounds were looked for in " + dir.string();
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (!std::filesystem::exists(status)) return name + ", which does not exist";
    if (!std::filesystem::is_directory(status)) return name + ", which is not a folder";
    const std::filesystem::directory_iterator first(dir, ec);
    if (ec) return name + ", which cannot be read (" + ec.message() + ")";
    // A default-made iterator is the end, so a first position equal to it means no entries.
    // Opening errors were ruled out above, since they also give the end.
    if (first == std::filesystem::directory_iterator()) return name + ", which is empty";
    return std::nullopt;
}

}  // namespace host
