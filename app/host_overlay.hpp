#pragma once

#include "app/child_lock.hpp"
#include "engine/scene/draw_node.hpp"
#include "engine/scene/node.hpp"

namespace app {

// The host's signs for the grown-ups, drawn over every scene as the director's overlay: a small
// crossed-out speaker in the lower left corner while the host's mute switch is on, and the child
// lock's ring in the lower right corner, filling while a grown-up holds.
class HostOverlay {
public:
    HostOverlay();
    HostOverlay(const HostOverlay&) = delete;
    HostOverlay& operator=(const HostOverlay&) = delete;

    const eng::Node& root() const { return m_root; }

    // Brings the signs up to the lock and the mute switch; draws anew only what changed.
    // True when the overlay changed.
    bool show(const ChildLock& lock, bool muted);

    bool muteSignShown() const { return m_muteSign->isVisible(); }
    bool ringShown() const { return m_ring->isVisible(); }
    // The ring's filled share, in the steps it is drawn in (0 to kRingSteps).
    int ringFilled() const { return m_ringFilled; }
    static constexpr int kRingSteps = 48;

private:
    void drawRing(int filled);

    eng::Node m_root;
    eng::DrawNode* m_muteSign;
    eng::DrawNode* m_ring;
    int m_ringFilled = -1;
};

}  // namespace app
