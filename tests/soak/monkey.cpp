/*
 * Plays the headless game with random but repeatable input and stops at the first broken rule.
 * run() launches the game, then for each event picks a kind, carries it out and lets some frames
 * pass. Actions move the game through frame(), which steps it once and runs the per-frame checks;
 * a false result travels back up to run(), which returns what was gathered so far. The monkey's
 * choices draw from one generator, so the seed and the order of the draws together decide a run.
 * Beside this, a crash note is kept up to date for the handlers that run when the process dies.
 */
#include "tests/soak/monkey.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/soak/sanitizer_build.hpp"
#include "tests/soak/socket_watch.hpp"
#include "tests/soak/trip_globals.hpp"

#ifdef WENDO_SOAK_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace soak {

namespace {

constexpr float kWidth = 1024.0f;
constexpr float kHeight = 768.0f;
// A quarter of the window, 196608 square points: a 512 by 384 box is already too large to be a
// target.
constexpr float kBackdropArea = kWidth * kHeight / 4;
constexpr int kSecond = 60;  // frames
constexpr const char* kSeaMap = "Level_Screen";

// What the crash note says; written at every event, read only by the crash handlers.
char g_crashNote[256] = "the soak had not started";

void writeCrashNote() {
    const char prefix[] = "\nsoak: the game died at ";
    const char suffix[] = "\n";
    // write() is what a signal handler may call; a short write only shortens the note.
    [[maybe_unused]] ssize_t a = write(STDERR_FILENO, prefix, sizeof prefix - 1);
    // strnlen keeps the read inside the buffer even if the crash came halfway through rewriting
    // the note.
    [[maybe_unused]] ssize_t b = write(STDERR_FILENO, g_crashNote, strnlen(g_crashNote, sizeof g_crashNote));
    [[maybe_unused]] ssize_t c = write(STDERR_FILENO, suffix, sizeof suffix - 1);
}

// Puts the default action back before raising the signal again, so the process still dies of the
// same signal and its parent sees the true cause; without the reset the raise would lead back
// here.
void onFatalSignal(int sig) {
    writeCrashNote();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Events count from 0, so replaying event 41 takes a run of 42 events; hence event + 1. A long
// scene name is cut to fit the buffer.
void setCrashNote(std::uint32_t seed, int event, const std::string& scene) {
    std::snprintf(g_crashNote, sizeof g_crashNote, "seed %u, event %d, scene %s (replay: --seed %u --events %d)", seed,
                  event, scene.empty() ? "(none)" : scene.c_str(), seed, event + 1);
}

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    // FNV-1a over the bytes of v.
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xffu;
        h *= 1099511628211ull;
    }
    return h;
}

// Each character goes in as a full 64-bit value. Reading it as unsigned char keeps bytes above 127
// from being sign-extended, so the digest does not depend on whether plain char is signed. An
// empty string leaves h as it was.
std::uint64_t mix(std::uint64_t h, const std::string& s) {
    for (unsigned char ch : s) h = mix(h, ch);
    return h;
}

}  // namespace

std::string SoakResult::describe() const {
    char line[512];
    if (failure) {
        std::snprintf(line, sizeof line,
                      "seed %u: FAILED at event %d in %s: %s (replay: --seed %u --events %d); %d events, %llu frames",
                      seed, failure->event, failure->scene.c_str(), failure->what.c_str(), seed, failure->event + 1,
                      eventsRun, static_cast<unsigned long long>(frames));
    } else {
        std::snprintf(line, sizeof line, "seed %u: %d events, %llu frames, %zu scenes (%zu by play), ok", seed,
                      eventsRun, static_cast<unsigned long long>(frames), scenesSeen.size(), scenesPlayedTo.size());
    }
    return line;
}

void installCrashNote() {
    static bool installed = false;
    if (installed) return;
    installed = true;
#ifdef WENDO_SOAK_SANITIZED
    // The sanitizers own the crash signals and print their report; they call this last.
    __sanitizer_set_death_callback(writeCrashNote);
    // Of the signals handled in a plain build, just SIGABRT is taken here; the rest stay with the
    // sanitizer, whose death callback writes the note.
    for (int sig : {SIGABRT}) signal(sig, onFatalSignal);
#else
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(sig, onFatalSignal);
#endif
}

