/*
 * Implements the ready-made actions and the factory functions that hand them out as owning
 * pointers. The interval actions split their work in two: begin reads the node's current state,
 * and update sets the value for a fraction t of the run, worked out from that starting state
 * rather than from the last update. The composites own their inner actions, start them and step
 * them, reading a negative result as "still running" and anything else as unused time to pass on.
 * Start must come before step, because it supplies the target, rewinds the counters and hands the
 * stop flag down.
 */
#include "engine/scene/actions.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/interval_action.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/sprite.hpp"

namespace eng::act {

namespace {

// The largest count is reserved to mean endless, so repeat called with this very number never
// finishes either.
constexpr std::uint32_t kForever = std::numeric_limits<std::uint32_t>::max();

// Acts once, on its first step, and hands back the whole step.
class Instant : public Action {
public:
    explicit Instant(std::function<void(Node&)> fn) : m_fn(std::move(fn)) {}
    // Keeps no record of having run: a second step would call the function again, so the
    // composites must not step a finished action until they restart it. Nothing of the node is
    // touched after the call, which may have removed it.
    float step(float dt) override {
        if (m_target != nullptr && m_fn) m_fn(*m_target);
        return dt;
    }

private:
    std::function<void(Node&)> m_fn;
};

// Changes nothing on the node; only the running time kept by the base class matters, for instance
// to hold back the next step of a sequence.
class Delay : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void update(float) override {}
};

class Move : public IntervalAction {
public:
    Move(float duration, Vec2 value, bool relative) : IntervalAction(duration), m_value(value), m_relative(relative) {}
    void begin() override {
        m_from = m_target->position();
        // Both forms end up as an offset from the starting point. Moving to x = 30 from x = 10
        // gives a delta of 20, so t = 0.25 sets x = 15.
        m_delta = m_relative ? m_value : m_value - m_from;
    }
    // Sets the whole position each time, so a change made to it by something else during the move
    // is overwritten.
    void update(float t) override { m_target->setPosition(m_from + m_delta * t); }

private:
    Vec2 m_value, m_from, m_delta;
    bool m_relative;
};

class Jump : public IntervalAction {
public:
    // A negative jump count becomes 0, which leaves a plain straight move.
    Jump(float duration, Vec2 value, float height, int jumps, bool relative)
        : IntervalAction(duration), m_value(value), m_height(height), m_jumps(std::max(0, jumps)), m_relative(relative) {}
    void begin() override {
        m_from = m_target->position();
        m_delta = m_relative ? m_value : m_value - m_from;
    }
    // Adds a parabola to the straight move: f is the fraction of the current hop, and 4 * f * (1 -
    // f) rises from 0 to 1 at mid-hop and falls back. With 2 jumps of height 40, t = 0.25 gives
    // hops = 0.5 and y = 40, while t = 0.5 gives f = 0 and y = 0. At t = 1 hops is a whole number,
    // so the node lands without any extra height.
    void update(float t) override {
        const double hops = double(t) * m_jumps;
        const double f = hops - std::floor(hops);
        const float y = float(double(m_height) * 4.0 * f * (1.0 - f));
        m_target->setPosition(m_from + m_delta * t + Vec2{0.0f, y});
    }

private:
    Vec2 m_value, m_from, m_delta;
    float m_height;
    int m_jumps;
    bool m_relative;
};

class Scale : public IntervalAction {
public:
    Scale(float duration, float x, float y, bool relative) : IntervalAction(duration), m_x(x), m_y(y), m_relative(relative) {}
    void begin() override {
        m_fromX = m_target->scaleX();
        m_fromY = m_target->scaleY();
        // The relative form multiplies: a factor of 2 on a scale of 0.5 ends at 1.0, and a node at
        // scale 0 stays there.
        m_toX = m_relative ? m_fromX * m_x : m_x;
        m_toY = m_relative ? m_fromY * m_y : m_y;
    }
    void update(float t) override {
        m_target->setScale(m_fromX + (m_toX - m_fromX) * t, m_fromY + (m_toY - m_fromY) * t);
    }

private:
    float m_x, m_y, m_fromX = 1, m_fromY = 1, m_toX = 1, m_toY = 1;
    bool m_relative;
};

class Rotate : public IntervalAction {
public:
    Rotate(float duration, float degrees, bool relative) : IntervalAction(duration), m_degrees(degrees), m_relative(relative) {}
    void begin() override {
        m_from = m_target->rotation();
        // Angles are taken as plain numbers with no search for the shorter way round: from 350 to
        // 10 the node turns back through 340 degrees.
        m_to = m_relative ? m_from + m_degrees : m_degrees;
    }
    void update(float t) override { m_target->setRotation(m_from + (m_to - m_from) * t); }

private:
    float m_degrees, m_from = 0, m_to = 0;
    bool m_relative;
};

class Fade : public IntervalAction {
public:
    Fade(float duration, std::uint8_t to) : IntervalAction(duration), m_to(to) {}
    void begin() override { m_from = m_target->opacity(); }
    void update(float t) override {
        const float v = float(m_from) + (float(m_to) - float(m_from)) * t;
        // The clamp must come before the narrowing cast, since an eased t can fall below 0. Fading
        // from 0 to 255 at t = -0.088 gives about -22, which would wrap to a high opacity instead
        // of staying at 0.
        m_target->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
    }

private:
    std::uint8_t m_to, m_from = 255;
};

// Bends the time of another interval action so that it first backs away from its goal. The inner
// action is never stepped: this one keeps the time and calls the inner update directly.
class EaseBackIn : public IntervalAction {
public:
    // The base class is initialised before m_inner, so the duration is read while `inner` still
    // holds the action.
    explicit EaseBackIn(std::unique_ptr<IntervalAction> inner) : IntervalAction(inner->duration()), m_inner(std::move(inner)) {}
    void begin() override {
        shareStop(*this, *m_inner);
        m_inner->start(*m_target);
    }
    void update(float t) override {
        constexpr float s = 1.70158f;
        // At t = 0.5 the curve gives 0.25 * (1.35079 - 1.70158), about -0.088, so the inner action
        // must cope with a t below 0. The end is passed as exactly 1, free of rounding in the
        // formula.
        m_inner->update(t == 1.0f ? 1.0f : t * t * ((s + 1.0f) * t - s));
    }

private:
    std::unique_ptr<IntervalAction> m_inner;
};

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : m_steps(std::move(steps)) {
        std::erase_if(m_steps, [](const ActionPtr& a) { return !a; });
    }
    void start(Node& target) override {
        Action::start(target);
        m_index = 0;
        if (!m_steps.empty()) begin(0);
    }
    // One call can finish several steps: with steps of 0.5 s and 0.5 s, a dt of 0.6 ends the
    // first, which returns 0.1, and the second gets that 0.1 at once. An empty sequence returns
    // all of dt.
    float step(float dt) override {
        while (m_index < m_steps.size()) {
            if (isStopped()) return 0.0f;
            const float left = m_steps[m_index]->step(dt);
            if (left < 0.0f) return -1.0f;
            dt = left;
            // The next step is started only now, not along with the sequence, so that it sees the
            // node as the steps before it left it.
            if (++m_index < m_steps.size() && !isStopped()) begin(m_index);
        }
        return dt;
    }
    float duration() const override {
        float total = 0.0f;
        for (const auto& s : m_steps) {
            if (s->duration() < 0.0f) return -1.0f;
            total += s->duration();
        }
        return total;
    }

private:
    void begin(std::size_t i) {
        // The flag pointer is copied as it stands, so it has to be set on this action before its
        // children are started.
        shareStop(*this, *m_steps[i]);
        m_steps[i]->start(*m_target);
    }

