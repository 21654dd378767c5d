#include "tools/headless_main.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <system_error>

#include "app/app_delegate.hpp"
#include "app/push_service.hpp"
#include "engine/settings/data_folder_lock.hpp"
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
        // mkdtemp replaces the X's with a unique name inside the string itself and makes the
        // folder. If it fails, m_path stays empty, which the caller tests for and which keeps the
        // destructor from removing anything.
        std::string pattern = (std::filesystem::temp_directory_path() / "wendo-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TemporaryFolder() {
        // With an error code passed in, remove_all reports a failed removal here instead of
        // throwing out of the destructor.
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder too, perhaps while the other object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::optional<ParsedScript> readScriptFile(const std::filesystem::path& file) {
    ParsedScript script = readScript(file);
    if (!script.error) return script;
    if (script.error->line == 0) std::cerr << "wendo: " << script.error->message << std::endl;
    else std::cerr << file.string() << ':' << script.error->line << ": " << script.error->message << std::endl;
    return std::nullopt;
}

int runScript(host::HeadlessDriver& driver, eng::Application& game, const HeadlessOptions& options,
              const ParsedScript& script) {
    const std::string scriptName = options.script.string();
    // Without an out folder the runner gets the current one, which prepareFolder has not tried.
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

// Makes a folder the run writes to and proves a file can be made in it; the problem, if any.
std::optional<std::string> prepareFolder(const std::filesystem::path& dir, const std::string& what) {
    const std::string name = what + " " + dir.string();
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) return name + " is not a folder";
    // Makes missing parents too, and reports no error for a folder that already exists.
    std::filesystem::create_directories(dir, ec);
    if (ec) return name + " cannot be made (" + ec.message() + ")";
    // mkstemp picks a name not yet in use, so the probe cannot overwrite a file that is already
    // there.
    std::string probe = (dir / ".write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return name + " cannot be written (" + std::error_code(errno, std::generic_category()).message() + ")";
    ::close(fd);
    std::filesystem::remove(probe, ec);
    return std::nullopt;
}

// The settings store's own lines (a damaged file set aside, a failed save) go to stderr: a
// headless run shows no other diagnostics, and these mean lost values.
std::vector<std::string> settingsLines(const eng::Diagnostics& diagnostics, std::size_t from) {
    std::vector<std::string> out;
    const auto lines = diagnostics.lines();
    // `from` is an index into all the diagnostics lines, not just the settings ones, so callers
    // pass 0 or an earlier size of the whole list.
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].starts_with("settings:")) out.push_back("wendo: " + lines[i]);
    return out;
}

}  // namespace

int runHeadless(const HeadlessOptions& options) {
    std::optional<ParsedScript> script;
    if (options.mode == HeadlessOptions::Mode::Script) {
        script = readScriptFile(options.script);
        if (!script) return kExitScriptError;
    }

    std::optional<TemporaryFolder> scratch;
    host::HeadlessConfig config;
    config.assetDirs = options.assetDirs;
    config.seed = options.seed;
    if (options.dataDir) {
        if (const auto problem = prepareFolder(*options.dataDir, "the settings folder")) {
            std::cerr << "wendo: " << *problem << std::endl;
            return kExitFiles;
        }
        config.dataDir = options.dataDir;
    } else {
        scratch.emplace();
        if (scratch->path().empty()) {
            std::cerr << "wendo: cannot make a temporary folder for the settings" << std::endl;
            return kExitFiles;
        }
        config.dataDir = scratch->path();
    }

    if (options.outDir) {
        if (const auto problem = prepareFolder(*options.outDir, "the --out folder")) {
            std::cerr << "wendo: " << *problem << std::endl;
            return kExitFiles;
        }
    }

    // Held until the run ends: a second copy on the folder would take back what this one saves.
    const eng::DataFolderLock lock(*config.dataDir);
    if (lock.state() == eng::DataFolderLock::State::Busy) {
        std::cerr << "wendo: " << lock.problem() << std::endl;
        return kExitFiles;
    }
    host::HeadlessDriver driver(config);
    for (const std::string& line : settingsLines(driver.diagnostics(), 0)) std::cerr << line << std::endl;
    const std::size_t loadLines = driver.diagnostics().lines().size();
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
    if (!driver.store().flush()) {
        // The launch flushes too; the last failure says it all.
        const auto failures = settingsLines(driver.diagnostics(), loadLines);
        std::cerr << (failures.empty() ? "wendo: the settings could not be saved in " + config.dataDir->string()
                                       : failures.back())
                  << std::endl;
        if (code == kExitOk) code = kExitFiles;
    }
    return code;
}

}  // namespace tools
