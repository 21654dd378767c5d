/*
 * Reduces SDL's mouse and touch events to the events of one finger. handle drops what does not
 * belong to the current owner and passes the rest to emit, which clamps and remembers the point
 * and frees the owner when the finger lifts; cancel ends the press at that remembered point.
 */
#include "host/desktop/finger_tracker.hpp"

#include <algorithm>

namespace host {
namespace {

// A drag outside the window sticks to its edge: in a width of 800, -20 gives 0 and 900 gives 1. An
// empty extent gives 0 instead of a division by zero.
float fraction(Sint32 v, int extent) {
    if (extent <= 0) return 0.0f;
    return std::clamp(float(v) / float(extent), 0.0f, 1.0f);
}

}  // namespace

std::optional<FingerEvent> FingerTracker::emit(FingerEvent::Phase phase, float x, float y) {
    m_lastX = std::clamp(x, 0.0f, 1.0f);
    m_lastY = std::clamp(y, 0.0f, 1.0f);
    if (phase == FingerEvent::Phase::Ended) m_owner = Owner::None;
    return FingerEvent{phase, m_lastX, m_lastY};
}

std::optional<FingerEvent> FingerTracker::handle(const SDL_Event& e, int windowW, int windowH) {
    using Phase = FingerEvent::Phase;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_owner != Owner::None)
            return std::nullopt;
        m_owner = Owner::Mouse;
        return emit(Phase::Began, fraction(e.button.x, windowW), fraction(e.button.y, windowH));
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || m_owner != Owner::Mouse) return std::nullopt;
        return emit(Phase::Moved, fraction(e.motion.x, windowW), fraction(e.motion.y, windowH));
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_owner != Owner::Mouse)
            return std::nullopt;
        return emit(Phase::Ended, fraction(e.button.x, windowW), fraction(e.button.y, windowH));
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || m_owner != Owner::None) return std::nullopt;
        m_owner = Owner::Touch;
        m_touchId = e.tfinger.touchId;
        m_fingerId = e.tfinger.fingerId;
        // SDL already gives touch points as fractions, so the window size is not needed.
        return emit(Phase::Began, e.tfinger.x, e.tfinger.y);
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // Both ids must match, so a second finger can neither move nor lift the first.
        if (m_owner != Owner::Touch || e.tfinger.touchId != m_touchId || e.tfinger.fingerId != m_fingerId)
            return std::nullopt;
        return emit(e.type == SDL_FINGERUP ? Phase::Ended : Phase::Moved, e.tfinger.x, e.tfinger.y);
    default:
        return std::nullopt;
    }
}

std::optional<FingerEvent> FingerTracker::cancel() {
    if (m_owner == Owner::None) return std::nullopt;
    return emit(FingerEvent::Phase::Ended, m_lastX, m_lastY);
}

}  // namespace host