// m_checks keeps working with m_game's driver and m_watch, so both must be declared before it in
// the class. The game and the monkey get the same seed, which is why one number is enough to
// replay a run.
Monkey::Monkey(MonkeyConfig config)
    : m_config(config),
      m_rng(config.seed),
      m_game([&] {
          host::HeadlessConfig c = support::defaultConfig();
          c.seed = config.seed;
          return c;
      }()),
      m_checks(m_game.driver(), m_watch) {
    m_snapshot = makeBoatSnapshot();
    m_result.seed = config.seed;
    // The FNV-1a starting value that goes with the multiplier in mix().
    m_result.trace = 14695981039346656037ull;
}

Monkey::~Monkey() = default;

SoakResult Monkey::run() {
    installCrashNote();
    // The socket baseline is taken before the launch, so the launch itself is checked too, while
    // sockets the process already had open do not count.
    m_socketsAtStart = tools::openSocketCount();
    m_socketCallsAtStart = socketCallCount();
    setCrashNote(m_config.seed, 0, "launch");
    if (!m_game.launch()) {
        fail("the launch hook failed");
        return m_result;
    }
    if (!checkNoSocket()) return m_result;
    for (m_event = 0; m_event < m_config.events; ++m_event) {
        const std::string scene = m_game.driver().runningSceneName();
        setCrashNote(m_config.seed, m_event, scene);
        const Kind kind = pickKind();
        // Uses the scene name read before the event, since the event may well replace the scene.
        // Both are mixed in before the event runs, so a failed run's digest includes the event
        // that broke it.
        m_result.trace = mix(mix(m_result.trace, static_cast<std::uint64_t>(kind)), scene);
        if (!runEvent(kind) || !checkNoSocket()) return m_result;
        // Time to let scripts run between the child's actions: mostly a moment, now and then
        // long enough for an intro or a whole scripted scene.
        const int gap = chance(0.1) ? uniform(kSecond, 6 * kSecond) : uniform(0, 12);
        if (!frames(gap)) return m_result;
        // With renderEvery at 64 this draws after events 0, 64, 128 and so on. The test for above
        // 0 comes first, as it also prevents a division by zero.
        if (m_config.renderEvery > 0 && m_event % m_config.renderEvery == 0) (void)m_game.driver().renderFrame();
        ++m_result.eventsRun;
    }
    m_result.trace = mix(m_result.trace, m_result.frames);
    m_result.scenesPlayedTo = m_watch.playedTo();
    return m_result;
}

// Both ends are included. Adding, removing or reordering a draw shifts the later ones, so seeds
// noted earlier would then replay a different run.
int Monkey::uniform(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(m_rng);
}

bool Monkey::chance(double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng) < p;
}

Monkey::Kind Monkey::pickKind() {
    // On the sea map the child mostly holds a finger on the water; elsewhere taps and drags.
    const bool seaMap = m_game.driver().runningSceneName() == kSeaMap;
    struct Weighted {
        Kind kind;
        double sea, elsewhere;
    };
    // The weights need not add up to 100, as the total is computed below. A pick of 50 on the sea
    // map goes 50 - 30 = 20, 20 - 12 = 8, 8 - 40 = -32, which gives Hold; elsewhere 50 - 46 = 4, 4
    // - 24 = -20 gives Drag.
    static constexpr Weighted kWeights[] = {
        {Kind::Tap, 30, 46},       {Kind::Drag, 12, 24},      {Kind::Hold, 40, 8},
        {Kind::BackKey, 2, 3},     {Kind::Background, 2, 3},  {Kind::OpenByName, 3, 3},
        {Kind::Wait, 12, 14},
    };
    double total = 0;
    for (const Weighted& w : kWeights) total += seaMap ? w.sea : w.elsewhere;
    double pick = std::uniform_real_distribution<double>(0.0, total)(m_rng);
    for (const Weighted& w : kWeights) {
        pick -= seaMap ? w.sea : w.elsewhere;
        if (pick < 0) return w.kind;
    }
    // Reached if rounding leaves the pick at zero or just above after the last weight.
    return Kind::Wait;
}

