#include "tools/autoplay.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <system_error>

#include "app/game_state.hpp"
#include "engine/scene/scene.hpp"
#include "host/headless/headless_driver.hpp"
#include "kit/idle_hint.hpp"
#include "tools/json_writer.hpp"
#include "tools/open_sockets.hpp"
#include "tools/script_runner.hpp"

namespace tools {
namespace {

bool idleHintShowing(const eng::Node& node) {
    if (const auto* hint = dynamic_cast<const kit::IdleHint*>(&node); hint && hint->isShowing()) return true;
    return std::any_of(node.children().begin(), node.children().end(),
                       [](const auto& child) { return idleHintShowing(*child); });
}

constexpr const char* kEndOfTrip = "LevelComplete";
constexpr const char* kPackages[] = {"puppy", "fruit", "gift", "letter"};

// Rounds to the nearest frame; a time of zero still takes one.
int framesFor(double seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds / host::HeadlessDriver::kFrame)));
}

std::string secondsText(double s) {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << s;
    return text.str();
}

}  // namespace

// The move being played, one frame at a time.
struct Autoplay::Gesture {
    Move move;
    int frame = 0;
    int frames = 1;
    bool down = false;
    eng::Vec2 finger;
};

Autoplay::Autoplay(host::HeadlessDriver& driver, PlayerTable players, std::ostream& out, std::ostream& err,
                   std::optional<std::filesystem::path> shotDir, std::uint32_t seed, AutoplayLimits limits)
    : m_driver(driver),
      m_players(std::move(players)),
      m_out(out),
      m_err(err),
      m_shotDir(std::move(shotDir)),
      m_choices(seed),
      m_limits(limits),
      m_frameChecks(driver, m_tableWatch),
      m_tripChecks(driver.store()),
      m_voiceChecks(driver.audio(), driver.voices()),
      m_socketsAtStart(openSocketCount()) {}

// Defined here because deleting the Gesture needs its full type, which the header only declares.
Autoplay::~Autoplay() = default;

int Autoplay::run(int trips) {
    m_trips = trips;
    m_tripStart = m_driver.director().time();
    while (true) {
        if (const auto code = watch()) return *code;
        if (m_gesture) {
            stepGesture();
            continue;
        }
        if (!readyForMove()) {
            m_driver.step(1);
            continue;
        }
        const Move move = m_player->next(view());
        switch (move.kind) {
        case Move::Kind::Finished:
            summarize();
            m_err << "autoplay: " << m_tripsDone << (m_tripsDone == 1 ? " trip" : " trips") << " played in "
                  << secondsText(m_driver.director().time()) << " s of game time" << std::endl;
            return kExitOk;
        case Move::Kind::Missing:
            return stop(kExitNotAvailable, move.message);
        case Move::Kind::Stuck:
            return stop(kExitFailed, m_scene + ": " + move.message);
        default:
            start(move);
            break;
        }
    }
}

SceneView Autoplay::view() const {
    return {*m_driver.runningScene(), m_driver.services().renderer, m_tripsDone, m_trips};
}

