#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/headless_options.hpp"

namespace host {

// The parsed command line of `wendo`.
struct CommandLine {
    enum class Action { Play, Headless, Help, Version, Error };

    Action action = Action::Play;
    std::string error;  // one line, when action is Error
    bool fullscreen = false;
    // --lock (this time), --lock=always (this time and every later start), --lock=off (never).
    enum class Lock { Stored, ThisTime, Always, Off } lock = Lock::Stored;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetDir;
    std::optional<std::uint32_t> seed;
    tools::HeadlessOptions headless;  // filled when action is Headless
};

// Parses the arguments after the program name. Options take their value as the next argument
// or after "=". --help and --version win as soon as they are met; the first mistake stops the
// parse with a one-line error.
CommandLine parseCommandLine(std::span<const std::string_view> args);

// The text --help prints.
std::string usageText();

// The exit code of a command line that does not play: 0 for help and version, 2 for errors.
inline constexpr int kUsageErrorExit = 2;

}  // namespace host