    std::vector<ActionPtr> m_steps;
    std::size_t m_index = 0;
};

class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> parts) : m_parts(std::move(parts)) {
        std::erase_if(m_parts, [](const ActionPtr& a) { return !a; });
    }
    void start(Node& target) override {
        Action::start(target);
        m_finished.assign(m_parts.size(), false);
        for (auto& p : m_parts) {
            shareStop(*this, *p);
            p->start(target);
        }
    }
    // Every unfinished part gets the full dt. With parts of 0.2 s and 0.5 s and a dt of 0.6, they
    // leave 0.4 and 0.1, and the smaller, 0.1, is returned.
    float step(float dt) override {
        // The spawn ends with its longest part: what that part leaves over is the spawn's.
        float leftover = dt;
        bool running = false;
        for (std::size_t i = 0; i < m_parts.size(); ++i) {
            if (isStopped()) return 0.0f;
            // A finished part must be skipped, or an instant action would fire again in each frame
            // while longer parts run.
            if (m_finished[i]) continue;
            const float left = m_parts[i]->step(dt);
            if (left < 0.0f) {
                running = true;
            } else {
                m_finished[i] = true;
                leftover = std::min(leftover, left);
            }
        }
        return running ? -1.0f : leftover;
    }
    float duration() const override {
        float longest = 0.0f;
        for (const auto& p : m_parts) {
            if (p->duration() < 0.0f) return -1.0f;
            longest = std::max(longest, p->duration());
        }
        return longest;
    }

