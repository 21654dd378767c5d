#include "engine/render/damage.hpp"

#include <algorithm>

namespace eng {
namespace {

// Pixels worth drawing in vain to save a rectangle: every rectangle costs each node it
// touches the set-up of one more drawing, about what this many pixels take.
constexpr std::int64_t kJoinSlack = 2048;
// Steps of merging and cutting one rectangle may take before the frame's parts are taken as
// one rectangle around them all: a guard only, since a rectangle is cut into smaller pieces
// only until it first joins another, and after that it reaches no rectangle it could be cut by.
constexpr int kMostSteps = 4096;

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// When one rectangle around both costs about what the pixels of the two take.
bool worthJoining(const PixelRect& a, const PixelRect& b) {
    return unite(a, b).area() <= a.area() + b.area() - intersect(a, b).area() + kJoinSlack;
}

// The parts of `r` outside `cut` (which overlaps it): the bands above and below it, and left
// and right of it in between.
void cutAway(const PixelRect& r, const PixelRect& cut, std::vector<PixelRect>& out) {
    const PixelRect middle = intersect(r, cut);
    const PixelRect parts[] = {{r.x0, r.y0, r.x1, middle.y0},
                               {r.x0, middle.y1, r.x1, r.y1},
                               {r.x0, middle.y0, middle.x0, middle.y1},
                               {middle.x1, middle.y0, r.x1, middle.y1}};
    for (const PixelRect& p : parts)
        if (!p.empty()) out.push_back(p);
}

}  // namespace

Damage::Damage(PixelRect frame, DamageLimits limits) : m_frame(frame), m_limits(limits) {}

void Damage::reset(PixelRect frame, DamageLimits limits) {
    m_frame = frame;
    m_limits = limits;
    m_rects.clear();
    m_whole = false;
}

void Damage::add(PixelRect rect) {
    rect = intersect(rect, m_frame);
    if (rect.empty() || m_whole) return;
    std::vector<PixelRect> pending{rect};
    for (int steps = 0; !pending.empty(); ++steps) {
        if (steps > kMostSteps) {
            gatherAll(pending);
            break;
        }
        PixelRect r = pending.back();
        pending.pop_back();
        bool keep = true;
        for (std::size_t i = 0; i < m_rects.size() && keep;) {
            const PixelRect& e = m_rects[i];
            if (joinable(i, r)) {
                // The merged rectangle may reach ones already passed: look again from the start.
                r = unite(r, e);
                m_rects[i] = m_rects.back();
                m_rects.pop_back();
                i = 0;
            } else if (!intersect(e, r).empty()) {
                cutAway(r, e, pending);
                keep = false;
            } else {
                ++i;
            }
        }
        if (keep) m_rects.push_back(r);
    }
    if (cost() > m_limits.mostPixels || m_rects.size() > m_limits.mostRects) {
        m_rects.assign(1, m_frame);
        m_whole = true;
    }
}

bool Damage::joinable(std::size_t i, const PixelRect& r) const {
    if (!worthJoining(m_rects[i], r)) return false;
    // A rectangle around both must not reach a third: the pieces cut off around one rectangle
    // would otherwise join up across it again, and again.
    const PixelRect both = unite(m_rects[i], r);
    for (std::size_t j = 0; j < m_rects.size(); ++j)
        if (j != i && !intersect(both, m_rects[j]).empty()) return false;
    return true;
}

void Damage::gatherAll(const std::vector<PixelRect>& pending) {
    PixelRect all = pending.front();
    for (const PixelRect& r : pending) all = unite(all, r);
    for (const PixelRect& r : m_rects) all = unite(all, r);
    m_rects.assign(1, all);
}

std::int64_t Damage::area() const {
    std::int64_t total = 0;
    for (const PixelRect& r : m_rects) total += r.area();
    return total;
}

std::int64_t Damage::cost() const {
    std::int64_t rows = 0;
    for (const PixelRect& r : m_rects) rows += r.y1 - r.y0;
    return area() + rows * m_limits.rowPixels;
}

}  // namespace eng
