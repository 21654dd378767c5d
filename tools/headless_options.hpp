#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tools {

// What `wendo --headless` runs: a script, the autoplay bot for a number of trips, or the
// benchmark, on a fresh game launched with these settings.
struct HeadlessOptions {
    enum class Mode { Script, Autoplay, Bench };

    Mode mode = Mode::Script;
    std::filesystem::path script;
    int trips = 0;
    int benchFrames = 600;  // frames the benchmark runs in each scene
    std::uint32_t seed = 1;
    std::optional<std::filesystem::path> dataDir;  // a fresh temporary folder when not given
    std::vector<std::filesystem::path> assetDirs;
    std::optional<std::filesystem::path> outDir;   // screenshots; the current folder when not given
    // When the process started, for the benchmark's start-up time.
    std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
};

}  // namespace tools
