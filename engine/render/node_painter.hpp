#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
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

// Draws `node` as drawNode would, within each of `parts` (rectangles apart) in turn. A particle
// system is set up once, and each particle laid down only in the parts it reaches.
void drawNodeInParts(raster::Surface target, std::span<const raster::IRect> parts, const Node& node,
                     const Affine& toTarget, ResampledCache* cache);

// A sprite with blend factors of the caller's choosing (the hit test draws with plain over).
void drawSprite(raster::Surface target, raster::IRect clip, const Sprite& sprite, const Affine& toTarget,
                BlendFunc blend, ResampledCache* cache = nullptr);

// What a node's pixels depend on besides its map: the one list of the properties the draw
// functions read, which decides whether a node changed between frames (the dirty rectangles are
// built from it). Drawn with the same map, a node whose look is unchanged lays down the same
// pixels as before. It holds on to the node's picture, so that no new picture can come at the
// old one's address while the look is kept.
//
// A draw function that comes to read another property needs a field here, its place in
// fields() (which will not compile until it has one), its value set by that kind's footprint,
// and a row in the display list test's table of drawn properties, which fails for a field no
// row changes.
struct NodeLook {
    TexturePtr texture;  // sprites, labels, bars
    bool nearest = false;  // the picture's sampling
    std::uint8_t opacity = 255;  // every kind but particles
    Color3B color;  // sprites' tint
    bool flipX = false, flipY = false;
    BlendFunc blend;  // sprites'
    Rect shown;  // the part of a bar's picture
    std::vector<DrawNode::Segment> segments;
    bool moving = false;  // particles under way, new every frame

    // Every field, for comparing looks.
    auto fields() const {
        const auto& [t, n, o, c, fx, fy, b, sh, seg, m] = *this;
        return std::tie(t, n, o, c, fx, fy, b, sh, seg, m);
    }
    bool unchangedFrom(const NodeLook& before) const;
};

// Where and how a node draws with a map: `reach` is its bounding box, in the target's pixels, outside
// which it changes no pixel. A node that draws in scattered pieces (particles, long thin
// segments) also gives a box for each, within the reach, and changes no pixel outside them.
struct Footprint {
    Rect reach;
    NodeLook look;
    std::vector<Rect> parts;  // empty when the reach is the one piece
};

// None when the node draws nothing at all.
std::optional<Footprint> footprintOf(const Node& node, const Affine& toTarget);

}  // namespace eng
