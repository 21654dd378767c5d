#include <chrono>
#include <cstdio>
#include <random>
#include <string_view>
#include <vector>

#include "app/game_state.hpp"
#include "engine/settings/data_folder_lock.hpp"
#include "host/desktop/asset_dir.hpp"
#include "host/desktop/command_line.hpp"
#include "host/desktop/data_dir.hpp"
#include "host/desktop/desktop_host.hpp"
#include "host/desktop/error_dialog.hpp"
#include "tools/headless_main.hpp"
#include "tools/script_runner.hpp"

namespace {

// A folder given on the command line wins unchecked here; main checks the result whichever way it
// was found. If the program cannot find its own path, the build's asset folder is used.
std::filesystem::path assetDir(const host::CommandLine& cl) {
    if (cl.assetDir) return *cl.assetDir;
    const auto self = host::runningExecutable();
    if (!self) return WENDO_BUILD_ASSET_DIR;
    return host::defaultAssetDir(*self, WENDO_BUILD_DIR, WENDO_BUILD_ASSET_DIR, WENDO_INSTALLED_ASSET_DIR);
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string_view> args(argv + 1, argv + argc);
    host::CommandLine cl = host::parseCommandLine(args);

    switch (cl.action) {
    case host::CommandLine::Action::Help:
        std::fputs(host::usageText().c_str(), stdout);
        return 0;
    case host::CommandLine::Action::Version:
        std::printf("wendo %s\n", WENDO_VERSION);
        return 0;
    case host::CommandLine::Action::Error:
        std::fprintf(stderr, "%s\n", cl.error.c_str());
        return host::kUsageErrorExit;
    case host::CommandLine::Action::Headless:
    case host::CommandLine::Action::Play:
        break;
    }

    const std::filesystem::path assets = assetDir(cl);
    const auto assetProblem = host::assetDirProblem(assets);

    if (cl.action == host::CommandLine::Action::Headless) {
        if (assetProblem) {
            std::fprintf(stderr, "wendo: %s\n", assetProblem->c_str());
            return tools::kExitFiles;
        }
        cl.headless.assetDirs = {assets};
        cl.headless.processStart = started;
        return tools::runHeadless(cl.headless);
    }

    if (assetProblem) {
        host::showStartupError(*assetProblem);
        return 1;
    }
    host::DesktopConfig config;
    config.fullscreen = cl.fullscreen;
    config.lock = cl.lock;
    config.assetDirs = {assets};
    if (cl.dataDir) {
        config.dataDir = *cl.dataDir;
    } else if (const auto dir = host::defaultDataDir()) {
        config.dataDir = *dir;
    } else {
        std::fprintf(stderr, "wendo: neither XDG_DATA_HOME nor HOME is set; use --data-dir DIR\n");
        return host::kUsageErrorExit;
    }
    // Held until the game ends: a second copy on the folder would take back what this one saves.
    const eng::DataFolderLock lock(config.dataDir);
    if (lock.state() == eng::DataFolderLock::State::Busy) {
        host::showStartupError(lock.problem());
        return 1;
    }
    config.seed = cl.seed ? *cl.seed : std::random_device{}();
    config.activityClass = AppActivityClassName;
    return host::runDesktop(config);
}
