#include "tools/scene_bench.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/core/image.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "host/headless/headless_driver.hpp"
#include "tools/boat_snapshot.hpp"
#include "tools/script_runner.hpp"

namespace tools {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFpsGoal = 400.0;
constexpr double kStartUpGoalMs = 150.0;
constexpr double kMemoryGoalMb = 120.0;
constexpr double kBuildGoalMs = 100.0;  // a scene switch the child does not wait for
constexpr double kSplashSeconds = 6.0;

double microsecondsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// A trip under way: boat 3 picked, the fruit aboard, food picked up, two missions won, the
// mid-trip screen seen, one trip done before. Set afresh for every scene, since some reset
// or draw parts of it.
void setTripGlobals() {
    app::resetGameState();
    WhichBoatSelected = 3;
    WhichPackate = 2;
    WhichFood = 4;
    const int plan[] = {0, 1, 2, 3, 8, 9, 10};
    std::copy(std::begin(plan), std::end(plan), WhichLevelScreenOpen);
    HowMuchLvlComplted = 2;
    HowmuchLvlOpen = 2;
    HowMuchtimeTravale = 1;
    isCompleted = true;
    isFoodCollectionViewOpen = true;
}

struct Spread {
    double median = 0;
    double p99 = 0;
};

Spread spreadOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(q * double(v.size()))) - 1)]; };
    return {at(0.5), at(0.99)};
}

// The scenes a trip goes through first, in its order, so that each is built with the pictures
// the scenes before it (and the launch) have left decoded, as a player meets it; the others
// follow in the table's order.
const char* const kPlayOrder[] = {"Splace_Screen", "MainScreen", "Boat_Selection_View", "Package_Taking_View",
                                  "Level_Screen"};

std::vector<std::string> benchOrder(std::vector<std::string> names) {
    std::vector<std::string> out;
    for (const char* name : kPlayOrder) {
        if (const auto it = std::find(names.begin(), names.end(), name); it != names.end()) {
            out.push_back(*it);
            names.erase(it);
        }
    }
    out.insert(out.end(), names.begin(), names.end());
    return out;
}

// Sprites of the running scene drawn from a file the catalog could not give.
void collectMissing(const eng::Node& node, std::set<std::string>& out) {
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node); sprite && !sprite->file().empty() &&
                                                                      !sprite->texture())
        out.insert(sprite->file());
    for (const auto& child : node.children()) collectMissing(*child, out);
}

struct SceneFigures {
    std::string scene;
    double buildMs = 0;
    int frames = 0;
    std::set<std::string> missing;  // pictures it drew without; its figures would mean nothing
    std::string leftFor;  // the scene it gave way to within the frames, if any
    Spread updateUs, renderUs, fps;
};

SceneFigures measure(host::HeadlessDriver& driver, const std::string& name, int frames, eng::Image& frame) {
    eng::Services& services = driver.services();
    SceneFigures f;
    f.scene = name;
    setTripGlobals();
    const auto snapshot = undecoratedBoatSnapshot(services, WhichBoatSelected);

    const Clock::time_point built = Clock::now();
    auto scene = app::sceneTable().create(name, services, snapshot.get());
    f.buildMs = microsecondsSince(built) / 1000.0;
    if (!scene) return f;
    collectMissing(*scene, f.missing);
    services.director.replaceScene(std::move(scene));
    driver.step(1);  // the change lands at the end of a frame

    std::vector<double> update, render, total;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point t0 = Clock::now();
        driver.step(1);
        const double u = microsecondsSince(t0);
        if (driver.runningSceneName() != name) {
            f.leftFor = driver.runningSceneName();
            break;
        }
        const Clock::time_point t1 = Clock::now();
        services.renderer.renderFrame(services.director, frame);
        const double r = microsecondsSince(t1);
        update.push_back(u);
        render.push_back(r);
        total.push_back(u + r);
    }
    if (const eng::Scene* running = driver.runningScene()) collectMissing(*running, f.missing);
    f.frames = static_cast<int>(update.size());
    f.updateUs = spreadOf(update);
    f.renderUs = spreadOf(render);
    const Spread t = spreadOf(total);
    // The slow frames give the low rate.
    f.fps = {t.median > 0 ? 1e6 / t.median : 0, t.p99 > 0 ? 1e6 / t.p99 : 0};
    return f;
}

