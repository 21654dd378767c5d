#include "tools/headless_main.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <system_error>

#include "app/app_delegate.hpp"
#include "app/push_service.hpp"
#include "host/headless/headless_driver.hpp"
#include "tools/script.hpp"
#include "tools/script_runner.hpp"

namespace tools {
namespace {

// A fresh folder for a run without --data-dir, removed when the run ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wendo-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

int runHeadless(const HeadlessOptions& options) {
    if (options.mode == HeadlessOptions::Mode::Autoplay || options.mode == HeadlessOptions::Mode::Bench) {
        std::cerr << "wendo: " << (options.mode == HeadlessOptions::Mode::Bench ? "--bench" : "--autoplay")
                  << " is not available yet" << std::endl;
        return kExitNotAvailable;
    }

    const std::string scriptName = options.script.string();
    const auto text = readFile(options.script);
    if (!text) {
        std::cerr << "wendo: cannot read the script " << scriptName << std::endl;
        return kExitScriptError;
    }
    const ParsedScript script = parseScript(*text);
    if (script.error) {
        std::cerr << scriptName << ':' << script.error->line << ": " << script.error->message << std::endl;
        return kExitScriptError;
    }

    std::optional<TemporaryFolder> scratch;
    host::HeadlessConfig config;
    config.assetDirs = options.assetDirs;
    config.seed = options.seed;
    if (options.dataDir) {
        std::error_code ec;
        std::filesystem::create_directories(*options.dataDir, ec);
        config.dataDir = options.dataDir;
    } else {
        scratch.emplace();
        if (scratch->path().empty()) {
            std::cerr << "wendo: cannot make a temporary folder for the settings" << std::endl;
            return kExitFailed;
        }
        config.dataDir = scratch->path();
    }

    host::HeadlessDriver driver(config);
    app::LocalPushService push;
    auto game = std::make_unique<app::AppDelegate>(driver.services(), push);

    ScriptRunner runner(driver, options.outDir.value_or(std::filesystem::path(".")), std::cout, std::cerr, scriptName);
    // Names are checked against the game before anything runs, so a typo on the last line
    // does not cost a long run.
    if (const auto error = runner.check(script.commands)) {
        std::cerr << scriptName << ':' << error->line << ": " << error->message << std::endl;
        return kExitScriptError;
    }
    if (!driver.launch(*game)) {
        std::cerr << "wendo: the game failed to start" << std::endl;
        return kExitFailed;
    }
    const int code = runner.run(script.commands);
    driver.store().flush();
    return code;
}

}  // namespace tools
