#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.hpp"
#include "app/push_service.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/settings/settings_store.hpp"
#include "host/headless/headless_driver.hpp"

namespace support {

// The headless set-up every scene test uses: the built assets, in-memory settings, seed 1.
host::HeadlessConfig defaultConfig();

// The real game in the headless driver, with the recording audio, the in-memory store and the
// local push service. The game state is put back to its launch values when this is built and
// again when it goes, so tests do not leak globals into one another.
class Game {
public:
    explicit Game(host::HeadlessConfig config = defaultConfig());
    ~Game();

    host::HeadlessDriver& driver() { return m_driver; }
    eng::Services& services() { return m_driver.services(); }
    app::AppDelegate& delegate() { return *m_app; }
    app::LocalPushService& push() { return m_push; }

    // Runs the launch hook (the splash is then the first scene).
    bool launch();
    // Launches and runs until the main menu is up (its clock at 0).
    bool launchToMainMenu();
    // Runs frames until the running scene is `className` or `maxSeconds` have passed.
    bool runToScene(const std::string& className, double maxSeconds = 30.0);
    // Replaces the running scene by a new `className` from the scene table, at once; the new
    // scene has run its first frame when this returns. False when the table has no such scene.
    bool open(const std::string& className, eng::Sprite* snapshot = nullptr);
    // Replaces the running scene by `scene` at once, as open does.
    void show(std::unique_ptr<eng::Scene> scene);

    // The running scene's own clock, in seconds.
    double sceneTime();
    // Runs frames until the running scene's clock has reached `seconds`.
    void runToSceneTime(double seconds);
    // The in-memory store the game was launched with.
    eng::MemorySettingsStore& memoryStore();
    // Taps the centre of `node` (in window points).
    void tapCentre(const eng::Node& node);
    // The first sprite drawn from `file` in the running scene, or null.
    eng::Sprite* sprite(const std::string& file);

private:
    host::HeadlessDriver m_driver;
    app::LocalPushService m_push;
    std::unique_ptr<app::AppDelegate> m_app;
};

// Every sprite under `root` (itself included) drawn from `file`, in tree order.
std::vector<eng::Sprite*> findSprites(eng::Node& root, const std::string& file);
// The first of them, or null.
eng::Sprite* findSprite(eng::Node& root, const std::string& file);
// The centre of a node's content, in window points.
eng::Vec2 worldCentre(const eng::Node& node);

// How many times the game made `call` ("pauseBackgroundMusic", "playEffect", ...) on the audio.
int audioCalls(const eng::RecordingAudio& audio, const std::string& call);

// Restores the launch value of every global of the game state while it lives and when it
// goes, for tests that build scenes without a Game.
struct GameStateGuard {
    GameStateGuard();
    ~GameStateGuard();
    GameStateGuard(const GameStateGuard&) = delete;
    GameStateGuard& operator=(const GameStateGuard&) = delete;
};

}  // namespace support
