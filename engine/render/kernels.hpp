#pragma once

#include <cstdint>

#include "engine/render/pixel_ops.hpp"
#include "engine/render/raster.hpp"

// Row kernels of the raster core, one table per instruction set. Every table gives the very
// same pixels as the scalar one; only the speed differs.
namespace eng::raster {

struct Kernels {
    // dst = src over dst.
    void (*overRow)(std::uint32_t* dst, const std::uint32_t* src, int n);
    // dst = (src scaled by alpha) over dst.
    void (*overRowAlpha)(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha);
    // dst = color over dst.
    void (*overSolid)(std::uint32_t* dst, int n, std::uint32_t color);
    // Each pixel's channels multiplied by those of `mod`.
    void (*modulateRow)(std::uint32_t* pixels, int n, std::uint32_t mod);
    // dst = src * fs + dst * fd.
    void (*blendRow)(std::uint32_t* dst, const std::uint32_t* src, int n, px::Factor fs, px::Factor fd);
    // Samples n texels along a line: u, v in 16.16 texel coordinates, stepping by du, dv. Nearest
    // takes the texel under (u, v); bilinear expects (u, v) already moved back by half a texel.
    // Coordinates clamp to the edge texels. `out` needs room for n + 16 pixels.
    void (*fetchNearest)(std::uint32_t* out, int n, const TexView& tex, std::int32_t u, std::int32_t v,
                         std::int32_t du, std::int32_t dv);
    void (*fetchBilinear)(std::uint32_t* out, int n, const TexView& tex, std::int32_t u, std::int32_t v,
                          std::int32_t du, std::int32_t dv);
};

// The table of `isa` (the scalar one where this build has no such kernels), and the one in use.
const Kernels& kernelsOf(Isa isa);
const Kernels& kernels();

const Kernels& scalarKernels();
const Kernels& sse2Kernels();
const Kernels& avx2Kernels();
const Kernels& neonKernels();

}  // namespace eng::raster
