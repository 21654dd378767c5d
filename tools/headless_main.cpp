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
#include "tools/autoplay.hpp"
#include "tools/autoplay_players.hpp"
#include "tools/scene_bench.hpp"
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

std::optional<ParsedScript> readScript(const std::filesystem::path& file) {
    const std::string name = file.string();
    const auto text = readFile(file);
    if (!text) {
        std::cerr << "wendo: cannot read the script " << name << std::endl;
        return std::nullopt;
    }
    ParsedScript script = parseScript(*text);
    if (script.error) {
        std::cerr << name << ':' << script.error->line << ": " << script.error->message << std::endl;
        return std::nullopt;
    }
    return script;
}

int runScript(host::HeadlessDriver& driver, eng::Application& game, const HeadlessOptions& options,
              const ParsedScript& script) {
    const std::string scriptName = options.script.string();
    ScriptRunner runner(driver, options.outDir.value_or(std::filesystem::path(".")), std::cout, std::cerr, scriptName);
    // Names are checked against the game before anything runs, so a typo on the last line
    // does not cost a long run.
    if (const auto error = runner.check(script.commands)) {
        std::cerr << scriptName << ':' << error->line << ": " << error->message << std::endl;
        return kExitScriptError;
    }
    if (!driver.launch(game)) {
        std::cerr << "wendo: the game failed to start" << std::endl;
        return kExitFailed;
    }
    return runner.run(script.commands);
}

int runAutoplay(host::HeadlessDriver& driver, eng::Application& game, const HeadlessOptions& options) {
    if (!driver.launch(game)) {
        std::cerr << "wendo: the game failed to start" << std::endl;
        return kExitFailed;
    }
    Autoplay bot(driver, defaultPlayers(), std::cout, std::cerr, options.outDir, options.seed);
    return bot.run(options.trips);
}

}  // namespace

int runHeadless(const HeadlessOptions& options) {
    std::optional<ParsedScript> script;
    if (options.mode == HeadlessOptions::Mode::Script) {
        script = readScript(options.script);
        if (!script) return kExitScriptError;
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

    int code = kExitOk;
    switch (options.mode) {
    case HeadlessOptions::Mode::Script: code = runScript(driver, *game, options, *script); break;
    case HeadlessOptions::Mode::Autoplay: code = runAutoplay(driver, *game, options); break;
    case HeadlessOptions::Mode::Bench:
        code = runSceneBench(driver, *game, std::cout, {.frames = options.benchFrames, .seed = options.seed, .processStart = options.processStart});
        break;
    }
    driver.store().flush();
    return code;
}

}  // namespace tools
