#pragma once

#include <optional>

namespace host {

// The page's pointers as the game's one finger: the first pointer down is the finger until it
// lifts or is cancelled; every other pointer meanwhile is ignored. Positions are fractions of
// the canvas (0,0 top left, 1,1 bottom right).
class PointerFinger {
public:
    enum class Phase { Began, Moved, Ended };
    struct Event {
        Phase phase;
        float x, y;
    };

    std::optional<Event> down(int pointerId, float x, float y);
    std::optional<Event> move(int pointerId, float x, float y);
    std::optional<Event> up(int pointerId, float x, float y);
    // The finger lifts where it was last seen (the page was hidden, the pointer was taken away).
    std::optional<Event> cancel();

    bool held() const { return m_id.has_value(); }

private:
    std::optional<int> m_id;
    float m_x = 0, m_y = 0;
};

}  // namespace host
