#pragma once

#include "engine/core/geometry.hpp"

namespace app {

// Keeps a young child in the game. While on, nothing leaves it by a child's chance press: the
// exit question and the window's close button give way to a grown-up's hold, the back key or a
// finger held still on the lower right corner for three seconds while a ring fills. The lock
// only watches: every key and touch still reaches the game as it would without it. Time is the
// host's own (real seconds), since the game may be paused while a grown-up holds.
class ChildLock {
public:
    static constexpr double kHoldSeconds = 3.0;
    // How long the empty ring shows where to hold after a request to leave was refused.
    static constexpr double kHintSeconds = 2.5;
    // The corner a finger holds, in design points (origin lower left).
    static constexpr eng::Rect kCorner{1024 - 96, 0, 96, 96};

    explicit ChildLock(bool on = false) : m_on(on) {}
    bool on() const { return m_on; }

    // The player asks to leave (the exit question, the window's close button): true when the
    // game may go at once; locked, false, and the ring shows for a moment where to hold.
    bool mayLeave();

    // The back key went down or came up.
    void keyDown();
    void keyUp();
    // The finger (or the mouse button) went down at, moved to, or lifted from a design point.
    void fingerDown(eng::Vec2 point);
    void fingerMoved(eng::Vec2 point);
    void fingerUp();

    // Moves the hold on by `seconds`; true once, when a hold has lasted kHoldSeconds: the
    // grown-up's sign to leave.
    bool advance(double seconds);

    // How far the hold is, 0 to 1.
    float progress() const { return float(m_held / kHoldSeconds); }
    // Whether the ring shows: while a hold is under way, or as the hint after a refusal.
    bool ringShown() const { return m_on && (holding() || m_hint > 0.0); }

private:
    bool holding() const { return m_keyDown || m_fingerInCorner; }
    void holdMayBegin(bool wasHolding);

    bool m_on;
    bool m_keyDown = false;
    bool m_fingerInCorner = false;
    double m_held = 0.0;
    // The hold began since the last advance, whose time then passed before it: not counted.
    bool m_begun = false;
    double m_hint = 0.0;
};

}  // namespace app
