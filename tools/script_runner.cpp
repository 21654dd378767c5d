/*
 * Carries out parsed commands on a running game through the headless driver. It expects check to
 * pass before run starts: check compares names and values with the game's tables without touching
 * the driver, and run then relies on them. Game time advances only in commands that step frames,
 * such as a wait, a drag or opening a scene. Each command gives an exit code, and the first one
 * other than kExitOk ends the run, leaving the game as the earlier commands made it.
 */
#include "tools/script_runner.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <system_error>

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "host/headless/headless_driver.hpp"
#include "tools/boat_snapshot.hpp"
#include "tools/game_globals.hpp"
#include "tools/state_dump.hpp"

namespace tools {
namespace {

using K = Command::Kind;

// Brings a value to the one spelling that ExpectStore compares: "007" becomes "7". Text with
// anything after the digits, such as "1.5", and numbers too large for an int give nothing.
std::optional<std::string> storeValueText(std::string_view text) {
    if (text == "true" || text == "false") return std::string(text);
    int v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return std::to_string(v);
}

// Rounds to the nearest frame, so a time shorter than half a frame gives 0.
int framesFor(double seconds) {
    return int(std::lround(seconds / host::HeadlessDriver::kFrame));
}

}  // namespace

// The driver and both streams are held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(host::HeadlessDriver& driver, std::filesystem::path outDir, std::ostream& out,
                           std::ostream& err, std::string scriptName)
    : m_driver(driver), m_outDir(std::move(outDir)), m_out(out), m_err(err), m_scriptName(std::move(scriptName)) {}

