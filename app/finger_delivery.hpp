#pragma once

#include "app/child_lock.hpp"
#include "engine/core/geometry.hpp"
#include "engine/scene/director.hpp"

namespace app {

// A host's one finger, as a design point, to the game and to the child lock, which watches the
// same touches. `Phase` is the host's own enum with Began, Moved and Ended.
template <class Phase>
void deliverFinger(eng::Director& director, ChildLock& lock, int fingerId, Phase phase, eng::Vec2 design) {
    switch (phase) {
    case Phase::Began:
        director.queueTouchBegan(fingerId, design);
        lock.fingerDown(design);
        break;
    case Phase::Moved:
        director.queueTouchMoved(fingerId, design);
        lock.fingerMoved(design);
        break;
    case Phase::Ended:
        director.queueTouchEnded(fingerId, design);
        lock.fingerUp();
        break;
    }
}

}  // namespace app