private:
    std::vector<ActionPtr> m_parts;
    std::vector<bool> m_finished;
};

class Repeat : public Action {
public:
    Repeat(ActionPtr inner, std::uint32_t times) : m_inner(std::move(inner)), m_times(times) {}
    void start(Node& target) override {
        Action::start(target);
        m_done = 0;
        shareStop(*this, *m_inner);
        m_inner->start(target);
    }
    float step(float dt) override {
        if (m_times == 0) return dt;
        while (true) {
            if (isStopped()) return 0.0f;
            const float before = dt;
            const float left = m_inner->step(dt);
            if (left < 0.0f) return -1.0f;
            // The pass just stepped may itself have stopped the run; without this second check the
            // inner action would be started again.
            if (isStopped()) return 0.0f;
            ++m_done;
            // Tested before the restart, so the last pass hands back its unused time. Three
            // repeats of an instant action take three calls: the first two return -1, the third
            // returns dt.
            if (m_times != kForever && m_done >= m_times) return left;
            m_inner->start(*m_target);
            // A pass that took no time would loop for ever within one frame: the next one waits
            // for the next frame.
            if (double(before) - double(left) < kActionTimeEpsilon) return -1.0f;
            dt = left;
        }
    }
    float duration() const override {
        if (m_times == kForever || m_inner->duration() < 0.0f) return -1.0f;
        return m_inner->duration() * float(m_times);
    }

private:
    ActionPtr m_inner;
    std::uint32_t m_times;
    std::uint32_t m_done = 0;
};

// Runs the inner action on another node than the one this action was started on. The stop flag
// still comes from this run, and the weak token taken at start tells whether the other node still
// exists, as m_other is a plain pointer that does not keep it alive.
class Targeted : public Action {
public:
    Targeted(Node& other, ActionPtr inner) : m_other(&other), m_inner(std::move(inner)) {}
    void start(Node& target) override {
        Action::start(target);
        m_life = m_other->lifeToken();
        shareStop(*this, *m_inner);
        m_inner->start(*m_other);
    }
    float step(float dt) override {
        if (m_life.expired()) return dt;  // the other node is gone: nothing left to do
        return m_inner->step(dt);
    }
    float duration() const override { return m_inner->duration(); }

private:
    Node* m_other;
    ActionPtr m_inner;
    std::weak_ptr<const void> m_life;
};

// An empty stand-in, so that factories handed nothing still return an action.
ActionPtr nothing() { return std::make_unique<Instant>(nullptr); }

}  // namespace

