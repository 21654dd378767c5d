/*
 * Launches a tiny game under host::HeadlessDriver and checks that time, input, audio, settings and
 * pictures behave without a window. Time moves only when a test steps the driver, so timers and
 * sounds can be checked against exact frames. TinyApp records what reaches it in public fields,
 * and the tests read those next to the driver's own state. The driver is declared before the app
 * in each test because the app keeps a reference to its services.
 */
#include "host/headless/headless_driver.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/codec/png.hpp"
#include "engine/scene/layer.hpp"
#include "tests/support/temporary_folder.hpp"

namespace {

namespace fs = std::filesystem;

// A one-scene game: a timer due at 1 s, a per-frame counter, a button in the lower-left corner
// that claims touches, and a background hook that stops the frame loop as the game's does.
class TinyApp : public eng::Application {
public:
    explicit TinyApp(eng::Services& services) : m_s(services) {}

    bool applicationDidFinishLaunching() override {
        m_s.director.setDesignResolutionSize({1024, 768}, eng::ResolutionPolicy::ExactFit);
        m_s.director.setAnimationInterval(1.0 / 60.0);
        m_s.audio.playBackgroundMusic("tune.mp3", true);

        auto scene = std::make_unique<eng::Scene>();
        scene->setClassName("Tiny_Screen");
        // The scene takes ownership of the layer. The plain pointer stays good after the scene is
        // moved into the director, because the layer itself does not move.
        auto* layer = scene->addChild(std::make_unique<eng::Layer>(m_s.director.winSize()));
        // An interval of zero runs the callback on every frame, which lets a test compare this
        // count with the director's.
        layer->schedule("count", 0.0f, [this](float) { ++frames; });
        layer->scheduleOnce("due", 1.0f, [this] { timerFiredAt = m_s.director.time(); });
        eng::TouchListener listener;
        listener.began = [this](const eng::Touch& t) {
            began.push_back(t.location);
            // Returning true claims the touch. Only a claimed touch has its end sent to this
            // listener.
            return t.location.x < 100 && t.location.y < 100;
        };
        listener.ended = [this](const eng::Touch& t) {
            ended.push_back(t.location);
            // No such file exists, so each claimed tap leaves an audio event and asks again for
            // the same missing name.
            m_s.audio.playEffect("no such sound.wav", false, 1.0f, 0.0f, 1.0f);
        };
        layer->setTouchListener(listener);
        eng::KeyListener keys;
        keys.released = [this](int code) { keysReleased.push_back(code); };
        layer->setKeyListener(keys);
        layer->setKeyboardEnabled(true);
        m_s.director.runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        m_s.director.stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        m_s.director.startAnimation();
    }

