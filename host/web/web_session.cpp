#include "host/web/web_session.hpp"

#include <utility>
#include <vector>

#include "app/finger_delivery.hpp"
#include "app/game_state.hpp"

namespace host {
namespace {

constexpr int kFingerId = 0;

}  // namespace

WebSession::WebSession(const WebConfig& config, WebPage page)
    : m_page(std::move(page)),
      m_assets({config.assetDir}, m_diagnostics),
      m_audio(m_page.sound, m_page.soundExists, [this](const std::string& name) { m_diagnostics.reportMissing(name); }),
      m_file(config.dataDir, m_diagnostics),
      m_store(m_file, m_page.settingsWritten),
      m_random(config.seed),
      m_voices(m_audio, [this] { return m_director.time(); }),
      m_services{m_director, m_assets, m_voices, m_store, m_random, m_hostMethods, m_renderer, m_diagnostics},
      m_lock(config.locked),
      m_frame(int(config.frameSize.width), int(config.frameSize.height), 0xff000000u) {
    m_director.setFrameSize(config.frameSize);
    m_director.setOverlay(&m_overlay.root());
}

WebSession::~WebSession() = default;

bool WebSession::launch() {
    m_app = std::make_unique<app::AppDelegate>(m_services, m_push);
    m_hostMethods.registerStatic(AppActivityClassName, "exitpopup", "()V", [this] {
        if (m_dialogOpen || m_finished || !m_lock.mayLeave()) return;
        m_dialogOpen = true;
        if (const auto e = m_finger.cancel()) deliver(*e);
        if (m_page.askExit) m_page.askExit();
    });
    return m_app->applicationDidFinishLaunching();
}

void WebSession::tick(int steps) {
    for (int i = 0; i < steps && !m_dialogOpen; ++i) {
        m_director.tick(kStep);
        m_voices.update();
    }
    m_store.flushPending();
    if (m_picturesIn && steps > 0) m_assets.decodeQueued();
}

void WebSession::draw() {
    const eng::FrameChanges& changes = m_renderer.updateFrame(m_director, m_frame);
    m_changedRects = changes.rects;
    std::erase_if(m_changedRects, [](const eng::PixelRect& r) { return r.empty(); });
    rowBands(m_changedRects, m_changedRows);
    m_drawn = true;
}

void WebSession::forgetFrame() {
    m_renderer.forgetFrame();
    m_drawn = false;
}

bool WebSession::animationFrame(double elapsed) {
    if (m_background || m_finished || !m_app) return false;
    if (m_dialogOpen) {
        // The dialog's wait is not game time.
        m_clock.reset();
        return false;
    }
    const int steps = m_clock.advance(elapsed);
    if (m_lock.advance(elapsed)) {
        finish();  // the grown-up's hold: leave at once
        return false;
    }
    const bool signsChanged = m_overlay.show(m_lock, false);
    if (steps == 0 && m_drawn && !signsChanged) return false;
    tick(steps);
    draw();
    return !m_changedRows.empty();
}

void WebSession::step(int frames) {
    if (m_finished || !m_app) return;
    tick(frames);
    draw();
}

void WebSession::deliver(const PointerFinger::Event& e) {
    const eng::Vec2 pixel{e.x * float(m_frame.width), e.y * float(m_frame.height)};
    app::deliverFinger(m_director, m_lock, kFingerId, e.phase, m_director.frameToDesign(pixel));
}

void WebSession::pointerDown(int id, float x, float y) {
    if (!acceptsInput()) return;
    if (const auto e = m_finger.down(id, x, y)) deliver(*e);
}

void WebSession::pointerMove(int id, float x, float y) {
    if (const auto e = m_finger.move(id, x, y)) deliver(*e);
}

void WebSession::pointerUp(int id, float x, float y) {
    if (const auto e = m_finger.up(id, x, y)) deliver(*e);
}

void WebSession::pointerCancel() {
    if (const auto e = m_finger.cancel()) deliver(*e);
}

void WebSession::backKeyDown() {
    if (acceptsInput()) m_lock.keyDown();
}

void WebSession::backKey() {
    m_lock.keyUp();
    if (acceptsInput()) m_director.queueKeyReleased(eng::kKeyBack);
}

void WebSession::background() {
    if (m_background || !m_app) return;
    m_background = true;
    // A finger held while the page goes away would never lift.
    pointerCancel();
    m_app->applicationDidEnterBackground();
    m_audio.suspend();
    // A browser may throw a hidden tab away without asking.
    m_store.flush();
}

void WebSession::foreground() {
    if (!m_background) return;
    m_background = false;
    m_audio.resume();
    m_app->applicationWillEnterForeground();
    // Starts the clock afresh, so that the time spent hidden is not played as game steps.
    m_clock.reset();
}

void WebSession::exitAnswered(bool quit) {
    if (!m_dialogOpen) return;
    m_dialogOpen = false;
    m_clock.reset();
    if (quit) finish();
}

void WebSession::finish() {
    m_finished = true;
    m_voices.stopAllEffects();
    m_audio.pauseBackgroundMusic();
    m_store.flush();
}

}  // namespace host
