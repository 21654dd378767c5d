#include "engine/scene/director.hpp"

#include <algorithm>

namespace eng {

namespace {
// Slack for summed frame steps: many steps of 1/60 s can add up to slightly less than the fade
// length, which would otherwise cost one more frame.
constexpr double kTimeEpsilon = 1e-6;
}

Director::Director() = default;

Director::~Director() = default;

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // Overwriting m_running here could destroy the scene whose call-back is making this call, so
    // the swap waits for the end of a tick.
    if (m_running || m_pending) {
        replaceScene(std::move(scene));
        return;
    }
    m_running = std::move(scene);
    m_dispatcher.resetClaims();
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds) {
    if (!scene) return;
    // A second replacement in the same frame wins; the first scene never runs.
    m_pending = std::move(scene);
    // A negative fade becomes 0, which means a plain cut.
    m_pendingFade = std::max(0.0f, fadeSeconds);
}

Scene* Director::runningScene() const { return m_running.get(); }

bool Director::isInTransition() const { return m_fadeDuration > 0.0; }

void Director::setDesignResolutionSize(Size design, ResolutionPolicy policy) {
    (void)policy;  // exact fit is the only policy
    if (design.width <= 0.0f || design.height <= 0.0f) return;
    m_designSize = design;
    m_hasDesign = true;
}

Size Director::winSize() const { return m_hasDesign ? m_designSize : m_frameSize; }

Vec2 Director::frameToDesign(Vec2 pixel) const {
    if (m_frameSize.width <= 0.0f || m_frameSize.height <= 0.0f) return {};
    const Size design = winSize();
    // With a 1024x768 frame and a 512x384 design, pixel (256, 192) gives (128, 288).
    return {pixel.x * design.width / m_frameSize.width,
            (m_frameSize.height - pixel.y) * design.height / m_frameSize.height};
}

void Director::tick(double dt) {
    if (!m_animating) return;
    m_time += dt;
    ++m_frames;
    deliverInput();
    // During a fade only the incoming scene runs; the outgoing one stays as it was.
    if (m_running) m_running->runFrame(float(dt));
    if (isInTransition()) {
        m_fadeElapsed += dt;
        if (m_fadeElapsed + kTimeEpsilon >= m_fadeDuration) {
            m_outgoing.reset();
            m_fadeDuration = 0.0;
            m_fadeElapsed = 0.0;
        }
    }
    // Comes after the fade clock, so a fade installed here starts at 0 and first counts time in
    // the next tick.
    applyPendingScene();
    // Both scenes need this: after a swap with a fade, the scene that ran in this tick is already
    // m_outgoing.
    if (m_running) m_running->releaseRemoved();
    if (m_outgoing) m_outgoing->releaseRemoved();
}

void Director::applyPendingScene() {
    if (!m_pending) return;
    m_dispatcher.resetClaims();
    if (m_pendingFade > 0.0f) {
        // A fade that is still under way gives up its frozen scene; the new fade starts from the
        // scene that was coming in.
        m_outgoing = std::move(m_running);
        m_fadeDuration = m_pendingFade;
        m_fadeElapsed = 0.0;
    } else {
        m_outgoing.reset();
        m_running.reset();
        m_fadeDuration = 0.0;
        m_fadeElapsed = 0.0;
    }
    m_running = std::move(m_pending);
    m_pendingFade = 0.0f;
}

void Director::queueTouchBegan(int id, Vec2 designPoint) { m_input.push_back({QueuedInput::Kind::Began, id, designPoint}); }
void Director::queueTouchMoved(int id, Vec2 designPoint) { m_input.push_back({QueuedInput::Kind::Moved, id, designPoint}); }
void Director::queueTouchEnded(int id, Vec2 designPoint) { m_input.push_back({QueuedInput::Kind::Ended, id, designPoint}); }
void Director::queueKeyReleased(int keyCode) { m_input.push_back({QueuedInput::Kind::Key, keyCode, {}}); }

void Director::deliverInput() {
    std::deque<QueuedInput> input;
    input.swap(m_input);  // input queued by a call-back waits for the next frame
    Scene* scene = m_running.get();
    for (const QueuedInput& in : input) {
        Touch touch;
        if (in.kind == QueuedInput::Kind::Began) {
            touch = {in.id, in.point, in.point, in.point};
            m_touches[in.id] = touch;
        } else if (in.kind != QueuedInput::Kind::Key) {
            auto it = m_touches.find(in.id);
            // A move or end without a recorded start uses its own point for all three locations.
            // After a start at (10, 10) and a move to (12, 10), a move to (15, 10) carries start
            // (10, 10) and previous (12, 10).
            const Touch last = it != m_touches.end() ? it->second : Touch{in.id, in.point, in.point, in.point};
            touch = {in.id, in.point, last.startLocation, last.location};
            if (in.kind == QueuedInput::Kind::Ended) {
                m_touches.erase(in.id);
            } else {
                m_touches[in.id] = touch;
            }
        }
        // Checked only after m_touches is updated, so finger records stay right even while no
        // scene can receive the event.
        if (scene == nullptr) continue;
        switch (in.kind) {
            case QueuedInput::Kind::Began: m_dispatcher.dispatchTouchBegan(*scene, touch); break;
            case QueuedInput::Kind::Moved: m_dispatcher.dispatchTouchMoved(*scene, touch); break;
            case QueuedInput::Kind::Ended: m_dispatcher.dispatchTouchEnded(*scene, touch); break;
            case QueuedInput::Kind::Key: m_dispatcher.dispatchKeyReleased(*scene, in.id); break;
        }
    }
}

Director::View Director::view() const {
    if (!isInTransition()) return {m_running.get(), 0.0f, m_overlay};
    const double half = m_fadeDuration * 0.5;
    if (m_fadeElapsed + kTimeEpsilon < half)
        return {m_outgoing.get(), float(std::clamp(m_fadeElapsed / half, 0.0, 1.0)), m_overlay};
    return {m_running.get(), float(std::clamp(1.0 - (m_fadeElapsed - half) / half, 0.0, 1.0)), m_overlay};
}

}  // namespace eng
