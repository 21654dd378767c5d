#include <chrono>
#include <cstdio>
#include <random>
#include <string_view>
#include <vector>

#include "app/game_state.hpp"
#include "host/desktop/command_line.hpp"
#include "host/desktop/data_dir.hpp"
#include "host/desktop/desktop_host.hpp"
#include "tools/headless_main.hpp"

namespace {

std::vector<std::filesystem::path> defaultAssetDirs() {
    return {std::filesystem::path(WENDO_ASSET_DIR)};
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
        if (cl.headless.assetDirs.empty()) cl.headless.assetDirs = defaultAssetDirs();
        cl.headless.processStart = started;
        return tools::runHeadless(cl.headless);
    case host::CommandLine::Action::Play:
        break;
    }

    host::DesktopConfig config;
    config.fullscreen = cl.fullscreen;
    config.assetDirs = cl.assetDir ? std::vector{*cl.assetDir} : defaultAssetDirs();
    if (cl.dataDir) {
        config.dataDir = *cl.dataDir;
    } else if (const auto dir = host::defaultDataDir()) {
        config.dataDir = *dir;
    } else {
        std::fprintf(stderr, "wendo: neither XDG_DATA_HOME nor HOME is set; use --data-dir DIR\n");
        return host::kUsageErrorExit;
    }
    config.seed = cl.seed ? *cl.seed : std::random_device{}();
    config.activityClass = AppActivityClassName;
    return host::runDesktop(config);
}
