#pragma once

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

// The longest stretch of game time one command may run (a day).
inline constexpr double kMostScriptSeconds = 86400.0;

}  // namespace tools
