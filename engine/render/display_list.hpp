#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/core/image.hpp"
#include "engine/render/node_painter.hpp"

namespace eng {

class Damage;
class Node;

// One node's drawing in one frame: an entry of the frame's draw list.
struct DrawItem {
    const Node* node;  // alive only while that frame is drawn: later frames compare ids
    std::uint64_t id;
    Affine toTarget;
    PixelRect pixels;  // the frame's pixels the drawing may change
    NodeLook look;
    std::vector<PixelRect> parts;  // of a drawing in scattered pieces, within `pixels`; else none
};

// The nodes under `root` that draw, in draw order, as they draw in a frame of `frame`'s pixels
// with `rootMap` mapping the root's own space; the list is filled afresh.
void listDrawing(const Node& root, const Affine& rootMap, PixelRect frame, std::vector<DrawItem>& list);

// True when `now` is the drawing `before` was, unchanged: the same node, with the same map and
// look, so that it lays down the same pixels.
bool drawsAlike(const DrawItem& now, const DrawItem& before);

// How many of the first drawings of `now` draw alike with those of `before`, in the same order.
std::size_t alikeStart(const std::vector<DrawItem>& before, const std::vector<DrawItem>& now);

// Adds to `damage` every pixel that a frame drawn from `now` may show differently from one drawn
// from `before`: where a node came, went, moved or changed its look, and where nodes changed
// places in the draw order.
void addChanges(const std::vector<DrawItem>& before, const std::vector<DrawItem>& now, Damage& damage);

}  // namespace eng
