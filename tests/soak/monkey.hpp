#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/geometry.hpp"
#include "tools/frame_checks.hpp"
#include "tests/support/game_harness.hpp"

namespace soak {

struct MonkeyConfig {
    std::uint32_t seed = 1;  // the monkey's choices and the game's random source
    int events = 1000;
    int renderEvery = 64;    // draws a frame every this many events (0: never)
};

struct SoakFailure {
    int event = 0;  // index of the event during which the rule broke (from 0)
    std::string scene;
    std::string what;
};

struct SoakResult {
    std::uint32_t seed = 0;
    int eventsRun = 0;
    std::uint64_t frames = 0;
    std::optional<SoakFailure> failure;
    std::set<std::string> scenesSeen;
    std::set<std::string> scenesPlayedTo;  // of those, the ones the game itself opened
    // A digest of what happened (events, scenes, frames): equal for equal runs.
    std::uint64_t trace = 0;

    // "seed 7: 1000 events, 61234 frames, 11 scenes (9 by play), ok" or the failure with what it
    // takes to replay it.
    std::string describe() const;
};

// A seeded monkey playing the whole headless game from launch: taps, drags, holds, back keys
// and trips to the background, aimed mostly at what the running scene shows (its sprites),
// and now and then a scene opened by name, with the game state a trip would bring to it, so
// that scenes play cannot reach yet get their share.
// Every frame is checked by tools::FrameChecks; every event also checks that no socket was opened.
class Monkey {
public:
    explicit Monkey(MonkeyConfig config);
    ~Monkey();

    // Launches the game and runs the events, stopping at the first broken rule.
    SoakResult run();

private:
    enum class Kind { Tap, Drag, Hold, BackKey, Background, OpenByName, Wait };
    struct Target {
        eng::Rect box;  // in window points, clipped to the window
        bool visible;
        std::string file;
    };

    Kind pickKind();
    std::vector<Target> targets();
    eng::Vec2 pointOn(const Target& target);
    eng::Vec2 anyPoint();
    // One of the targets (hidden ones weigh `hiddenWeight` against 1 for shown ones), or now and
    // then none: a point anywhere.
    const Target* pickTarget(const std::vector<Target>& all, double hiddenWeight = 0.25);
    eng::Vec2 pointOnOrAnywhere(const Target* target);
    eng::Vec2 aimedPoint(const std::vector<Target>& all) { return pointOnOrAnywhere(pickTarget(all)); }
    // Where a drag of `from` ends: often the spot that shows the same picture (a package's place
    // at the door), else any target, hidden drop spots as likely as shown ones.
    eng::Vec2 dropPoint(const std::vector<Target>& all, const Target* from);
    int uniform(int lo, int hi);
    bool chance(double p);

    // One frame of the game and the checks after it; false once a rule broke.
    bool frame();
    bool frames(int n);
    bool runEvent(Kind kind);
    bool tap();
    bool drag();
    bool hold();
    bool backKey();
    bool background();
    bool openByName();
    bool checkNoSocket();
    void fail(std::string what);

    MonkeyConfig m_config;
    std::mt19937 m_rng;
    support::Game m_game;
    tools::SceneTableWatch m_watch;
    tools::FrameChecks m_checks;
    std::unique_ptr<eng::Sprite> m_snapshot;
    SoakResult m_result;
    int m_event = 0;
    std::uint64_t m_lastSceneId = 0;
    std::vector<std::string> m_openQueue;  // scenes still to be opened by name this round
    int m_socketsAtStart = 0;
    long m_socketCallsAtStart = 0;
};

// A monkey run with `config` on a fresh game.
SoakResult runSoak(const MonkeyConfig& config);

// Names the run in progress, so that a crash (a signal or a sanitizer's report) still tells
// the seed and the event to replay. Installed once per process.
void installCrashNote();

}  // namespace soak
