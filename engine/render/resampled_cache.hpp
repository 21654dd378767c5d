#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/core/image.hpp"
#include "engine/render/raster.hpp"

namespace eng {

// Pictures resampled the same way frame after frame (squeezed, stretched, turned or at a
// fractional position, and standing still) are resampled once and then only laid down: the
// boats, which the game squeezes to Scale_XY, are otherwise most of a frame's drawing. A copy
// lives while its picture is drawn with the same map in consecutive frames.
class ResampledCache {
public:
    // Draws `texels` of `texture` over `target` within `clip` with `toTarget` (premultiplied
    // over, each resampled pixel modulated by `modulate`), from a copy once the same picture was
    // drawn with the same map in the frame before. The copy holds the resampled pixels before
    // any tint, which are modulated as they are laid down, as a direct drawing does: a picture
    // standing still keeps its copy while its tint or opacity changes. False, with nothing
    // drawn, when the caller must draw it itself. A picture that stays on screen but outside
    // what a frame redraws comes with a clip that misses it: it keeps its copy and nothing is
    // drawn.
    bool drawOver(raster::Surface target, raster::IRect clip, const TexturePtr& texture, const raster::TexView& texels,
                  const Affine& toTarget, raster::Sampling sampling, std::uint32_t modulate);
    // Ends a frame: forgets the pictures it did not see.
    void endFrame();

private:
    struct Entry {
        TexturePtr texture;
        Affine map;
        raster::Sampling sampling = raster::Sampling::Bilinear;
        std::uint64_t firstFrame = 0;  // the frame it was first seen in
        bool drawn = true;             // seen in the frame under way
        bool copied = false;
        bool tooBig = false;  // drawn as it comes every time
        Image copy;  // the resampled picture over clear, as it lands on the target
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the pixels it covers, once measured
    };
    std::vector<Entry> m_entries;
    std::uint64_t m_frame = 0;  // frames ended so far

    static bool overlaps(const Entry& entry, raster::IRect clip);
    std::size_t copyBytes() const;
};

}  // namespace eng