ActionPtr callFunc(std::function<void()> fn) {
    return std::make_unique<Instant>([fn = std::move(fn)](Node&) {
        // The wrapping lambda makes the Instant's own function non-empty even when `fn` is empty,
        // so the test has to be repeated here.
        if (fn) fn();
    });
}
ActionPtr show() { return std::make_unique<Instant>([](Node& n) { n.setVisible(true); }); }
ActionPtr hide() { return std::make_unique<Instant>([](Node& n) { n.setVisible(false); }); }
ActionPtr flipX(bool flipped) {
    return std::make_unique<Instant>([flipped](Node& n) {
        // A node that is not a sprite is left as it is.
        if (auto* s = dynamic_cast<Sprite*>(&n)) s->setFlippedX(flipped);
    });
}
ActionPtr flipY(bool flipped) {
    return std::make_unique<Instant>([flipped](Node& n) {
        if (auto* s = dynamic_cast<Sprite*>(&n)) s->setFlippedY(flipped);
    });
}
ActionPtr removeSelf() { return std::make_unique<Instant>([](Node& n) { n.removeFromParent(); }); }
ActionPtr place(Vec2 position) { return std::make_unique<Instant>([position](Node& n) { n.setPosition(position); }); }

ActionPtr delay(float seconds) { return std::make_unique<Delay>(seconds); }
ActionPtr moveTo(float duration, Vec2 position) { return std::make_unique<Move>(duration, position, false); }
ActionPtr moveBy(float duration, Vec2 delta) { return std::make_unique<Move>(duration, delta, true); }
ActionPtr jumpTo(float duration, Vec2 position, float height, int jumps) {
    return std::make_unique<Jump>(duration, position, height, jumps, false);
}
ActionPtr jumpBy(float duration, Vec2 delta, float height, int jumps) {
    return std::make_unique<Jump>(duration, delta, height, jumps, true);
}
ActionPtr scaleTo(float duration, float scale) { return std::make_unique<Scale>(duration, scale, scale, false); }
ActionPtr scaleTo(float duration, float scaleX, float scaleY) {
    return std::make_unique<Scale>(duration, scaleX, scaleY, false);
}
ActionPtr scaleBy(float duration, float factor) { return std::make_unique<Scale>(duration, factor, factor, true); }
ActionPtr scaleBy(float duration, float factorX, float factorY) {
    return std::make_unique<Scale>(duration, factorX, factorY, true);
}
ActionPtr rotateTo(float duration, float degreesClockwise) { return std::make_unique<Rotate>(duration, degreesClockwise, false); }
ActionPtr rotateBy(float duration, float degreesClockwise) { return std::make_unique<Rotate>(duration, degreesClockwise, true); }
// Fades run from the opacity the node has when they begin, so on a fully opaque node this shows no
// change; set the opacity to 0 first for a full fade.
ActionPtr fadeIn(float duration) { return std::make_unique<Fade>(duration, std::uint8_t(255)); }
ActionPtr fadeOut(float duration) { return std::make_unique<Fade>(duration, std::uint8_t(0)); }
ActionPtr fadeTo(float duration, std::uint8_t opacity) { return std::make_unique<Fade>(duration, opacity); }

ActionPtr easeBackIn(ActionPtr inner) {
    if (!inner) return nothing();
    // Only actions that move by a fraction of their time can be eased; anything else (a
    // sequence, a call-back) runs as it is.
    if (dynamic_cast<IntervalAction*>(inner.get()) == nullptr) return inner;
    // The cast is sound because of the check above, and release passes ownership straight to the
    // new pointer.
    return std::make_unique<EaseBackIn>(std::unique_ptr<IntervalAction>(static_cast<IntervalAction*>(inner.release())));
}

// Null entries are dropped by the constructor, as in spawn, so callers may pass optional steps.
ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }
ActionPtr spawn(std::vector<ActionPtr> parts) { return std::make_unique<Spawn>(std::move(parts)); }
ActionPtr repeat(ActionPtr inner, std::uint32_t times) {
    if (!inner) return nothing();
    return std::make_unique<Repeat>(std::move(inner), times);
}
ActionPtr repeatForever(ActionPtr inner) { return repeat(std::move(inner), kForever); }
ActionPtr targeted(Node& target, ActionPtr inner) {
    if (!inner) return nothing();
    return std::make_unique<Targeted>(target, std::move(inner));
}

}  // namespace eng::act
