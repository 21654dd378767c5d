#pragma once

namespace host {

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

// The size the game's frame is drawn at for a window output of `output` pixels: the output
// itself, scaled down (keeping its shape) when it has more pixels than the CPU renderer should
// fill each frame; the GPU stretches the rest of the way. Never below 1 x 1.
PixelSize renderSizeFor(PixelSize output, long maxPixels = 2048L * 1536L);

}  // namespace host
