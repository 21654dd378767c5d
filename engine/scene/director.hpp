#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "engine/core/geometry.hpp"
#include "engine/scene/event_dispatcher.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

enum class ResolutionPolicy { ExactFit };

// Runs one scene at a time. Time moves only when the host calls `tick`. A frame: deliver the
// queued input -> timers and per-frame functions -> actions -> apply a pending scene change.
// A fade of d seconds darkens the old scene over d/2 and brings the new one up from black over
// d/2; the new scene's clock starts when the fade starts, the old one is frozen and gets no
// input. The director never switches the event dispatcher on or off by itself.
class Director {
public:
    Director();
    ~Director();

    // Runs the first scene, without transition.
    void runWithScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene at the end of the current frame (at once when called between
    // frames: at the end of the next one), with a fade of `fadeSeconds` when above 0.
    void replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds = 0.0f);
    // The running scene (during a fade, the incoming one); null before the first scene.
    Scene* runningScene() const;
    bool isInTransition() const;

    // Window and design sizes. The design size with the exact-fit policy stretches the design
    // canvas over the frame (window in pixels), each axis on its own; winSize() then reports
    // the design size.
    void setFrameSize(Size pixels) { m_frameSize = pixels; }
    Size frameSize() const { return m_frameSize; }
    void setDesignResolutionSize(Size design, ResolutionPolicy policy);
    Size winSize() const;
    // Frame pixel (origin top-left, y down) to design point (origin lower-left, y up).
    Vec2 frameToDesign(Vec2 pixel) const;

    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double animationInterval() const { return m_interval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayingStats() const { return m_displayStats; }
    // Background / foreground: while stopped, ticks do nothing (no time passes).
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    // One frame of `dt` seconds (the game's step is 1/60 s).
    void tick(double dt);
    // Seconds of game time since the first tick, and frames run.
    double time() const { return m_time; }
    std::uint64_t frames() const { return m_frames; }

    EventDispatcher& eventDispatcher() { return m_dispatcher; }

    // Input from the host, queued and delivered at the start of the next frame.
    void queueTouchBegan(int id, Vec2 designPoint);
    void queueTouchMoved(int id, Vec2 designPoint);
    void queueTouchEnded(int id, Vec2 designPoint);
    void queueKeyReleased(int keyCode);

    // A tree the host draws over every scene and above any fade (a sign or a ring of its own),
    // in design points; the host owns it and keeps it alive while it is set. Null for none. It
    // takes no input and has no clock: the host changes it.
    void setOverlay(const Node* overlay) { m_overlay = overlay; }

    // What to draw now: `scene`, darkened towards black by `blackness` (0 clear, 1 black), and
    // the host's `overlay` over it.
    struct View {
        const Scene* scene = nullptr;
        float blackness = 0.0f;
        const Node* overlay = nullptr;
    };
    View view() const;

private:
    struct QueuedInput {
        enum class Kind { Began, Moved, Ended, Key } kind;
        int id;
        Vec2 point;
    };
    void deliverInput();
    void applyPendingScene();

    Size m_frameSize{1024, 768};
    Size m_designSize{1024, 768};
    bool m_hasDesign = false;
    double m_interval = 1.0 / 60.0;
    bool m_displayStats = false;
    bool m_animating = true;
    double m_time = 0.0;
    std::uint64_t m_frames = 0;

    std::unique_ptr<Scene> m_running;
    std::unique_ptr<Scene> m_outgoing;  // frozen, during a fade
    std::unique_ptr<Scene> m_pending;
    float m_pendingFade = 0.0f;
    double m_fadeDuration = 0.0;
    double m_fadeElapsed = 0.0;

    const Node* m_overlay = nullptr;

    EventDispatcher m_dispatcher;
    std::deque<QueuedInput> m_input;
    std::map<int, Touch> m_touches;  // fingers down, for start and previous locations
};

}  // namespace eng