std::vector<Monkey::Target> Monkey::targets() {
    std::vector<Target> out;
    eng::Scene* scene = m_game.driver().runningScene();
    if (!scene) return out;
    // Every sprite drawn from a file with a box on screen is something a finger may go for;
    // hidden ones too (they still answer hit tests), though less often. Backdrops that fill
    // much of the window are no target: the points thrown anywhere cover them.
    const auto visit = [&](auto& self, const eng::Node& node, bool shown) -> void {
        // A hidden parent hides its whole subtree, so the flag is handed down rather than read
        // from each node alone.
        shown = shown && node.isVisible();
        if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node); sprite && !sprite->file().empty()) {
            const eng::Rect box = node.worldBoundingBox();
            const float x0 = std::max(box.minX(), 0.0f), x1 = std::min(box.maxX(), kWidth);
            const float y0 = std::max(box.minY(), 0.0f), y1 = std::min(box.maxY(), kHeight);
            const bool onScreen = x1 > x0 && y1 > y0;
            if (onScreen && (x1 - x0) * (y1 - y0) < kBackdropArea) out.push_back({{x0, y0, x1 - x0, y1 - y0}, shown, sprite->file()});
        }
        for (const auto& child : node.children()) self(self, *child, shown);
    };
    visit(visit, *scene, true);
    return out;
}

// The box was clipped to a non-empty part of the window, so both ranges are valid. The braces fix
// the order of the draws: x first, then y.
eng::Vec2 Monkey::pointOn(const Target& target) {
    std::uniform_real_distribution<float> fx(target.box.minX(), target.box.maxX());
    std::uniform_real_distribution<float> fy(target.box.minY(), target.box.maxY());
    return {fx(m_rng), fy(m_rng)};
}

eng::Vec2 Monkey::anyPoint() {
    // A few points fall just outside the window, as a mouse dragged off it gives.
    const float margin = chance(0.05) ? 40.0f : 0.0f;
    std::uniform_real_distribution<float> fx(-margin, kWidth + margin);
    std::uniform_real_distribution<float> fy(-margin, kHeight + margin);
    return {fx(m_rng), fy(m_rng)};
}

// Null means "no target", for an empty list or in 15% of the picks. With three shown and four
// hidden targets at 0.25, the weights sum to 4: each shown one gets a quarter, the hidden ones
// share the last quarter. The result points into `all`, which must outlive it.
const Monkey::Target* Monkey::pickTarget(const std::vector<Target>& all, double hiddenWeight) {
    if (all.empty() || chance(0.15)) return nullptr;
    std::vector<double> weights;
    weights.reserve(all.size());
    for (const Target& t : all) weights.push_back(t.visible ? 1.0 : hiddenWeight);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    return &all[pick(m_rng)];
}

eng::Vec2 Monkey::pointOnOrAnywhere(const Target* target) {
    return target ? pointOn(*target) : anyPoint();
}

// `from` must point into `all`, because it is told apart from its twins by address; a copy would
// count as its own twin.
eng::Vec2 Monkey::dropPoint(const std::vector<Target>& all, const Target* from) {
    if (from && chance(0.5)) {
        std::vector<const Target*> twins;
        for (const Target& t : all) {
            if (&t != from && t.file == from->file) twins.push_back(&t);
        }
        if (!twins.empty()) return pointOn(*twins[static_cast<std::size_t>(uniform(0, int(twins.size()) - 1))]);
    }
    return pointOnOrAnywhere(pickTarget(all, 1.0));
}

// Steps a single frame at a time because the checks look at what happened since the previous
// frame, such as two scenes built at once. The scene is recorded before the checks, so a scene
// that fails at once is still listed as seen.
bool Monkey::frame() {
    m_game.driver().step(1);
    ++m_result.frames;
    if (const eng::Scene* scene = m_game.driver().runningScene(); scene && scene->id() != m_lastSceneId) {
        m_lastSceneId = scene->id();
        m_result.scenesSeen.insert(scene->className());
    }
    if (auto broken = m_checks.afterFrame()) {
        fail(*broken);
        return false;
    }
    return true;
}

bool Monkey::frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (!frame()) return false;
    }
    return true;
}

bool Monkey::runEvent(Kind kind) {
    switch (kind) {
        case Kind::Tap: return tap();
        case Kind::Drag: return drag();
        case Kind::Hold: return hold();
        case Kind::BackKey: return backKey();
        case Kind::Background: return background();
        case Kind::OpenByName: return openByName();
        case Kind::Wait: return frames(uniform(1, 2 * kSecond));
    }
    return true;
}

bool Monkey::tap() {
    host::HeadlessDriver& d = m_game.driver();
    const eng::Vec2 p = aimedPoint(targets());
    d.touchDown(p);
    // At least one frame passes between press and release, so the game gets to run with the finger
    // down. If a rule breaks here the finger stays down, as the run ends anyway.
    if (!frames(chance(0.2) ? uniform(2, 20) : 1)) return false;
    d.touchUp(p);
    return frame();
}

