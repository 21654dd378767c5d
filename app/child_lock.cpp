#include "app/child_lock.hpp"

namespace app {

bool ChildLock::mayLeave() {
    if (!m_on) return true;
    m_hint = kHintSeconds;
    return false;
}

void ChildLock::holdMayBegin(bool wasHolding) {
    if (!wasHolding && holding()) m_begun = true;
}

void ChildLock::keyDown() {
    const bool was = holding();
    m_keyDown = true;
    holdMayBegin(was);
}

void ChildLock::keyUp() { m_keyDown = false; }

void ChildLock::fingerDown(eng::Vec2 point) {
    const bool was = holding();
    m_fingerInCorner = kCorner.containsPoint(point);
    holdMayBegin(was);
}

void ChildLock::fingerMoved(eng::Vec2 point) {
    // Sliding out of the corner is not holding it; sliding into it does not start a hold.
    if (!kCorner.containsPoint(point)) m_fingerInCorner = false;
}

void ChildLock::fingerUp() { m_fingerInCorner = false; }

bool ChildLock::advance(double seconds) {
    if (m_hint > 0.0) m_hint -= seconds;
    if (!m_on || !holding()) {
        m_held = 0.0;
        return false;
    }
    const bool wasShort = m_held < kHoldSeconds;
    if (!m_begun) m_held += seconds;
    m_begun = false;
    // Sixty steps of a sixtieth may add up to a hair under a second.
    if (m_held + 1e-9 < kHoldSeconds) return false;
    m_held = kHoldSeconds;
    return wasShort;
}

}  // namespace app
