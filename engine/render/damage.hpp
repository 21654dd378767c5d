#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/image.hpp"

namespace eng {

// The parts of a frame to draw again, as rectangles of whole pixels (rows from the top) kept
// pairwise apart: a rectangle that overlaps another one, or lies so near it that one rectangle
// around both costs about as much to draw, is merged with it. Since no two overlap, drawing
// every node into each of them in turn lays no pixel down twice.
class Damage {
public:
    // Rectangles are kept within `frame`.
    explicit Damage(PixelRect frame = {});

    // Starts again, empty, for a frame of that size.
    void reset(PixelRect frame);
    // Adds the pixels of `rect` (cut to the frame; an empty one adds nothing).
    void add(PixelRect rect);

    const std::vector<PixelRect>& rects() const { return m_rects; }
    // The pixels the rectangles cover.
    std::int64_t area() const;
    const PixelRect& frame() const { return m_frame; }

private:
    PixelRect m_frame;
    std::vector<PixelRect> m_rects;
};

}  // namespace eng
