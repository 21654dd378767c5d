#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/image.hpp"

namespace eng {

// The parts of a frame to draw again, as rectangles of whole pixels (rows from the top) that
// never overlap, so that no pixel is drawn twice. Two rectangles that one rectangle around both
// would cover for about what their own pixels cost are merged into that one; of two others
// that overlap, the one added later keeps only its parts outside the other.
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
    bool joinable(std::size_t i, const PixelRect& r) const;
    void gatherAll(const std::vector<PixelRect>& pending);

    PixelRect m_frame;
    std::vector<PixelRect> m_rects;
};

}  // namespace eng
