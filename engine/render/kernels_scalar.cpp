#include "engine/render/kernels.hpp"
#include "engine/render/row_bilinear.hpp"

// The portable kernels, for CPUs without the vector paths (ARM tablets). They work on two
// channels at once in one 32-bit word (red and blue, alpha and green, 16 bits apart), which halves
// the multiplies and gives the very results of the per-channel definitions in pixel_ops.hpp.
namespace eng::raster {
namespace {

constexpr std::uint32_t kLanes = 0x00ff00ffu;

// mul255 on both 8-bit lanes of `pair` (bits 0-7 and 16-23) by m.
inline std::uint32_t mulPair(std::uint32_t pair, std::uint32_t m) {
    const std::uint32_t t = pair * m + 0x00800080u;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

// Both lanes of a sum of two pairs, each clamped to 255.
inline std::uint32_t saturatePair(std::uint32_t sum) {
    const std::uint32_t carry = sum & 0x01000100u;
    return (sum | (carry - (carry >> 8))) & kLanes;
}

inline std::uint32_t scale(std::uint32_t p, std::uint32_t m) {
    return mulPair(p & kLanes, m) | mulPair((p >> 8) & kLanes, m) << 8;
}

inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t ia = 255 - (s >> 24);
    const std::uint32_t rb = saturatePair((s & kLanes) + mulPair(d & kLanes, ia));
    const std::uint32_t ag = saturatePair(((s >> 8) & kLanes) + mulPair((d >> 8) & kLanes, ia));
    return rb | ag << 8;
}

// lerp7 on both lanes: (a * (128 - w) + b * w + 64) / 128, the same as a + ((b - a) * w + 64) >> 7.
inline std::uint32_t lerpPair(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    return ((a * (128 - w) + b * w + 0x00400040u) >> 7) & kLanes;
}

// px::lerp7Pixel, two channels at a time.
inline std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    return lerpPair(a & kLanes, b & kLanes, w) | lerpPair((a >> 8) & kLanes, (b >> 8) & kLanes, w) << 8;
}

inline std::uint32_t bilinear(std::uint32_t tl, std::uint32_t tr, std::uint32_t bl, std::uint32_t br, std::uint32_t wx,
                              std::uint32_t wy) {
    return lerp(lerp(tl, bl, wy), lerp(tr, br, wy), wx);
}

// Rows go in blocks of eight: a block of opaque or empty texels is copied or skipped, any other
// runs through a loop without branches, which compilers turn into vector code where they can.
constexpr int kBlock = 8;

void overRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        std::uint32_t all = 0xffffffffu, any = 0;
        for (int k = 0; k < kBlock; ++k) {
            all &= src[i + k];
            any |= src[i + k];
        }
        if (all >= 0xff000000u) {
            for (int k = 0; k < kBlock; ++k) dst[i + k] = src[i + k];
        } else if (any != 0) {
            for (int k = 0; k < kBlock; ++k) dst[i + k] = over(src[i + k], dst[i + k]);
        }
    }
    for (; i < n; ++i) dst[i] = over(src[i], dst[i]);
}

void overRowAlpha(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
    int i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        std::uint32_t any = 0;
        for (int k = 0; k < kBlock; ++k) any |= src[i + k];
        if (any == 0) continue;
        for (int k = 0; k < kBlock; ++k) dst[i + k] = over(scale(src[i + k], alpha), dst[i + k]);
    }
    for (; i < n; ++i) dst[i] = over(scale(src[i], alpha), dst[i]);
}

void overSolid(std::uint32_t* dst, int n, std::uint32_t color) {
    for (int i = 0; i < n; ++i) dst[i] = over(color, dst[i]);
}

void modulateRow(std::uint32_t* pixels, int n, std::uint32_t mod) {
    for (int i = 0; i < n; ++i) pixels[i] = px::modulate(pixels[i], mod);
}

void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n, px::Factor fs, px::Factor fd) {
    for (int i = 0; i < n; ++i) dst[i] = px::blend(src[i], dst[i], fs, fd);
}

void fetchNearest(std::uint32_t* out, int n, const TexView& tex, std::int32_t u0, std::int32_t v0, std::int32_t du,
                  std::int32_t dv) {
    for (int i = 0; i < n; ++i) {
        const std::int32_t u = px::step(u0, du, i), v = px::step(v0, dv, i);
        const int x = px::clampInt(u >> 16, 0, tex.width - 1);
        const int y = px::clampInt(v >> 16, 0, tex.height - 1);
        out[i] = tex.pixels[y * tex.stride + x];
    }
}

// The two passes of a line along the rows, as plain loops for the vectorizer.
void mixRows(std::uint32_t* dst, const std::uint32_t* top, const std::uint32_t* bottom, int count, std::int32_t wy) {
    for (int k = 0; k < count; ++k) dst[k] = lerp(top[k], bottom[k], std::uint32_t(wy));
}

void mixAcross(std::uint32_t* dst, int count, const std::uint32_t* scratch, std::int32_t u, std::int32_t du, int base) {
    for (int k = 0; k < count; ++k) {
        const std::int32_t uk = px::step(u, du, k);
        const std::uint32_t* pair = scratch + ((uk >> 16) - base);
        dst[k] = lerp(pair[0], pair[1], std::uint32_t(uk >> 9) & 127);
    }
}

void fetchBilinear(std::uint32_t* out, int n, const TexView& tex, std::int32_t u0, std::int32_t v0, std::int32_t du,
                   std::int32_t dv) {
    if (rowbilinear::fetch<mixRows, mixAcross>(out, n, tex, u0, v0, du, dv)) return;
    for (int i = 0; i < n; ++i) {
        const std::int32_t u = px::step(u0, du, i), v = px::step(v0, dv, i);
        const int x = u >> 16, y = v >> 16;
        const int x0 = px::clampInt(x, 0, tex.width - 1), x1 = px::clampInt(x + 1, 0, tex.width - 1);
        const int y0 = px::clampInt(y, 0, tex.height - 1), y1 = px::clampInt(y + 1, 0, tex.height - 1);
        const std::uint32_t* r0 = tex.pixels + y0 * tex.stride;
        const std::uint32_t* r1 = tex.pixels + y1 * tex.stride;
        out[i] = bilinear(r0[x0], r0[x1], r1[x0], r1[x1], std::uint32_t(u >> 9) & 127, std::uint32_t(v >> 9) & 127);
    }
}

constexpr Kernels kScalar{overRow, overRowAlpha, overSolid, modulateRow, blendRow, fetchNearest, fetchBilinear};

}  // namespace

const Kernels& scalarKernels() { return kScalar; }

}  // namespace eng::raster
