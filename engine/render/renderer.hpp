#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/image.hpp"

namespace eng {

class Director;
class Node;
class Sprite;

// What one updateFrame changed: rectangles of the frame (rows from the top), pairwise apart,
// holding every pixel that differs from the frame before; none when nothing changed. `whole`
// when the frame was drawn anew in full (`rects` is then the whole frame).
struct FrameChanges {
    std::vector<PixelRect> rects;
    bool whole = false;
};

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

    // Brings `frame`, which holds what the last call left in it, up to what the director shows
    // now, pixel for pixel as renderFrame would draw it, by redrawing only the parts that
    // changed. The whole frame is drawn after a change of scene, when over half of the frame
    // changed, after forgetFrame, and when `frame` is not the image of the last call (another
    // size, or other pixels in memory). Under a fade the scene is kept the same way in a picture
    // of its own and darkened into the frame, which then changes everywhere. Returns the parts
    // of the frame that changed, for a host to pass on only those.
    const FrameChanges& updateFrame(const Director& director, Image& frame);
    // The next updateFrame draws the whole frame: for a host whose frame or screen lost its
    // picture.
    void forgetFrame();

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
