#include "engine/render/damage.hpp"

#include <algorithm>

namespace eng {
namespace {

// Pixels worth drawing in vain to save a rectangle: every rectangle costs each node it
// touches the set-up of one more drawing, about what this many pixels take.
constexpr std::int64_t kJoinSlack = 2048;

std::int64_t areaOf(const PixelRect& r) { return r.empty() ? 0 : std::int64_t(r.x1 - r.x0) * std::int64_t(r.y1 - r.y0); }

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool worthJoining(const PixelRect& a, const PixelRect& b) {
    return !intersect(a, b).empty() || areaOf(unite(a, b)) <= areaOf(a) + areaOf(b) + kJoinSlack;
}

}  // namespace

Damage::Damage(PixelRect frame) : m_frame(frame) {}

void Damage::reset(PixelRect frame) {
    m_frame = frame;
    m_rects.clear();
}

void Damage::add(PixelRect rect) {
    rect = intersect(rect, m_frame);
    if (rect.empty()) return;
    // A merged rectangle may now reach ones already passed over: look again from the start.
    for (std::size_t i = 0; i < m_rects.size();) {
        if (worthJoining(m_rects[i], rect)) {
            rect = unite(rect, m_rects[i]);
            m_rects[i] = m_rects.back();
            m_rects.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    m_rects.push_back(rect);
}

std::int64_t Damage::area() const {
    std::int64_t total = 0;
    for (const PixelRect& r : m_rects) total += areaOf(r);
    return total;
}

}  // namespace eng
