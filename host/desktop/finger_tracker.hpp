#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace host {

// One finger of the game, from SDL input. Points are fractions of the window (0..1, origin
// top-left), clamped to it.
struct FingerEvent {
    enum class Phase { Began, Moved, Ended };
    Phase phase = Phase::Began;
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const FingerEvent&) const = default;
};

// Makes the left mouse button and touch-screen fingers into the game's single finger. The
// first to go down owns the finger until it lifts; other fingers and the mouse are ignored
// meanwhile. SDL's mouse events made from touches (and touches made from the mouse) are
// dropped so one press is never seen twice.
class FingerTracker {
public:
    // The finger event `e` makes, if any. `windowW` x `windowH` is the window's size in the
    // units of its mouse events.
    std::optional<FingerEvent> handle(const SDL_Event& e, int windowW, int windowH);
    // Lifts a finger that is down where it last was (the window went away under it).
    std::optional<FingerEvent> cancel();
    bool isDown() const { return m_owner != Owner::None; }

private:
    enum class Owner { None, Mouse, Touch };
    std::optional<FingerEvent> emit(FingerEvent::Phase phase, float x, float y);

    Owner m_owner = Owner::None;
    SDL_TouchID m_touchId = 0;
    SDL_FingerID m_fingerId = 0;
    float m_lastX = 0.0f;
    float m_lastY = 0.0f;
};

}  // namespace host
