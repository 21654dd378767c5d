#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/image.hpp"

namespace eng {

// The parts of a frame to draw again (its dirty rectangles), as rectangles of whole pixels (rows
// from the top) that never overlap, so that no pixel is drawn twice. Two rectangles that one
// rectangle around both would cover for about what their own pixels cost are merged into that
// one; of two others that overlap, the one added later keeps only its parts outside the other.
//
// Past a limit of pixels or of rectangles the damage is the whole frame: the frame is then drawn
// whole anyway, and what is added after costs nothing. Each row of a rectangle may count
// `rowPixels` more against the limit of pixels: a drawing cut into many short runs costs more a
// pixel than one laid down in long rows.
struct DamageLimits {
    std::int64_t mostPixels = INT64_MAX;
    std::size_t mostRects = SIZE_MAX;
    std::int64_t rowPixels = 0;
};

class Damage {
public:
    // Rectangles are kept within `frame`.
    explicit Damage(PixelRect frame = {}, DamageLimits limits = {});

    // Starts again, empty, for a frame of that size.
    void reset(PixelRect frame, DamageLimits limits = {});
    // Adds the pixels of `rect` (cut to the frame; an empty one adds nothing).
    void add(PixelRect rect);

    const std::vector<PixelRect>& rects() const { return m_rects; }
    // The pixels the rectangles cover.
    std::int64_t area() const;
    // What they count against the limit of pixels: their pixels and their rows.
    std::int64_t cost() const;
    const PixelRect& frame() const { return m_frame; }
    // Whether the damage went past its limits, and is the whole frame.
    bool whole() const { return m_whole; }

private:
    bool joinable(std::size_t i, const PixelRect& r) const;
    void gatherAll(const std::vector<PixelRect>& pending);

    PixelRect m_frame;
    DamageLimits m_limits;
    std::vector<PixelRect> m_rects;
    bool m_whole = false;
};

}  // namespace eng
