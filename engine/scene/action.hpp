#pragma once

#include <memory>

#include "engine/core/live_count.hpp"

namespace eng {

class Node;

// An action: a small state machine advanced by the frame step. Instant actions act on their
// first step; interval actions run for their duration. `step` hands back the part of dt it did
// not use once it has finished, so a sequence passes left-over time on to its next step and
// "0.5 s then 0.5 s" ends at exactly 1.0 s.
class Action {
public:
    virtual ~Action() = default;

    // Binds the action to its target and resets it to its beginning (repeats call it again).
    virtual void start(Node& target) { m_target = &target; }
    // Advances by up to dt seconds. Returns the unused time (0 or more) once finished, or a
    // negative number while still running.
    virtual float step(float dt) = 0;
    // Length in seconds (0 for instant actions; the sum for sequences; -1 for endless ones).
    virtual float duration() const { return 0.0f; }

    Node* target() const { return m_target; }
    // Actions in existence, running or not, for leak checks.
    static long liveCount() { return LiveCount<Action>::now(); }
    // True once the run this action belongs to was stopped (stopAllActions, stopAction, removal
    // of the node). Composites check it between their steps, so no later call-back fires.
    bool isStopped() const { return m_stopped != nullptr && *m_stopped; }

protected:
    // Composites hand the stop flag of their run on to the actions they drive.
    static void shareStop(const Action& from, Action& to) { to.m_stopped = from.m_stopped; }

    Node* m_target = nullptr;

private:
    friend class Node;
    const bool* m_stopped = nullptr;
    [[no_unique_address]] LiveCount<Action> m_live;
};

using ActionPtr = std::unique_ptr<Action>;

}  // namespace eng
