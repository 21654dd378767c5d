#pragma once

#include <initializer_list>
#include <memory>

#include "engine/core/color.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/image.hpp"

namespace eng {

class Director;
class Node;
class Sprite;

// The CPU renderer: draws scene graphs into premultiplied ARGB images. It is the reference for
// every picture of the game: the screen, off-screen captures, the pixel hit test, screenshots.
// Draw order: children sorted by local z (arrival order breaking ties), those below 0 before
// their parent, the rest after; then everything re-sorted by global z, stably.
class Renderer {
public:
    Renderer();
    ~Renderer();

    // Draws what the director shows now (its scene and any fade) into `frame`, stretching the
    // design canvas over the frame's size (exact fit). Rows top to bottom.
    void renderFrame(const Director& director, Image& frame);

    // Draws the trees of `nodes`, in that order, each with its own transform to its parent
    // (not its ancestors') and its own blend factors, into a fresh width x height image cleared
    // to `clear`, one pixel per design point. Like a GPU render target the result comes out
    // bottom row first: shown as a texture it is upside down until flipped vertically.
    Image capture(std::initializer_list<const Node*> nodes, int width, int height,
                  Color4B clear = {0, 0, 0, 0});

    // True when `sprite`, drawn alone with its transform to its parent, covers `pointInParent`
    // with a visible pixel (alpha above 0).
    bool spriteCoversPoint(const Sprite& sprite, Vec2 pointInParent);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
