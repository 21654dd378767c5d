#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/geometry.hpp"
#include "engine/scene/layer.hpp"

class Hand_Indication;

namespace eng {
struct Services;
}  // namespace eng

namespace kit {

// What a stuck child is shown: where to tap, where to press and hold, or what to drag where.
struct HintGesture {
    enum class Kind { Tap, Hold, Drag };
    Kind kind = Kind::Tap;
    eng::Vec2 at{};  // the fingertip; where a drag starts
    eng::Vec2 to{};  // where a drag ends
    int angle = 0;   // the hand's turn, degrees clockwise: 180 points down from above
    int step = 0;    // which of a scene's hints; a new one waits its own idle time
    float idleSeconds = 5.0f;  // without a touch before it shows
    // The idle time counts from the moment this hint is first wanted, not from the last touch.
    bool timedFromWanted = false;

    bool sameHint(const HintGesture& other) const {
        return kind == other.kind && step == other.step && angle == other.angle;
    }
};

// A point low on `box`, `fraction` of its height up from its foot: a fingertip there leaves
// the hand hanging below what it points at.
constexpr eng::Vec2 lowOn(const eng::Rect& box, float fraction) {
    return {box.midX(), box.minY() + box.size.height * fraction};
}

struct IdleHintDef {
    // What the child should do now, or nothing while no hint is wanted (a script runs, the
    // child is busy). Asked every frame.
    std::function<std::optional<HintGesture>()> wanted;
    // Told as the hint shows (true) and goes (false), for a scene's own pictures that belong to it.
    std::function<void(bool shown)> onShown{};
};

// The hint for a child who has stopped playing: once input is on, a hint is wanted and no
// finger has touched for its idle time, a tutorial hand of its own shows the gesture; the next
// touch takes it away and starts the wait again. It keeps its own hand, so the scene's hints
// and their timing are never disturbed, and it only listens to touches, never claims them
// from the scene.
class IdleHint : public eng::Layer {
public:
    IdleHint(eng::Services& services, IdleHintDef def);

    // The next hint wanted shows without waiting (the child tried too early and needs it now).
    void rush() { m_rushed = true; }

    bool isShowing() const { return m_shown.has_value(); }
    // The gesture on show, if any.
    const std::optional<HintGesture>& shown() const { return m_shown; }
    // The hint's own hand, made as the first hint shows (null until then).
    Hand_Indication* hand() const { return m_hand; }

private:
    void update(float dt);
    void show(const HintGesture& gesture);
    void hide();

    eng::Services& m_services;
    IdleHintDef m_def;
    Hand_Indication* m_hand = nullptr;
    std::optional<HintGesture> m_waiting;  // the hint whose idle time runs
    std::optional<HintGesture> m_shown;
    float m_idle = 0.0f;
    bool m_fingerDown = false;
    bool m_rushed = false;
};

// Adds an idle hint to `layer` over everything else; null when it could not be built.
IdleHint* addIdleHint(eng::Services& services, eng::Node& layer, IdleHintDef def);

}  // namespace kit
