/*
 * Keeps the id of the one pointer held and turns its calls into Began, Moved and Ended events;
 * calls that do not fit return nothing.
 */
#include "host/web/pointer_finger.hpp"

#include <algorithm>

namespace host {
namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

std::optional<PointerFinger::Event> PointerFinger::down(int pointerId, float x, float y) {
    if (m_id) return std::nullopt;
    m_id = pointerId;
    m_x = clamp01(x);
    m_y = clamp01(y);
    return Event{Phase::Began, m_x, m_y};
}

std::optional<PointerFinger::Event> PointerFinger::move(int pointerId, float x, float y) {
    // An empty m_id equals no id, so moves with nothing pressed, such as a hovering mouse, end
    // here too.
    if (m_id != pointerId) return std::nullopt;
    m_x = clamp01(x);
    m_y = clamp01(y);
    return Event{Phase::Moved, m_x, m_y};
}

std::optional<PointerFinger::Event> PointerFinger::up(int pointerId, float x, float y) {
    if (m_id != pointerId) return std::nullopt;
    m_id.reset();
    m_x = clamp01(x);
    m_y = clamp01(y);
    return Event{Phase::Ended, m_x, m_y};
}

std::optional<PointerFinger::Event> PointerFinger::cancel() {
    if (!m_id) return std::nullopt;
    m_id.reset();
    // m_x and m_y still hold the last clamped position.
    return Event{Phase::Ended, m_x, m_y};
}

}  // namespace host