std::optional<ScriptError> ScriptRunner::check(const std::vector<Command>& commands) const {
    const app::SceneTable& scenes = app::sceneTable();
    for (const Command& c : commands) {
        const auto error = [&](std::string message) { return ScriptError{c.line, std::move(message)}; };
        switch (c.kind) {
        case K::ExpectScene:
        case K::UntilScene:
        case K::Open:
            if (!scenes.contains(c.name)) return error("no scene class " + excerpt(c.name) + " in this game");
            break;
        case K::ExpectGlobal:
        case K::SetGlobal:
            if (!GameGlobals::contains(c.name)) return error("unknown global " + excerpt(c.name));
            // Only setting needs a writable global; a script may still expect the value of a
            // read-only one.
            if (c.kind == K::SetGlobal && !GameGlobals::isWritable(c.name))
                return error(c.name + " cannot be set");
            if (!GameGlobals::canonical(c.name, c.value))
                return error(excerpt(c.value) + " is not a value of " + c.name);
            break;
        case K::ExpectStore:
            // The key is not checked here: one absent from the store shows up at run time as
            // "missing".
            if (!storeValueText(c.value)) return error("a stored value is true, false or a whole number, not " + excerpt(c.value));
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

int ScriptRunner::run(const std::vector<Command>& commands) {
    for (const Command& c : commands)
        if (const int code = runOne(c); code != kExitOk) return code;
    return kExitOk;
}

// Returns the exit code so that a caller can report and leave in one statement.
int ScriptRunner::fail(const Command& cmd, const std::string& message) {
    m_err << m_scriptName << ':' << cmd.line << ": " << message << std::endl;
    return kExitFailed;
}

int ScriptRunner::expectFailed(const Command& cmd, const std::string& message) {
    m_err << "expect failed: " << m_scriptName << ':' << cmd.line << ": " << message << std::endl;
    return kExitFailed;
}

// A time that gives 4 frames puts the finger down in the first, then moves it to 1/3, 2/3 and the
// whole of the way.
void ScriptRunner::drag(const Command& cmd) {
    const eng::Vec2 from{float(cmd.numbers[0]), float(cmd.numbers[1])};
    const eng::Vec2 to{float(cmd.numbers[2]), float(cmd.numbers[3])};
    // The finger goes down in the first frame and moves in each of the others, reaching the end
    // point in the last; it lifts there at the start of the next.
    const int frames = std::max(1, framesFor(cmd.numbers[4]));
    m_driver.touchDown(from);
    m_driver.step(1);
    // With a single frame the loop is skipped, which also avoids dividing by zero; the finger then
    // lifts at `to` without a move before it.
    for (int i = 1; i < frames; ++i) {
        const float f = float(i) / float(frames - 1);
        m_driver.touchMove(from + (to - from) * f);
        m_driver.step(1);
    }
    m_driver.touchUp(to);
}

int ScriptRunner::open(const Command& cmd) {
    // Scenes without a snapshot ignore it; the others copy its texture, so it may go after.
    const auto snapshot = undecoratedBoatSnapshot(m_driver.services(), std::clamp(WhichBoatSelected, 1, 7));
    auto scene = app::sceneTable().create(cmd.name, m_driver.services(), snapshot.get());
    // The check guards the name, but building can still fail; the running scene is replaced only
    // once the new one exists.
    if (!scene) return fail(cmd, "the scene " + excerpt(cmd.name) + " could not be built");
    m_driver.director().replaceScene(std::move(scene));
    // The change lands at the end of a frame: run it, so the next line sees the new scene.
    m_driver.step(1);
    return kExitOk;
}

// Reads `numbers` by index without looking at its size, so commands must have the form that
// parseScript gives them.
int ScriptRunner::runOne(const Command& c) {
    const auto point = [&](std::size_t i) { return eng::Vec2{float(c.numbers[i]), float(c.numbers[i + 1])}; };
    switch (c.kind) {
    case K::Wait:
        m_driver.step(framesFor(c.numbers[0]));
        return kExitOk;
    case K::Down:
        m_driver.touchDown(point(0));
        return kExitOk;
    case K::Move:
        m_driver.touchMove(point(0));
        return kExitOk;
    case K::Up:
        m_driver.touchUp(point(0));
        return kExitOk;
    case K::Tap:
        m_driver.tap(point(0));
        return kExitOk;
    case K::Drag:
        drag(c);
        return kExitOk;
    case K::KeyBack:
        m_driver.keyRelease(eng::kKeyBack);
        return kExitOk;
    case K::Background:
        m_driver.background();
        return kExitOk;
    case K::Foreground:
        m_driver.foreground();
        return kExitOk;
    case K::Shot: {
        std::error_code ec;
        // The error code keeps this call from throwing; a shot that cannot be written is reported
        // by the test of saveScreenshot below.
        std::filesystem::create_directories(m_outDir, ec);
        const auto file = m_outDir / (c.name + ".png");
        if (!m_driver.saveScreenshot(file)) {
            // fail is used for its message only; its code is replaced by kExitFiles, to tell a
            // file problem from a failed expectation.
            fail(c, "cannot write " + file.string());
            return kExitFiles;
        }
        return kExitOk;
    }
    case K::State:
        m_out << stateJson(m_driver) << std::endl;
        return kExitOk;
    case K::Tree: {
        const eng::Scene* scene = m_driver.runningScene();
        // With no scene running the dump is the word "null", so the command still writes its line
        // and does not fail.
        m_out << (scene ? treeJson(*scene) : std::string("null")) << std::endl;
        return kExitOk;
    }
    case K::ExpectScene: {
        const std::string actual = m_driver.runningSceneName();
        if (actual != c.name) return expectFailed(c, "scene is " + excerpt(actual) + ", expected " + excerpt(c.name));
        return kExitOk;
    }
    case K::ExpectGlobal: {
        const std::string actual = GameGlobals::valueText(c.name).value_or("");
        // The expected text goes through the same canonical form that check tried, so a different
        // spelling of one value does not count as a mismatch.
        const std::string expected = GameGlobals::canonical(c.name, c.value).value_or(c.value);
        if (actual != expected)
            return expectFailed(c, c.name + " is " + excerpt(actual) + ", expected " + excerpt(expected));
        return kExitOk;
    }
    case K::ExpectStore: {
        const auto entries = m_driver.store().entries();
        // A value that passed check is never the word "missing", so an absent key always fails the
        // expectation.
        std::string actual = "missing";
        if (const auto it = entries.find(c.name); it != entries.end()) {
            // Booleans and numbers are told apart: a stored true reads "true" and does not match
            // an expected 1. What is not a bool must be an int, as std::get throws on another
            // type.
            if (const bool* b = std::get_if<bool>(&it->second)) actual = *b ? "true" : "false";
            else actual = std::to_string(std::get<int>(it->second));
        }
        const std::string expected = storeValueText(c.value).value_or(c.value);
        if (actual != expected)
            return expectFailed(c, "store " + excerpt(c.name) + " is " + excerpt(actual) + ", expected " + excerpt(expected));
        return kExitOk;
    }
    case K::UntilScene: {
        const auto there = [&] { return m_driver.runningSceneName() == c.name; };
        // Asking first lets a scene that is already running pass without spending game time, even
        // with a limit of 0 seconds. The limit is numbers[0], the only number this command stores.
        if (there() || m_driver.runUntil(there, c.numbers[0])) return kExitOk;
        std::ostringstream msg;
        msg << "scene is " << excerpt(m_driver.runningSceneName()) << " after " << c.numbers[0] << " s, expected "
            << excerpt(c.name);
        return expectFailed(c, msg.str());
    }
    case K::SetGlobal:
        // set hands back an error text when it refuses, so a value here means failure.
        if (const auto error = GameGlobals::set(c.name, c.value)) return fail(c, *error);
        return kExitOk;
    case K::Open:
        return open(c);
    }
    return kExitOk;
}

}  // namespace tools
