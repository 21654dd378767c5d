#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene_table.hpp"
#include "host/headless/headless_driver.hpp"

namespace tools {

// The longest the running scene may keep input closed, in seconds of its own clock: its
// longest scripted pause with room to spare. Scenes not listed get a generous default.
double inputPauseBound(std::string_view sceneClass);

// While it lives, every scene built through the game's scene table is reported here, so the
// checks can tell how many scenes the game built in a frame and how many are still alive.
// It wraps the table as it finds it and puts that back when it goes.
class SceneTableWatch {
public:
    SceneTableWatch();
    ~SceneTableWatch();
    SceneTableWatch(const SceneTableWatch&) = delete;
    SceneTableWatch& operator=(const SceneTableWatch&) = delete;

    // Scenes built while this is set are the harness's own, not the game's.
    void setHarnessBuilding(bool on) { m_harnessBuilding = on; }
    // Scenes the game built since the last take.
    int takeGameBuilt();
    // Scenes built through the table that still exist.
    int aliveScenes();
    // Class names of the scenes the game itself has built (reached by play).
    const std::set<std::string>& playedTo() const { return m_playedTo; }

private:
    app::SceneTable m_raw;
    bool m_harnessBuilding = false;
    int m_gameBuilt = 0;
    std::set<std::string> m_playedTo;
    std::vector<std::weak_ptr<const void>> m_alive;
};

// The rules every frame of the game keeps, whatever the finger does: counters within their
// ranges, a trip plan that is one of the six, one running scene with the game's layer in it,
// per-scene globals that point into the running scene, and input never closed for longer
// than the running scene's longest scripted pause.
class FrameChecks {
public:
    FrameChecks(host::HeadlessDriver& driver, SceneTableWatch& watch);

    // Checks the state after a frame; the first broken rule, or nothing.
    std::optional<std::string> afterFrame();

private:
    std::optional<std::string> checkCounters() const;
    std::optional<std::string> checkPlan();
    std::optional<std::string> checkScenes();
    std::optional<std::string> checkInput(eng::Scene& scene, bool someoneListens);

    host::HeadlessDriver& m_driver;
    SceneTableWatch& m_watch;
    bool m_planDrawn = false;
    std::uint64_t m_sceneId = 0;
    double m_lastSceneTime = 0.0;
    double m_inputClosedFor = 0.0;
};

}  // namespace tools