    int frames = 0;
    // Negative means the timer has not fired yet; tests rely on this to tell it from a time of
    // zero.
    double timerFiredAt = -1.0;
    std::vector<eng::Vec2> began, ended;
    std::vector<int> keysReleased;
    int backgrounds = 0, foregrounds = 0;

private:
    eng::Services& m_s;
};

TEST(HeadlessDriver, RunsTheLaunchedGameOnAVirtualClock) {
    host::HeadlessDriver driver;
    TinyApp app(driver.services());
    EXPECT_EQ(driver.runningSceneName(), "");
    ASSERT_TRUE(driver.launch(app));
    EXPECT_EQ(driver.runningSceneName(), "Tiny_Screen");

    // Stops at the first frame where the condition holds, well before the limit of 2 s of game
    // time.
    EXPECT_TRUE(driver.runUntil([&] { return app.timerFiredAt >= 0.0; }, 2.0));
    EXPECT_NEAR(app.timerFiredAt, 1.0, host::HeadlessDriver::kFrame);
    EXPECT_NEAR(driver.director().time(), 1.0, host::HeadlessDriver::kFrame);
    // A condition that never holds runs out its 0.5 s and gives false.
    EXPECT_FALSE(driver.runUntil([] { return false; }, 0.5));
    EXPECT_EQ(driver.director().frames(), std::uint64_t(app.frames));
}

TEST(HeadlessDriver, RunForRoundsToTheNearestFrame) {
    const struct {
        double seconds;
        std::uint64_t frames;
    } cases[] = {{0.0, 0}, {-1.0, 0}, {1.0, 60}, {0.5, 30}, {0.0249, 1}, {0.0251, 2}, {0.008, 0}, {0.009, 1}};
    for (const auto& c : cases) {
        // A new driver for each row starts the frame count at zero again.
        host::HeadlessDriver driver;
        TinyApp app(driver.services());
        ASSERT_TRUE(driver.launch(app));
        driver.runFor(c.seconds);
        EXPECT_EQ(driver.director().frames(), c.frames) << c.seconds;
    }
}

TEST(HeadlessDriver, InjectsTouchesAndKeysInDesignPoints) {
    host::HeadlessDriver driver;
    TinyApp app(driver.services());
    ASSERT_TRUE(driver.launch(app));

    driver.tap({50, 60});
    // One step is enough for both the press and the release to reach the game.
    driver.step();
    ASSERT_EQ(app.began.size(), 1u);
    EXPECT_EQ(app.began[0], eng::Vec2(50, 60));
    ASSERT_EQ(app.ended.size(), 1u) << "the claimed touch ends";

    driver.tap({500, 500});  // not claimed: no end reaches the listener
    driver.step();
    EXPECT_EQ(app.began.size(), 2u);
    EXPECT_EQ(app.ended.size(), 1u);

    // Input given while the dispatcher is off is dropped, not kept for later: after it is turned
    // on again, only the new key release arrives.
    driver.director().eventDispatcher().setEnabled(false);
    driver.tap({50, 60});
    driver.keyRelease();
    driver.step();
    EXPECT_EQ(app.began.size(), 2u);
    EXPECT_TRUE(app.keysReleased.empty());

    driver.director().eventDispatcher().setEnabled(true);
    driver.keyRelease();
    driver.step();
    EXPECT_EQ(app.keysReleased, std::vector<int>{eng::kKeyBack});
}

TEST(HeadlessDriver, BackgroundAndForegroundCallTheGamesHooks) {
    host::HeadlessDriver driver;
    TinyApp app(driver.services());
    driver.background();  // before launch there is no game to tell
    EXPECT_EQ(app.backgrounds, 0);
    ASSERT_TRUE(driver.launch(app));
    driver.runFor(0.5);
    // The game's hook stops the animation, so the 2 s that follow add no game time. The timer has
    // seen 0.5 s by now, and the 0.6 s after the return carry it past its 1 s.
    driver.background();
    const double paused = driver.director().time();
    driver.runFor(2.0);
    EXPECT_EQ(driver.director().time(), paused);
    EXPECT_LT(app.timerFiredAt, 0.0);
    driver.foreground();
    driver.runFor(0.6);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_NEAR(app.timerFiredAt, 1.0, host::HeadlessDriver::kFrame);
}

TEST(HeadlessDriver, AudioRunsOnGameTimeAndReportsMissingFilesOnce) {
    support::TemporaryFolder folder;
    const fs::path& assets = folder.path();
    // The content does not matter here, but the file must exist or its name would join the list of
    // missing files.
    std::ofstream(assets / "tune.mp3") << "not really music";
    host::HeadlessConfig config;
    config.assetDirs = {assets};
    host::HeadlessDriver driver(config);
    TinyApp app(driver.services());
    ASSERT_TRUE(driver.launch(app));
    EXPECT_TRUE(driver.audio().isBackgroundMusicPlaying());

    driver.runFor(1.0);
    driver.tap({10, 10});
    driver.step();
    driver.tap({10, 10});
    driver.step();
    const auto& events = driver.audio().events();
    // One music start and two effects. The music starts during launch, before the first frame,
    // hence its time of 0.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].call, "playBackgroundMusic");
    EXPECT_EQ(events[0].t, 0.0);
    EXPECT_NEAR(events[1].t, 1.0 + 2 * host::HeadlessDriver::kFrame, host::HeadlessDriver::kFrame);
    // The sound was asked for twice but is listed once.
    EXPECT_EQ(driver.diagnostics().missing(), std::vector<std::string>{"no such sound.wav"});
}

TEST(HeadlessDriver, SettingsLiveInTheDataFolderWhenGivenOne) {
    support::TemporaryFolder folder;
    const fs::path data = folder.path() / "data";
    {
        // The inner block destroys the first driver before another opens the same folder, so the
        // value read later must have come from disk.
        host::HeadlessConfig config;
        config.dataDir = data;
        host::HeadlessDriver driver(config);
        driver.store().setInt("HowMuchStikerUnlock", 11);
        ASSERT_TRUE(driver.store().flush());
    }
    host::HeadlessConfig config;
    config.dataDir = data;
    EXPECT_EQ(host::HeadlessDriver(config).store().getInt("HowMuchStikerUnlock"), 11);
    // A driver without a data folder starts empty, so the key reads as the default 0.
    EXPECT_EQ(host::HeadlessDriver().store().getInt("HowMuchStikerUnlock"), 0) << "in memory without a folder";
}

TEST(HeadlessDriver, RendersFramesAtThePretendWindowSize) {
    host::HeadlessConfig config;
    // Smaller than the game's 1024 by 768 design size, so the picture must follow the window and
    // not the design.
    config.frameSize = {320, 240};
    host::HeadlessDriver driver(config);
    TinyApp app(driver.services());
    ASSERT_TRUE(driver.launch(app));
    driver.step();
    const eng::Image frame = driver.renderFrame();
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 240);

    support::TemporaryFolder folder;
    const fs::path shot = folder.path() / "shot.png";
    ASSERT_TRUE(driver.saveScreenshot(shot));
    // Reading the file back and decoding it shows that a whole PNG was written, not just that the
    // call returned true.
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto decoded = eng::decodePng(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 320);
    EXPECT_EQ(decoded->height, 240);
    // The parent folder does not exist, and saving reports failure instead of creating it.
    EXPECT_FALSE(driver.saveScreenshot(folder.path() / "missing" / "shot.png"));
}

}  // namespace
