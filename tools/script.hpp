#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/excerpt.hpp"

namespace tools {

// One line of a headless script. Which fields a command uses: points and seconds in `numbers`
// (x, y; x1, y1, x2, y2, seconds; or seconds), names and values in `name` and `value`.
struct Command {
    enum class Kind {
        Wait, Down, Move, Up, Tap, Drag, KeyBack, Background, Foreground, Shot, State, Tree,
        ExpectScene, ExpectGlobal, ExpectStore, UntilScene, SetGlobal, Open,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::vector<double> numbers;
    std::string name;
    std::string value;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<Command> commands;
    std::optional<ScriptError> error;  // the first malformed line; no commands then
};

// Reads a script: one command a line, "#" starts a comment, blank lines are skipped. Only the
// form of each line is checked here; names are checked against the game before it runs.
ParsedScript parseScript(std::string_view text);

// The largest script file read, far past any script written by hand or by a tool.
inline constexpr std::size_t kMostScriptBytes = std::size_t(4) << 20;

// Reads and parses the script in `file`. Whatever the file is (a device or a pipe too), no
// more than kMostScriptBytes are read: a larger one is refused. An error on line 0 is about
// the file itself (a folder, unreadable, too large).
ParsedScript readScript(const std::filesystem::path& file);

// The longest stretch of game time one command may run (a day).
inline constexpr double kMostScriptSeconds = 86400.0;

}  // namespace tools
