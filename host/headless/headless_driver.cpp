#include "host/headless/headless_driver.hpp"

#include <cmath>
#include <utility>

#include "engine/audio/wav_length.hpp"
#include "engine/codec/png.hpp"
#include "engine/settings/file_settings_store.hpp"

namespace host {

namespace {

// Seconds to whole frames, to the nearest one; never negative.
int framesFor(double seconds) {
    // Written as a negated test so that NaN gives 0 frames too.
    if (!(seconds > 0.0)) return 0;
    // 0.5 s gives 30 frames; 0.005 s is 0.3 of a frame and gives 0.
    return static_cast<int>(std::lround(seconds / HeadlessDriver::kFrame));
}

}  // namespace

struct HeadlessDriver::Impl {
    explicit Impl(HeadlessConfig c)
        : config(std::move(c)),
          diagnostics(config.echoDiagnostics),
          assets(config.assetDirs, diagnostics),
          audio([this] { return director.time(); }, [this](const std::string& name) { return assets.exists(name); },
                [this](const std::string& name) { diagnostics.reportMissing(name); },
                [this](const std::string& name) { return clipSeconds(name); }),
          voices(audio, [this] { return director.time(); }),
          store(makeStore()),
          random(config.seed),
          services{director, assets, voices, *store, random, host, renderer, diagnostics} {
        director.setFrameSize(config.frameSize);
    }

    std::unique_ptr<eng::SettingsStore> makeStore() {
        if (config.dataDir) return std::make_unique<eng::FileSettingsStore>(*config.dataDir, diagnostics);
        return std::make_unique<eng::MemorySettingsStore>();
    }

    // Voice clips last as long as their files say, so that the turns they take are real.
    std::optional<double> clipSeconds(const std::string& name) const {
        if (!eng::VoiceMixer::isVoiceClip(name, false)) return std::nullopt;
        const auto bytes = assets.readBytes(name);
        return bytes ? eng::wavSeconds(bytes->data(), bytes->size()) : std::nullopt;
    }

    HeadlessConfig config;
    eng::Diagnostics diagnostics;
    eng::AssetCatalog assets;
    eng::Director director;
    eng::RecordingAudio audio;
    eng::VoiceMixer voices;
    std::unique_ptr<eng::SettingsStore> store;
    eng::Random random;
    eng::HostMethods host;
    eng::Renderer renderer;
    eng::Services services;
    eng::Application* app = nullptr;
    std::function<void()> frameHook;
};

HeadlessDriver::HeadlessDriver(HeadlessConfig config) : m_impl(std::make_unique<Impl>(std::move(config))) {}

HeadlessDriver::~HeadlessDriver() = default;

eng::Services& HeadlessDriver::services() { return m_impl->services; }
eng::Director& HeadlessDriver::director() { return m_impl->director; }
eng::RecordingAudio& HeadlessDriver::audio() { return m_impl->audio; }
eng::VoiceMixer& HeadlessDriver::voices() { return m_impl->voices; }
eng::SettingsStore& HeadlessDriver::store() { return *m_impl->store; }
eng::HostMethods& HeadlessDriver::host() { return m_impl->host; }
eng::Diagnostics& HeadlessDriver::diagnostics() { return m_impl->diagnostics; }
eng::Random& HeadlessDriver::random() { return m_impl->random; }

bool HeadlessDriver::launch(eng::Application& app) {
    // Recorded before the launch hook runs, so background and foreground reach the application
    // even after a failed launch. It is borrowed, so it must outlive those calls.
    m_impl->app = &app;
    return app.applicationDidFinishLaunching();
}

void HeadlessDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_impl->director.tick(kFrame);
        m_impl->voices.update();
        if (m_impl->frameHook) m_impl->frameHook();
    }
}

void HeadlessDriver::setFrameHook(std::function<void()> hook) { m_impl->frameHook = std::move(hook); }

void HeadlessDriver::runFor(double seconds) { step(framesFor(seconds)); }

bool HeadlessDriver::runUntil(const std::function<bool()>& done, double maxSeconds) {
    const int frames = framesFor(maxSeconds);
    for (int i = 0; i < frames; ++i) {
        step(1);
        if (done()) return true;
    }
    // After a full run the last frame has already been checked, so done is asked here only when
    // maxSeconds rounds to no frames.
    return frames == 0 && done();
}

void HeadlessDriver::touchDown(eng::Vec2 p) { m_impl->director.queueTouchBegan(0, p); }
void HeadlessDriver::touchMove(eng::Vec2 p) { m_impl->director.queueTouchMoved(0, p); }
void HeadlessDriver::touchUp(eng::Vec2 p) { m_impl->director.queueTouchEnded(0, p); }

void HeadlessDriver::tap(eng::Vec2 p) {
    touchDown(p);
    step(1);
    // The lift stays queued until the caller runs another frame.
    touchUp(p);
}

void HeadlessDriver::drag(eng::Vec2 from, eng::Vec2 to, int moves) {
    touchDown(from);
    step(1);
    for (int i = 1; i <= moves; ++i) {
        // From x 0 to 100 with 4 moves this sends 25, 50, 75 and 100; with 0 moves the loop is
        // skipped, so nothing divides by zero.
        touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        step(1);
    }
    touchUp(to);
    step(1);
}

void HeadlessDriver::keyRelease(int keyCode) { m_impl->director.queueKeyReleased(keyCode); }

void HeadlessDriver::background() {
    if (m_impl->app) m_impl->app->applicationDidEnterBackground();
}

void HeadlessDriver::foreground() {
    if (m_impl->app) m_impl->app->applicationWillEnterForeground();
}

eng::Image HeadlessDriver::renderFrame() {
    const eng::Size size = m_impl->director.frameSize();
    eng::Image frame(static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height)));
    m_impl->renderer.renderFrame(m_impl->director, frame);
    return frame;
}

bool HeadlessDriver::saveScreenshot(const std::filesystem::path& file) {
    return eng::writePngFile(file.string(), renderFrame());
}

eng::Scene* HeadlessDriver::runningScene() { return m_impl->director.runningScene(); }

std::string HeadlessDriver::runningSceneName() {
    const eng::Scene* scene = runningScene();
    return scene ? scene->className() : std::string();
}

}  // namespace host
