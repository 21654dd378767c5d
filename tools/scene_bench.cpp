#include "tools/scene_bench.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/core/image.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "host/headless/headless_driver.hpp"
#include "tools/autoplay.hpp"
#include "tools/autoplay_players.hpp"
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
constexpr double kTripGoal = 4.0;  // times less render time than full redraws
// Render time per frame of the trip drawn by parts, in copies of one whole frame: a frame that
// costs little more than moving it to the screen leaves the host its time.
constexpr double kTripCopiesGoal = 1.5;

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

// Heap bytes in use, to tell what the benchmark's own full-redraw renderer keeps.
double heapInUseMb() {
#if defined(__GLIBC__)
    const auto used = mallinfo2().uordblks;
#else
    const auto used = mallinfo().uordblks;  // the browser's allocator has only the older form
#endif
    return double(used) / (1024.0 * 1024.0);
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

// Draws each frame both ways, timing each: by redrawing only what changed since the frame
// before, with the game's renderer as the hosts draw them now, and anew in full, as every frame
// was once drawn, with a renderer of its own (so neither way finds pictures the other one
// resampled). Counts the frames whose two pictures differ, which would be a fault.
class FrameTimer {
public:
    // `changed` is the frame the game's renderer keeps up to date.
    FrameTimer(eng::Renderer& renderer, eng::Image& changed)
        : m_renderer(renderer), m_full(changed.width, changed.height), m_changed(changed) {}

    struct Times {
        double fullUs, changedUs;
        bool whole;  // the kept frame changed everywhere: drawn anew, or darkened by a fade
    };
    Times frame(const eng::Director& director) {
        const Clock::time_point t0 = Clock::now();
        const bool whole = m_renderer.updateFrame(director, m_changed).whole;
        const double changed = microsecondsSince(t0);
        const double heapBefore = heapInUseMb();
        const Clock::time_point t1 = Clock::now();
        m_fullRenderer.renderFrame(director, m_full);
        const double full = microsecondsSince(t1);
        m_fullRendererMb += heapInUseMb() - heapBefore;
        m_fullRendererPeakMb = std::max(m_fullRendererPeakMb, m_fullRendererMb);
        if (m_changed.pixels != m_full.pixels) ++m_mismatches;
        return {full, changed, whole};
    }
    int mismatches() const { return m_mismatches; }
    // The most memory the full redraws held at once: their renderer's keeping and their frame.
    double ownPeakMb() const {
        return m_fullRendererPeakMb + double(m_full.pixels.size() * sizeof(std::uint32_t)) / (1024.0 * 1024.0);
    }

private:
    eng::Renderer& m_renderer;
    eng::Renderer m_fullRenderer;
    eng::Image m_full;
    eng::Image& m_changed;
    int m_mismatches = 0;
    double m_fullRendererMb = 0, m_fullRendererPeakMb = 0;
};

struct SceneFigures {
    std::string scene;
    double buildMs = 0;
    int frames = 0;
    std::set<std::string> missing;  // pictures it drew without; its figures would mean nothing
    std::string leftFor;  // the scene it gave way to within the frames, if any
    Spread updateUs, fullUs, changedUs, fps;
};

SceneFigures measure(host::HeadlessDriver& driver, const std::string& name, int frames, FrameTimer& timer) {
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

    std::vector<double> update, full, changed, total;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point t0 = Clock::now();
        driver.step(1);
        const double u = microsecondsSince(t0);
        if (driver.runningSceneName() != name) {
            f.leftFor = driver.runningSceneName();
            break;
        }
        const FrameTimer::Times r = timer.frame(services.director);
        update.push_back(u);
        full.push_back(r.fullUs);
        changed.push_back(r.changedUs);
        total.push_back(u + r.changedUs);
    }
    if (const eng::Scene* running = driver.runningScene()) collectMissing(*running, f.missing);
    f.frames = static_cast<int>(update.size());
    f.updateUs = spreadOf(update);
    f.fullUs = spreadOf(full);
    f.changedUs = spreadOf(changed);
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

// "ok", or "MISSED" with the goal and why it matters: the figures are read by people who did
// not set the goals.
std::string verdict(bool ok, const char* goal) { return ok ? "ok" : std::string("MISSED: ") + goal; }

// Microseconds to copy one frame of `pixels` pixels with memcpy (the median of 101 copies): the
// cost of moving a finished frame, which the render times are measured against.
double frameCopyUs(std::size_t pixels) {
    std::vector<std::uint32_t> from(pixels, 0xff336699u), to(pixels);
    std::vector<double> times;
    for (int i = 0; i < 101; ++i) {
        const Clock::time_point t0 = Clock::now();
        std::memcpy(to.data(), from.data(), pixels * sizeof(std::uint32_t));
        times.push_back(microsecondsSince(t0));
        from[std::size_t(i)] = to[pixels - 1 - std::size_t(i)];  // so no copy can be left out
    }
    return spreadOf(times).median;
}


double ratio(double full, double changed) { return changed > 0 ? full / changed : 0; }

struct TripFigures {
    struct Share {
        int frames = 0, wholeFrames = 0;
        double fullUs = 0, changedUs = 0, wholeUs = 0;

        void add(const FrameTimer::Times& r) {
            ++frames;
            fullUs += r.fullUs;
            changedUs += r.changedUs;
            if (r.whole) {
                ++wholeFrames;
                wholeUs += r.changedUs;
            }
        }
    };
    Share all;
    std::map<std::string, Share> byScene;
    std::string stoppedBecause;  // empty when the trip reached its end
};

// One trip of the autoplay bot from the splash, with the launch values of the game state, every
// frame drawn and timed both ways.
TripFigures playTrip(host::HeadlessDriver& driver, FrameTimer& timer, std::uint32_t seed) {
    TripFigures t;
    app::resetGameState();
    if (!app::replaceSceneByName(driver.services(), "Splace_Screen")) return t;
    driver.step(1);
    driver.setFrameHook([&] {
        const FrameTimer::Times r = timer.frame(driver.director());
        t.all.add(r);
        t.byScene[driver.runningSceneName()].add(r);
    });
    std::ostringstream lines, messages;
    Autoplay bot(driver, defaultPlayers(), lines, messages, std::nullopt, seed);
    if (bot.run(1) != kExitOk) {
        std::istringstream said(messages.str());
        for (std::string line; std::getline(said, line);)
            if (!line.empty()) t.stoppedBecause = line;
    }
    driver.setFrameHook(nullptr);
    app::resetGameState();
    return t;
}

std::string sceneVerdict(const SceneFigures& f) {
    if (f.fps.median < kFpsGoal) return verdict(false, "400 fps, the headroom for 60 on a slow computer or in a browser");
    return verdict(f.buildMs <= kBuildGoalMs, "100 ms build, a scene switch the child does not wait for");
}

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
    services.renderer.updateFrame(services.director, frame);
    const double startUpMs = microsecondsSince(options.processStart) / 1000.0;
    // The splash as the player sees it, with what the launch prepares during it.
    driver.runUntil([&] { return driver.runningSceneName() == "MainScreen"; }, kSplashSeconds);

    FrameTimer timer(services.renderer, frame);
    std::vector<SceneFigures> rows;
    for (const std::string& name : benchOrder(app::sceneTable().names()))
        rows.push_back(measure(driver, name, options.frames, timer));
    app::resetGameState();
    const TripFigures trip = playTrip(driver, timer, options.seed);

    char line[512];
    std::snprintf(line, sizeof line,
                  "Scene benchmark: %d frames a scene at %d x %d, update and render on one core; scenes in the order\n"
                  "a trip meets them, after the splash, each built with what the scenes before it left decoded.\n"
                  "Every frame is drawn twice: in full, and by redrawing what changed (the frame rate counts this one)\n\n",
                  options.frames, frame.width, frame.height);
    out << line;
    std::snprintf(line, sizeof line, "%-26s %9s %6s %17s %17s %17s %13s %15s  %s\n", "scene", "build ms", "frames",
                  "update us med/p99", "full ms med/p99", "changed med/p99", "less med/p99", "fps med/p99",
                  "400 fps, 100 ms build");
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
        std::snprintf(line, sizeof line,
                      "%-26s %9.1f %6d %8.0f /%7.0f %8.2f /%7.2f %8.3f /%7.3f %5.1fx /%5.1fx %7.0f /%6.0f  %s%s\n",
                      f.scene.c_str(), f.buildMs, f.frames, f.updateUs.median, f.updateUs.p99, f.fullUs.median / 1000.0,
                      f.fullUs.p99 / 1000.0, f.changedUs.median / 1000.0, f.changedUs.p99 / 1000.0,
                      ratio(f.fullUs.median, f.changedUs.median), ratio(f.fullUs.p99, f.changedUs.p99), f.fps.median,
                      f.fps.p99, sceneVerdict(f).c_str(),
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
    if (trip.all.frames > 0) {
        const double full = trip.all.fullUs / trip.all.frames / 1000.0;
        const double changed = trip.all.changedUs / trip.all.frames / 1000.0;
        std::snprintf(line, sizeof line,
                      "\none autoplay trip, %d frames: render per frame %.3f ms in full, %.3f ms redrawing what changed: "
                      "%.1fx less   goal 4x  %s\n",
                      trip.all.frames, full, changed, ratio(full, changed),
                      verdict(ratio(full, changed) >= kTripGoal,
                              "4x less, the saving that lets a slow family computer keep the frame rate").c_str());
        out << line;
        const double copyMs = frameCopyUs(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) / 1000.0;
        const double copies = copyMs > 0 ? changed / copyMs : 0;
        std::snprintf(line, sizeof line,
                      "  redrawing what changed costs %.2f frame copies a frame (memcpy of %d x %d x 4: %.3f ms)   goal %.1f  %s\n",
                      copies, frame.width, frame.height, copyMs, kTripCopiesGoal,
                      verdict(copies <= kTripCopiesGoal,
                              "1.5 copies, a frame hardly dearer than moving it to the screen, so the host keeps its time").c_str());
        out << line;
        for (const auto& [scene, share] : trip.byScene) {
            std::snprintf(line, sizeof line, "  %-26s %6d frames %7.0f ms in full %6.0f ms changed %5.1fx  (changed everywhere: %d frames, %.0f ms)\n",
                          scene.c_str(), share.frames, share.fullUs / 1000.0, share.changedUs / 1000.0,
                          ratio(share.fullUs, share.changedUs), share.wholeFrames, share.wholeUs / 1000.0);
            out << line;
        }
        if (!trip.stoppedBecause.empty()) out << "  the trip stopped early: " << trip.stoppedBecause << "\n";
    }
    out << (timer.mismatches() == 0 ? "\nboth ways drew the same picture in every frame\n"
                                     : "\nFAULT: the two ways drew different pictures in " +
                                           std::to_string(timer.mismatches()) + " frames\n");
    const double memoryMb = peakResidentMb();
    std::snprintf(line, sizeof line, "\nstart-up to the first frame %7.1f ms   goal %4.0f ms  %s\n", startUpMs, kStartUpGoalMs,
                  verdict(startUpMs <= kStartUpGoalMs, "150 ms, the window shows its first picture at once").c_str());
    out << line;
    // The goal is the game's; the benchmark's second renderer and frame are its own overhead.
    const double gameMb = memoryMb - timer.ownPeakMb();
    std::snprintf(line, sizeof line,
                  "peak resident memory        %7.1f MB   of it the game's own about %.1f MB (the rest is this benchmark's\n"
                  "                                        full-redraw renderer and frame)   goal %4.0f MB  %s\n",
                  memoryMb, gameMb, kMemoryGoalMb,
                  verdict(gameMb <= kMemoryGoalMb, "120 MB for the game, room beside a browser on a family computer").c_str());
    out << line << std::flush;
    if (missing) return kExitFiles;
    return failed || timer.mismatches() > 0 ? kExitFailed : kExitOk;
}

}  // namespace tools
