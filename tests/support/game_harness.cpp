/*
 * Drives the real game without a window for tests. A Game resets the global state, builds the app
 * delegate on the driver's services, and moves time on only by stepping frames through the driver.
 * Scenes are reached by playing to them, by name from the scene table, or by handing one over, and
 * sprites are then found by walking the node tree.
 */
#include "tests/support/game_harness.hpp"

#include <cstdlib>

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"

namespace support {

host::HeadlessConfig defaultConfig() {
    host::HeadlessConfig config;
    const char* dir = std::getenv("WENDO_ASSET_DIR");
    // A directory named in the environment wins over the one compiled in; an empty value counts as
    // unset.
    config.assetDirs = {dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(WENDO_ASSET_DIR)};
    config.seed = 1;
    return config;
}

Game::Game(host::HeadlessConfig config) : m_driver(std::move(config)) {
    // The reset comes before the delegate is built, so the delegate never starts on globals left
    // by an earlier test.
    app::resetGameState();
    m_app = std::make_unique<app::AppDelegate>(m_driver.services(), m_push);
}

Game::~Game() {
    app::resetGameState();
}

bool Game::launch() {
    return m_driver.launch(*m_app);
}

bool Game::launchToMainMenu() {
    // A failed launch returns at once, without running frames for the menu.
    return launch() && runToScene("MainScreen", 10.0);
}

bool Game::runToScene(const std::string& className, double maxSeconds) {
    return m_driver.runUntil([&] { return m_driver.runningSceneName() == className; }, maxSeconds);
}

bool Game::open(const std::string& className, eng::Sprite* snapshot) {
    if (!app::replaceSceneByName(services(), className, 0.0f, snapshot)) return false;
    m_driver.step(1);
    // The name is checked after the frame, so the result is also false if another scene is running
    // by then.
    return m_driver.runningSceneName() == className;
}

void Game::show(std::unique_ptr<eng::Scene> scene) {
    services().director.replaceScene(std::move(scene));
    m_driver.step(1);
}

// Thirty steps of 1/60 s may add up to slightly less than 0.5; the slack stops there instead of
// running a 31st frame. The bound of 100000 frames is about 28 minutes of play.
void Game::runToSceneTime(double seconds) {
    // Half a frame of slack: scene clocks add up 1/60 s steps. The bound keeps a stopped
    // frame loop from hanging the test.
    for (int guard = 0; guard < 100000 && sceneTime() + host::HeadlessDriver::kFrame / 2 < seconds; ++guard)
        m_driver.step(1);
}

eng::MemorySettingsStore& Game::memoryStore() {
    // The cast is to a reference, so a store of another type throws std::bad_cast.
    return dynamic_cast<eng::MemorySettingsStore&>(m_driver.store());
}

double Game::sceneTime() {
    eng::Scene* scene = m_driver.runningScene();
    return scene ? scene->time() : 0.0;
}

void Game::tapCentre(const eng::Node& node) {
    m_driver.tap(worldCentre(node));
}

eng::Sprite* Game::sprite(const std::string& file) {
    eng::Scene* scene = m_driver.runningScene();
    return scene ? findSprite(*scene, file) : nullptr;
}

namespace {

// A node is tested before its children, which fixes the order findSprites returns and which sprite
// findSprite calls first.
void collect(eng::Node& node, const std::string& file, std::vector<eng::Sprite*>& out) {
    if (auto* sprite = dynamic_cast<eng::Sprite*>(&node); sprite && sprite->file() == file) out.push_back(sprite);
    for (const auto& child : node.children()) collect(*child, file, out);
}

}  // namespace

std::vector<eng::Sprite*> findSprites(eng::Node& root, const std::string& file) {
    std::vector<eng::Sprite*> out;
    collect(root, file, out);
    return out;
}

eng::Sprite* findSprite(eng::Node& root, const std::string& file) {
    const auto all = findSprites(root, file);
    return all.empty() ? nullptr : all.front();
}

eng::Vec2 worldCentre(const eng::Node& node) {
    const eng::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

int audioCalls(const eng::RecordingAudio& audio, const std::string& call) {
    int n = 0;
    for (const auto& e : audio.events()) n += e.call == call ? 1 : 0;
    return n;
}

GameStateGuard::GameStateGuard() {
    app::resetGameState();
}

GameStateGuard::~GameStateGuard() {
    app::resetGameState();
}

}  // namespace support