std::optional<int> Autoplay::watch() {
    const double now = m_driver.director().time();
    const std::string scene = m_driver.runningSceneName();
    if (scene != m_scene) {
        // A scene that goes before it takes a touch still has its line, and its picture while
        // a fade still shows it.
        if (!m_scene.empty() && !m_announced) announce(m_driver.director().isInTransition());
        liftFinger();
        m_scene = scene;
        m_sceneStart = now;
        m_announced = false;
        if (scene == kEndOfTrip) ++m_tripsDone;
        if (auto broken = brokenRule(true)) return stop(kExitFailed, *broken);
        const auto row = m_players.find(scene);
        m_player = row != m_players.end() ? row->second(m_choices) : nullptr;
        if (!m_player) {
            announce(true);
            return stop(kExitFailed, "the bot has no player for the scene " + scene);
        }
    } else if (auto broken = brokenRule(false)) {
        return stop(kExitFailed, *broken);
    }
    // Once faded in and taking touches the picture shows what the child sees when it can play.
    if (!m_announced && readyForMove()) announce(true);
    if (const eng::Scene* running = m_driver.runningScene(); running && idleHintShowing(*running))
        m_hintedScenes.insert(m_scene);
    if (now - m_sceneStart > m_limits.sceneSeconds)
        return stop(kExitFailed, m_scene + " did not finish within " + secondsText(m_limits.sceneSeconds) +
                                     " s of game time");
    if (now - m_tripStart > m_limits.tripSeconds)
        return stop(kExitFailed, "trip " + std::to_string(m_tripsDone + 1) + " did not reach the end-of-trip screen within " +
                                     secondsText(m_limits.tripSeconds) + " s of game time (now in " + m_scene + ")");
    if (scene == kEndOfTrip && m_tripStart < m_sceneStart) m_tripStart = m_sceneStart;
    return std::nullopt;
}

std::optional<std::string> Autoplay::brokenRule(bool sceneChanged) {
    const int trip = m_tripsDone + (m_scene == kEndOfTrip ? 0 : 1);
    const auto inTrip = [&](const std::string& what) { return "trip " + std::to_string(trip) + ", " + m_scene + ": " + what; };
    const eng::Scene* scene = m_driver.runningScene();
    if (sceneChanged && scene) {
        if (auto broken = m_tripChecks.sceneChanged(*scene, m_driver.director().time())) return inTrip(*broken);
        if (openSocketCount() != m_socketsAtStart) return inTrip("the game opened a socket");
    }
    if (auto broken = m_frameChecks.afterFrame()) return inTrip(*broken);
    if (auto broken = m_voiceChecks.afterFrame()) return inTrip(*broken);
    if (const auto missing = m_driver.diagnostics().missing(); !missing.empty())
        return inTrip("the game asked for " + missing.front() + ", which is missing");
    return std::nullopt;
}

void Autoplay::summarize() {
    for (const TripRecord& t : m_tripChecks.trips()) {
        JsonWriter json;
        json.beginObject().key("summary").beginObject();
        json.key("trip").integer(t.trip);
        json.key("plan").integer(t.plan);
        json.key("package");
        if (t.package >= 1 && t.package <= 4) json.string(kPackages[t.package - 1]);
        else json.null();
        json.key("start").string(t.fromMenu ? "menu" : "new trip");
        // A trip cut short tells where it stood.
        json.key("won").integer(t.finished ? t.missionsWon : HowMuchLvlComplted);
        json.key("stickers").integer(t.finished ? t.stickers : HowMuchStikerUnlock);
        json.key("stickersWon").integer(t.stickersWon);
        json.key("midTrip").integer(t.midTripScreens);
        json.key("t").number(std::round(t.startedAt * 10.0) / 10.0);
        json.key("seconds").number(std::round(t.seconds * 10.0) / 10.0);
        json.key("finished").boolean(t.finished);
        json.endObject().endObject();
        m_out << json.text() << std::endl;
    }
    std::ostringstream waits;
    waits.precision(2);
    waits << std::fixed;
    for (const auto& [file, w] : m_voiceChecks.waits())
        waits << (waits.tellp() > 0 ? "; " : "") << file << " " << w.count << (w.count == 1 ? " time, " : " times, ")
              << w.total << " s in all, longest " << w.longest << " s";
    m_err << "autoplay: voice clips that waited for their turn: " << (waits.tellp() > 0 ? waits.str() : "none")
          << std::endl;
}

void Autoplay::announce(bool withShot) {
    m_announced = true;
    JsonWriter json;
    json.beginObject();
    // Keeps one number through a trip: the first trip's scenes give 0 + 1, and on its end-of-trip
    // screen the count has already gone up to 1.
    json.key("trip").integer(m_scene == kEndOfTrip ? m_tripsDone : m_tripsDone + 1);
    json.key("t").number(std::round(m_sceneStart * 1000.0) / 1000.0);
    json.key("scene").string(m_scene);
    if (const auto file = withShot ? shot("") : std::nullopt) json.key("shot").string(file->string());
    json.endObject();
    m_out << json.text() << std::endl;
}

