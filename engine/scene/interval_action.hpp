#pragma once

#include <algorithm>
#include <cmath>

#include "engine/scene/action.hpp"

namespace eng {

// Frames of 1/60 s add up to a duration only within rounding.
inline constexpr double kActionTimeEpsilon = 1e-6;

// An action that runs for its duration. Subclasses take their start values in begin() and set
// the state for a fraction t (0 to 1) of the duration in update(); easing remaps t.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration) : m_duration(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f) {}

    void start(Node& target) override {
        Action::start(target);
        m_elapsed = 0.0;
        begin();
    }
    float step(float dt) override {
        m_elapsed += double(dt);
        if (m_elapsed + kActionTimeEpsilon >= double(m_duration)) {
            update(1.0f);
            return float(std::max(0.0, m_elapsed - double(m_duration)));
        }
        update(float(m_elapsed / double(m_duration)));
        return -1.0f;
    }
    float duration() const override { return m_duration; }

    virtual void begin() {}
    virtual void update(float t) = 0;

private:
    float m_duration;
    double m_elapsed = 0.0;
};

}  // namespace eng
