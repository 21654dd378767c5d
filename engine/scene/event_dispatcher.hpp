#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/events.hpp"

namespace eng {

class Scene;

// The one event dispatcher of a director, switched on and off as a whole. While off, touches
// and keys are dropped (not queued). Touch listeners are visited front-most first (reverse
// draw order); every listener whose `began` returns true claims that touch and then gets its
// moves and its end; touches are not swallowed. Key releases go to every node of the scene
// whose key handling is on.
class EventDispatcher {
public:
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }

    void dispatchTouchBegan(Scene& scene, const Touch& touch);
    void dispatchTouchMoved(Scene& scene, const Touch& touch);
    void dispatchTouchEnded(Scene& scene, const Touch& touch);
    void dispatchKeyReleased(Scene& scene, int keyCode);
    // Forgets claims (the scene they were made in is gone).
    void resetClaims() { m_claims.clear(); }

private:
    struct Claim {
        int touchId;
        std::uint64_t nodeId;
    };
    bool m_enabled = true;
    std::vector<Claim> m_claims;
};

}  // namespace eng