bool Autoplay::readyForMove() const {
    eng::Director& director = m_driver.director();
    return m_player && !director.isInTransition() && director.eventDispatcher().isEnabled();
}

int Autoplay::stop(int code, const std::string& message) {
    liftFinger();
    if (!m_announced) announce(true);
    summarize();
    if (const auto file = shot("_stopped")) m_err << "autoplay: the last picture is " << file->string() << std::endl;
    m_err << "autoplay: " << message << std::endl;
    return code;
}

void Autoplay::start(const Move& move) {
    m_gesture = std::make_unique<Gesture>();
    m_gesture->move = move;
    switch (move.kind) {
    case Move::Kind::Tap: m_gesture->frames = 2; break;
    // One frame to go down, then the moves, then one to lift, so at least three. With three, the
    // move in frame 1 gets 1 / (3 - 2) = 1 and lands on the end, and the division in stepGesture()
    // never meets zero.
    case Move::Kind::Drag: m_gesture->frames = std::max(2, framesFor(move.seconds)) + 1; break;
    default: m_gesture->frames = framesFor(move.seconds); break;
    }
}

void Autoplay::stepGesture() {
    Gesture& g = *m_gesture;
    const Move& m = g.move;
    const auto down = [&](eng::Vec2 p) {
        m_driver.touchDown(p);
        g.down = true;
        g.finger = p;
    };
    const auto up = [&](eng::Vec2 p) {
        m_driver.touchUp(p);
        g.down = false;
    };
    bool last = g.frame + 1 >= g.frames;
    switch (m.kind) {
    case Move::Kind::Tap:
        if (g.frame == 0) down(m.at);
        else up(m.at);
        break;
    case Move::Kind::Drag:
        // Down in the first frame, moves in each of the others reaching the end in the last
        // but one, and up there.
        if (g.frame == 0) {
            down(m.at);
        } else if (!last) {
            const float f = float(g.frame) / float(g.frames - 2);
            g.finger = m.at + (m.to - m.at) * f;
            m_driver.touchMove(g.finger);
        } else {
            up(m.to);
        }
        break;
    // From the second frame on, `until` can end the hold early. The finger lifts where it is,
    // which is still m.at if that happens before the move to m.to.
    case Move::Kind::Hold:
        if (g.frame == 0) {
            down(m.at);
        } else if (last || (m.until && m.until(view()))) {
            up(g.finger);
            last = true;
        } else if (g.frame == 1 && m.to != m.at) {
            g.finger = m.to;
            m_driver.touchMove(m.to);
        }
        break;
    default:
        break;
    }
    // The touch goes in before the step that plays this frame. The reset below comes last, because
    // g and m refer into the gesture.
    m_driver.step(1);
    ++g.frame;
    if (last) m_gesture.reset();
}

void Autoplay::liftFinger() {
    if (m_gesture && m_gesture->down) m_driver.touchUp(m_gesture->finger);
    m_gesture.reset();
}

std::optional<std::filesystem::path> Autoplay::shot(const std::string& suffix) {
    if (!m_shotDir) return std::nullopt;
    std::error_code ec;
    std::filesystem::create_directories(*m_shotDir, ec);
    char number[16];
    // The number counts over the whole run and goes up even if the write fails, giving names such
    // as 007_Level_Screen.png.
    std::snprintf(number, sizeof number, "%03d_", ++m_shots);
    const std::filesystem::path file = *m_shotDir / (number + m_scene + suffix + ".png");
    if (!m_driver.saveScreenshot(file)) {
        m_err << "autoplay: cannot write " << file.string() << std::endl;
        return std::nullopt;
    }
    return file;
}

}  // namespace tools