// Peak resident memory in MB: the kernel's high-water mark, or getrusage's.
double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

const char* verdict(bool ok) { return ok ? "ok" : "MISSED"; }

}  // namespace

int runSceneBench(host::HeadlessDriver& driver, eng::Application& game, std::ostream& out,
                  const SceneBenchOptions& options) {
    eng::Services& services = driver.services();
    const eng::Size size = services.director.frameSize();
    eng::Image frame(static_cast<int>(size.width), static_cast<int>(size.height));

    if (!driver.launch(game)) {
        out << "wendo: the game failed to start" << std::endl;
        return 1;
    }
    driver.step(1);
    services.renderer.renderFrame(services.director, frame);
    const double startUpMs = microsecondsSince(options.processStart) / 1000.0;
    // The splash as the player sees it, with what the launch prepares during it.
    driver.runUntil([&] { return driver.runningSceneName() == "MainScreen"; }, kSplashSeconds);

    std::vector<SceneFigures> rows;
    for (const std::string& name : benchOrder(app::sceneTable().names()))
        rows.push_back(measure(driver, name, options.frames, frame));
    app::resetGameState();

    char line[256];
    std::snprintf(line, sizeof line,
                  "Scene benchmark: %d frames a scene at %d x %d, update and render on one core; scenes in the order\n"
                  "a trip meets them, after the splash, each built with what the scenes before it left decoded\n\n",
                  options.frames, frame.width, frame.height);
    out << line;
    std::snprintf(line, sizeof line, "%-26s %9s %6s %17s %17s %15s  %s\n", "scene", "build ms", "frames",
                  "update us med/p99", "render ms med/p99", "fps med/p99", "400 fps, 100 ms build");
    out << line;
    int failed = 0;
    bool missing = false;
    for (const SceneFigures& f : rows) {
        if (!f.missing.empty()) {
            std::snprintf(line, sizeof line, "%-26s  no figures: %zu pictures missing, first %s\n", f.scene.c_str(),
                          f.missing.size(), f.missing.begin()->c_str());
            out << line;
            missing = true;
            continue;
        }
        if (f.frames == 0) {
            std::snprintf(line, sizeof line, "%-26s %9.1f  could not be built or run\n", f.scene.c_str(), f.buildMs);
            out << line;
            ++failed;
            continue;
        }
        std::snprintf(line, sizeof line, "%-26s %9.1f %6d %8.0f /%7.0f %8.2f /%7.2f %7.0f /%6.0f  %s%s\n",
                      f.scene.c_str(), f.buildMs, f.frames, f.updateUs.median, f.updateUs.p99, f.renderUs.median / 1000.0,
                      f.renderUs.p99 / 1000.0, f.fps.median, f.fps.p99,
                      verdict(f.fps.median >= kFpsGoal && f.buildMs <= kBuildGoalMs),
                      f.leftFor.empty() ? "" : ("  (then left for " + f.leftFor + ")").c_str());
        out << line;
    }
    // The scene with the slowest median frame, and how slow its slow frames get.
    const SceneFigures* heaviest = nullptr;
    for (const SceneFigures& f : rows)
        if (f.frames > 0 && f.missing.empty() && (!heaviest || f.fps.median < heaviest->fps.median)) heaviest = &f;
    if (heaviest) {
        std::snprintf(line, sizeof line, "\nheaviest scene %s: %.0f fps median, %.0f fps p99 (%.2f ms a frame)\n",
                      heaviest->scene.c_str(), heaviest->fps.median, heaviest->fps.p99, 1000.0 / heaviest->fps.p99);
        out << line;
    }
    const double memoryMb = peakResidentMb();
    std::snprintf(line, sizeof line, "\nstart-up to the first frame %7.1f ms   goal %4.0f ms  %s\n", startUpMs, kStartUpGoalMs,
                  verdict(startUpMs <= kStartUpGoalMs));
    out << line;
    std::snprintf(line, sizeof line, "peak resident memory        %7.1f MB   goal %4.0f MB  %s\n", memoryMb, kMemoryGoalMb,
                  verdict(memoryMb <= kMemoryGoalMb));
    out << line << std::flush;
    if (missing) return kExitFiles;
    return failed ? kExitFailed : kExitOk;
}

}  // namespace tools
