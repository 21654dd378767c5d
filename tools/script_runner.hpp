#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/script.hpp"

namespace host {
class HeadlessDriver;
}

namespace tools {

// Exit codes of `wendo --headless`.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;        // an expectation failed, or the game did not start
inline constexpr int kExitScriptError = 2;   // the command line or the script is wrong
inline constexpr int kExitNotAvailable = 3;  // the run needs a scene this build does not have yet
// A folder or file around the run cannot be used: the assets, --data-dir, --out, or the
// settings could not be saved.
inline constexpr int kExitFiles = 4;

// Runs script commands on a launched game, between frames. State and tree dumps go to `out`,
// failures to `err` (prefixed with `scriptName` and the line).
class ScriptRunner {
public:
    ScriptRunner(host::HeadlessDriver& driver, std::filesystem::path outDir, std::ostream& out, std::ostream& err,
                 std::string scriptName);

    // Checks the names and values the commands use against the game: globals, their values,
    // stored values and scene classes. The first wrong line, if any.
    std::optional<ScriptError> check(const std::vector<Command>& commands) const;

    // Runs every command in order; stops at the first failure. Returns an exit code.
    int run(const std::vector<Command>& commands);

private:
    int runOne(const Command& cmd);
    int fail(const Command& cmd, const std::string& message);
    int expectFailed(const Command& cmd, const std::string& message);
    void drag(const Command& cmd);
    int open(const Command& cmd);

    host::HeadlessDriver& m_driver;
    std::filesystem::path m_outDir;
    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_scriptName;
};

}  // namespace tools
