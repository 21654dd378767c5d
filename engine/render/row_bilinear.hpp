#pragma once

// Bilinear fetches of a line that runs along the texture rows (dv == 0): the picture squeezed,
// stretched, flipped or moved, but not turned. Every pixel of such a line mixes the same two
// rows with the same vertical weight, so the vertical mix is done once per column over the
// columns the line touches, into a small scratch row, and each pixel then mixes only two
// neighbouring scratch texels across. That is px::bilinear step by step (vertical first, and an
// 8-bit mix packs back losslessly), so the pixels are the very same as the general path's.
//
// Each kernel file brings its own two passes; like pixel_ops.hpp, everything here has internal
// linkage so that no instantiation built for one instruction set is shared with another.

#include <cstdint>
#include <cstring>

#include "engine/render/pixel_ops.hpp"
#include "engine/render/raster.hpp"

namespace eng::raster::rowbilinear {

// A line goes in pieces of kPiece pixels. Steps up to kMaxStep (a picture squeezed to half)
// take this way; a piece then touches at most kScratch columns. Longer steps would mix many
// columns no pixel uses and go the general way.
constexpr int kPiece = 512;
constexpr std::int32_t kMaxStep = 2 << 16;
constexpr int kScratch = (kPiece - 1) * (kMaxStep >> 16) + 3;
// Shorter lines are quicker pixel by pixel: setting up the passes costs more than it saves.
constexpr int kShortest = 8;

// Samples the line as Kernels::fetchBilinear does, or returns false when it is not one this
// handles: turned, minified by more than half, short, or with a coordinate that wraps around
// (those keep the general path, which steps exactly as px::step does).
//   vertical(dst, top, bottom, count, wy): dst[k] = px::lerp7Pixel(top[k], bottom[k], wy)
//   across(out, count, scratch, u, du, base): for pixel k at coordinate uk = px::step(u, du, k) and
//     column x = (uk >> 16) - base, out[k] = px::lerp7Pixel(scratch[x], scratch[x + 1], (uk >> 9) & 127),
//     reading no scratch texel beyond the last pixel's pair (scratch may be a texture row)
template <auto vertical, auto across>
static inline bool fetch(std::uint32_t* out, int n, const TexView& tex, std::int32_t u0, std::int32_t v0,
                         std::int32_t du, std::int32_t dv) {
    if (dv != 0 || du > kMaxStep || du < -kMaxStep || n < kShortest) return false;
    const std::int64_t last = std::int64_t(u0) + std::int64_t(du) * (n - 1);
    if (last > INT32_MAX || last < INT32_MIN) return false;

    const int mx = tex.width - 1, my = tex.height - 1;
    const int y = v0 >> 16;
    const std::uint32_t* row0 = tex.pixels + px::clampInt(y, 0, my) * tex.stride;
    const std::uint32_t* row1 = tex.pixels + px::clampInt(y + 1, 0, my) * tex.stride;
    const std::int32_t wy = (v0 >> 9) & 127;
    alignas(32) std::uint32_t scratch[kScratch];
    for (int i = 0; i < n; i += kPiece) {
        const int m = n - i < kPiece ? n - i : kPiece;
        const std::int32_t u = px::step(u0, du, i);
        const int xa = u >> 16, xb = px::step(u, du, m - 1) >> 16;
        const int base = xa < xb ? xa : xb, cols = (xa < xb ? xb : xa) + 2 - base;
        // Scratch texels [inLo, inHi) come from columns inside the texture; those left of it
        // repeat its first column, those right of it its last (the clamping of every fetch).
        const int inLo = px::clampInt(-base, 0, cols), inHi = px::clampInt(mx + 1 - base, inLo, cols);
        // On a whole row (pictures placed on whole pixels) the vertical mix keeps the top texel:
        // a piece inside the texture reads the row in place, any other copies it.
        if (wy == 0 && inLo == 0 && inHi == cols) {
            across(out + i, m, row0 + base, u, du, base);
            continue;
        }
        if (inLo > 0) px::fill(scratch, inLo, px::lerp7Pixel(row0[0], row1[0], wy));
        if (inHi > inLo && wy == 0) std::memcpy(scratch + inLo, row0 + base + inLo, std::size_t(inHi - inLo) * 4);
        else if (inHi > inLo) vertical(scratch + inLo, row0 + base + inLo, row1 + base + inLo, inHi - inLo, wy);
        if (inHi < cols) px::fill(scratch + inHi, cols - inHi, px::lerp7Pixel(row0[mx], row1[mx], wy));
        across(out + i, m, scratch, u, du, base);
    }
    return true;
}

}  // namespace eng::raster::rowbilinear
