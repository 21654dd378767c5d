#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/blend.hpp"
#include "engine/core/color.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/image.hpp"
#include "engine/render/raster.hpp"
#include "engine/scene/draw_node.hpp"

namespace eng {

class Node;
class ResampledCache;
class Sprite;

// How each kind of node lays its pixels down, one node at a time (no children): sprites,
// labels, bars, line segments and particles; other nodes draw nothing. `toTarget` maps the
// node's own space into the target's pixels. `cache` (frames only) lends resampled copies of
// pictures that stand still.
void drawNode(raster::Surface target, raster::IRect clip, const Node& node, const Affine& toTarget,
              ResampledCache* cache);

// A sprite with blend factors of the caller's choosing (the hit test draws with plain over).
void drawSprite(raster::Surface target, raster::IRect clip, const Sprite& sprite, const Affine& toTarget,
                BlendFunc blend, ResampledCache* cache = nullptr);

// What a node's pixels depend on besides its map. Drawn with the same map, a node whose look is
// unchanged lays down the same pixels as before. It holds on to the node's picture, so that no
// new picture can come at the old one's address while the look is kept.
struct NodeLook {
    TexturePtr texture;
    bool nearest = false;
    std::uint8_t opacity = 255;
    Color3B color;
    bool flipX = false, flipY = false;
    BlendFunc blend;
    Rect shown;  // the part of a bar's picture
    std::vector<DrawNode::Segment> segments;
    bool moving = false;  // particles under way, new every frame

    bool unchangedFrom(const NodeLook& before) const;
};

// Where and how a node draws with a map: `reach` is the box, in the target's pixel space, outside
// which it changes no pixel.
struct Footprint {
    Rect reach;
    NodeLook look;
};

// None when the node draws nothing at all.
std::optional<Footprint> footprintOf(const Node& node, const Affine& toTarget);

}  // namespace eng
