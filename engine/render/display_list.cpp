#include "engine/render/display_list.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/damage.hpp"
#include "engine/scene/draw_order.hpp"

namespace eng {
namespace {

// Whole pixels around a box, with one to spare on every side against rounding; a box that is
// not a number or out of all range gives the whole frame.
PixelRect pixelsAround(const Rect& box, const PixelRect& frame) {
    const double x0 = std::floor(double(box.minX())) - 1, y0 = std::floor(double(box.minY())) - 1;
    const double x1 = std::ceil(double(box.maxX())) + 1, y1 = std::ceil(double(box.maxY())) + 1;
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return frame;
    const auto clampTo = [](double v, int lo, int hi) { return int(std::clamp(v, double(lo), double(hi))); };
    return {clampTo(x0, frame.x0, frame.x1), clampTo(y0, frame.y0, frame.y1), clampTo(x1, frame.x0, frame.x1),
            clampTo(y1, frame.y0, frame.y1)};
}

// Where a frame drawn with or without the item may differ: its pieces, or else its box.
void addDrawing(const DrawItem& item, Damage& damage) {
    if (item.parts.empty()) return damage.add(item.pixels);
    for (const PixelRect& part : item.parts) damage.add(part);
}

bool sameMap(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

}  // namespace

bool drawsAlike(const DrawItem& now, const DrawItem& before) {
    return now.id == before.id && sameMap(now.toTarget, before.toTarget) && now.look.unchangedFrom(before.look);
}

std::size_t alikeStart(const std::vector<DrawItem>& before, const std::vector<DrawItem>& now) {
    std::size_t i = 0;
    while (i < before.size() && i < now.size() && drawsAlike(now[i], before[i])) ++i;
    return i;
}

void listDrawing(const Node& root, const Affine& rootMap, PixelRect frame, std::vector<DrawItem>& list) {
    list.clear();
    for (const PlacedNode& placed : placedDrawOrder(root, rootMap)) {
        std::optional<Footprint> footprint = footprintOf(*placed.node, placed.toTarget);
        if (!footprint) continue;
        DrawItem& item = list.emplace_back(DrawItem{placed.node, placed.node->id(), placed.toTarget,
                                                    pixelsAround(footprint->reach, frame), std::move(footprint->look), {}});
        for (const Rect& part : footprint->parts)
            if (const PixelRect pixels = pixelsAround(part, frame); !pixels.empty()) item.parts.push_back(pixels);
    }
}

void addChanges(const std::vector<DrawItem>& before, const std::vector<DrawItem>& now, Damage& damage) {
    std::vector<bool> matched(before.size(), false);
    std::unordered_map<std::uint64_t, std::size_t> indexOf;  // built at the first node out of step
    std::size_t next = 0;      // where the node after the last one matched stood before
    std::size_t furthest = 0;  // one past the latest place before of the nodes matched so far
    for (const DrawItem& item : now) {
        std::size_t at = next;
        if (at >= before.size() || before[at].id != item.id) {
            if (indexOf.empty())
                for (std::size_t i = 0; i < before.size(); ++i) indexOf.emplace(before[i].id, i);
            const auto it = indexOf.find(item.id);
            if (it == indexOf.end()) {
                addDrawing(item, damage);  // new, or back in sight
                continue;
            }
            at = it->second;
        }
        const DrawItem& old = before[at];
        matched[at] = true;
        // A node that now draws after one it used to draw under (or the other way round) may
        // change the pixels they share: all of them lie within the node met second.
        const bool reordered = at + 1 < furthest;
        if (reordered || !drawsAlike(item, old)) {
            addDrawing(old, damage);
            addDrawing(item, damage);
        }
        next = at + 1;
        furthest = std::max(furthest, at + 1);
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!matched[i]) addDrawing(before[i], damage);  // gone, or out of sight
}

}  // namespace eng