bool Monkey::drag() {
    host::HeadlessDriver& d = m_game.driver();
    const std::vector<Target> all = targets();
    const Target* grabbed = pickTarget(all);
    const eng::Vec2 from = pointOnOrAnywhere(grabbed);
    const eng::Vec2 to = dropPoint(all, grabbed);
    d.touchDown(from);
    if (!frame()) return false;
    const int moves = uniform(2, 24);
    for (int i = 1; i <= moves; ++i) {
        // The last step has t = 1 and so lands on the end point. From (100, 100) to (500, 300) in
        // 4 moves the finger visits (200, 150), (300, 200), (400, 250) and (500, 300).
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        d.touchMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        if (!frame()) return false;
    }
    if (chance(0.3) && !frames(uniform(1, 30))) return false;
    d.touchUp(to);
    return frame();
}

bool Monkey::hold() {
    host::HeadlessDriver& d = m_game.driver();
    const bool seaMap = d.runningSceneName() == kSeaMap;
    // On the sea map: open water left of where the encounters come in, long enough for one to
    // sail into view.
    const eng::Vec2 p = seaMap && chance(0.8)
                            ? eng::Vec2{std::uniform_real_distribution<float>(320, 1000)(m_rng),
                                        std::uniform_real_distribution<float>(160, 300)(m_rng)}
                            : aimedPoint(targets());
    const int length = seaMap ? uniform(kSecond / 2, 12 * kSecond) : uniform(kSecond / 4, 3 * kSecond);
    d.touchDown(p);
    for (int i = 0; i < length; ++i) {
        // The jitter is measured from p, not from the last position, so a long hold never wanders
        // more than 8 points from it on either axis.
        if (chance(0.02)) d.touchMove({p.x + static_cast<float>(uniform(-8, 8)), p.y + static_cast<float>(uniform(-8, 8))});
        if (!frame()) return false;
    }
    d.touchUp(p);
    return frame();
}

bool Monkey::backKey() {
    m_game.driver().keyRelease(eng::kKeyBack);
    return frame();
}

bool Monkey::background() {
    host::HeadlessDriver& d = m_game.driver();
    d.background();
    // No time passes while in the background; a touch made meanwhile waits for the return.
    if (chance(0.3)) {
        const eng::Vec2 p = aimedPoint(targets());
        d.touchDown(p);
        d.touchUp(p);
    }
    // These frames are checked and counted like the others.
    if (!frames(uniform(1, 30))) return false;
    d.foreground();
    return frame();
}

bool Monkey::openByName() {
    // Round the table in a shuffled order, so every scene gets its turn however short the run.
    if (m_openQueue.empty()) {
        m_openQueue = app::sceneTable().names();
        std::shuffle(m_openQueue.begin(), m_openQueue.end(), m_rng);
    }
    if (m_openQueue.empty()) return frame();
    const std::string name = m_openQueue.back();
    m_openQueue.pop_back();
    static constexpr float kFades[] = {0.0f, 0.0f, 0.5f, 2.0f};
    const float fade = kFades[uniform(0, 3)];
    // The game state has to be in place before the scene is built, as its init may depend on it.
    giveTripGlobals(name, m_rng);
    // While this is set, the watch leaves the new scene out of the game's own count and out of
    // playedTo. It is cleared before the next frame, so that scenes the game builds itself are
    // counted again.
    m_watch.setHarnessBuilding(true);
    app::replaceSceneByName(m_game.services(), name, fade, m_snapshot.get());
    m_watch.setHarnessBuilding(false);
    return frame();
}

// The two counts cover different cases: a socket opened and closed within one event leaves the
// open count unchanged but still raises the number of calls.
bool Monkey::checkNoSocket() {
    const int open = tools::openSocketCount();
    const long calls = socketCallCount();
    if (open == m_socketsAtStart && calls == m_socketCallsAtStart) return true;
    char what[128];
    std::snprintf(what, sizeof what, "the game opened a socket (%d open, %ld socket calls)", open - m_socketsAtStart,
                  calls - m_socketCallsAtStart);
    fail(what);
    return false;
}

// Keeps the first failure. A rule broken in the frames after an event is put down to that event,
// since m_event has not moved on yet.
void Monkey::fail(std::string what) {
    if (m_result.failure) return;
    m_result.failure = SoakFailure{m_event, m_game.driver().runningSceneName(), std::move(what)};
}

SoakResult runSoak(const MonkeyConfig& config) {
    Monkey monkey(config);
    return monkey.run();
}

}  // namespace soak
