#include <arm_neon.h>

#include "engine/render/kernels.hpp"
#include "engine/render/row_bilinear.hpp"

// Four pixels at a time (sixteen for over) with NEON, which every aarch64 CPU has (a Raspberry
// Pi, an ARM Chromebook). NEON multiplies 8-bit channels into 16 bits and narrows back with
// rounding in one instruction each, so the exact mul255 and lerp7 of pixel_ops.hpp cost three
// instructions per eight channels, with no widening or packing around them.
//
// Written by hand rather than with Highway (one source for SSE2, AVX2, NEON and wasm), as
// measured with Debian 12's Highway 1.0.3: it has no SSE2 target (a baseline x86-64 would get
// its emulated scalar code), its NEON target needs the AES extension, which a Raspberry Pi 4
// does not have, and a prototype of the over kernel in it, exact as ours, took 1.2 to 1.9 times
// the time of the SSE2 kernel and 2.3 to 4 times that of the AVX2 one (its generic widening and
// narrowing cost what NEON's widening multiplies and SSE2's saturating packs do in one step).
// Nor the SSE2 file through SIMDe: exact too, but counted on aarch64 it ran 14.3 instructions a
// pixel for the over kernel against 4.6 here, 64 against 21 for a turned bilinear line and 13.0
// against 9.3 for a squeezed one, each SSE2 step becoming a NEON sequence of its own.
namespace eng::raster {
namespace {

// round(a * b / 255) per channel: t = a * b, then (t + ((t + 128) >> 8) + 128) >> 8, which is
// px::mul255's (t' + (t' >> 8)) >> 8 with t' = t + 128.
inline uint8x16_t mul255(uint8x16_t a, uint8x16_t b) {
    const uint16x8_t lo = vmull_u8(vget_low_u8(a), vget_low_u8(b));
    const uint16x8_t hi = vmull_high_u8(a, b);
    return vraddhn_high_u16(vraddhn_u16(lo, vrshrq_n_u16(lo, 8)), hi, vrshrq_n_u16(hi, 8));
}

// (a * (128 - w) + b * w + 64) >> 7 per channel, which is px::lerp7's a + ((b - a) * w + 64) >> 7
// for w in 0..127.
inline uint8x16_t lerp7(uint8x16_t a, uint8x16_t b, uint8x16_t w) {
    const uint8x16_t iw = vsubq_u8(vdupq_n_u8(128), w);
    const uint16x8_t lo = vmlal_u8(vmull_u8(vget_low_u8(a), vget_low_u8(iw)), vget_low_u8(b), vget_low_u8(w));
    const uint16x8_t hi = vmlal_high_u8(vmull_high_u8(a, iw), b, w);
    return vrshrn_high_n_u16(vrshrn_n_u16(lo, 7), hi, 7);
}

// Each pixel's alpha byte copied into its four channels.
inline uint8x16_t alphas(uint8x16_t p) {
    static constexpr std::uint8_t kAlpha[16] = {3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15};
    return vqtbl1q_u8(p, vld1q_u8(kAlpha));
}

// A weight per pixel (its four 32-bit lanes hold 0..127) copied into the pixel's four channels.
inline uint8x16_t spread(uint32x4_t w) { return vreinterpretq_u8_u32(vmulq_n_u32(w, 0x01010101u)); }

inline uint8x16_t load(const std::uint32_t* p) { return vreinterpretq_u8_u32(vld1q_u32(p)); }
inline void store(std::uint32_t* p, uint8x16_t v) { vst1q_u32(p, vreinterpretq_u32_u8(v)); }

inline uint8x16_t over(uint8x16_t s, uint8x16_t d) { return vqaddq_u8(s, mul255(d, vmvnq_u8(alphas(s)))); }

// Sixteen pixels as vld4 loads them: four planes of one channel each (blue, green, red, alpha),
// so every pixel's alpha is at hand in its plane and nothing has to be spread.
inline std::uint8_t* bytes(std::uint32_t* p) { return reinterpret_cast<std::uint8_t*>(p); }
inline const std::uint8_t* bytes(const std::uint32_t* p) { return reinterpret_cast<const std::uint8_t*>(p); }
inline uint8x16x4_t over(uint8x16x4_t s, uint8x16x4_t d) {
    const uint8x16_t ia = vmvnq_u8(s.val[3]);
    for (int c = 0; c < 4; ++c) d.val[c] = vqaddq_u8(s.val[c], mul255(d.val[c], ia));
    return d;
}
inline bool empty(const uint8x16x4_t& s) {
    return vmaxvq_u8(vorrq_u8(vorrq_u8(s.val[0], s.val[1]), vorrq_u8(s.val[2], s.val[3]))) == 0;
}

void overRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const uint8x16x4_t s = vld4q_u8(bytes(src + i));
        // Whole runs of opaque or empty texels are common in real art: copy or skip them.
        if (vminvq_u8(s.val[3]) == 255) {
            vst4q_u8(bytes(dst + i), s);
            continue;
        }
        if (empty(s)) continue;
        vst4q_u8(bytes(dst + i), over(s, vld4q_u8(bytes(dst + i))));
    }
    for (; i + 4 <= n; i += 4) {
        const uint32x4_t s = vld1q_u32(src + i);
        // Whole runs of opaque or empty texels are common in real art: copy or skip them.
        if (vminvq_u32(s) >= 0xff000000u) {
            vst1q_u32(dst + i, s);
            continue;
        }
        if (vmaxvq_u32(s) == 0) continue;
        store(dst + i, over(vreinterpretq_u8_u32(s), load(dst + i)));
    }
    for (; i < n; ++i) {
        if (src[i] != 0) dst[i] = px::over(src[i], dst[i]);
    }
}

void overRowAlpha(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
    const uint8x16_t a = vdupq_n_u8(std::uint8_t(alpha));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint32x4_t s = vld1q_u32(src + i);
        if (vmaxvq_u32(s) == 0) continue;
        store(dst + i, over(mul255(vreinterpretq_u8_u32(s), a), load(dst + i)));
    }
    for (; i < n; ++i) {
        if (src[i] != 0) dst[i] = px::over(px::scale(src[i], alpha), dst[i]);
    }
}

void overSolid(std::uint32_t* dst, int n, std::uint32_t color) {
    const uint8x16_t c = vreinterpretq_u8_u32(vdupq_n_u32(color));
    const uint8x16_t ia = vmvnq_u8(alphas(c));
    int i = 0;
    for (; i + 4 <= n; i += 4) store(dst + i, vqaddq_u8(c, mul255(load(dst + i), ia)));
    for (; i < n; ++i) dst[i] = px::over(color, dst[i]);
}

void modulateRow(std::uint32_t* pixels, int n, std::uint32_t mod) {
    const uint8x16_t m = vreinterpretq_u8_u32(vdupq_n_u32(mod));
    int i = 0;
    for (; i + 4 <= n; i += 4) store(pixels + i, mul255(load(pixels + i), m));
    for (; i < n; ++i) pixels[i] = px::modulate(pixels[i], mod);
}

inline uint8x16_t factor(px::Factor f, uint8x16_t sa, uint8x16_t da) {
    const uint8x16_t fs = vdupq_n_u8(std::uint8_t(f.fromSrc)), fd = vdupq_n_u8(std::uint8_t(f.fromDst));
    return veorq_u8(vorrq_u8(vandq_u8(sa, fs), vandq_u8(da, fd)), vdupq_n_u8(std::uint8_t(f.invert)));
}

void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n, px::Factor fs, px::Factor fd) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint8x16_t s = load(src + i), d = load(dst + i);
        const uint8x16_t sa = alphas(s), da = alphas(d);
        store(dst + i, vqaddq_u8(mul255(s, factor(fs, sa, da)), mul255(d, factor(fd, sa, da))));
    }
    for (; i < n; ++i) dst[i] = px::blend(src[i], dst[i], fs, fd);
}

// The 16.16 coordinates of pixels 0 .. 3 of a line from `v` stepping by `d`, and the step of four
// pixels. Unsigned, so that they wrap like px::step; columns and rows are their signed shifts.
inline uint32x4_t steps(std::int32_t v, std::int32_t d) {
    static constexpr std::uint32_t kLanes[4] = {0, 1, 2, 3};
    return vmlaq_n_u32(vdupq_n_u32(std::uint32_t(v)), vld1q_u32(kLanes), std::uint32_t(d));
}
inline uint32x4_t fourSteps(std::int32_t d) { return vdupq_n_u32(std::uint32_t(d) * 4u); }
inline int32x4_t whole(uint32x4_t coordinate) { return vshrq_n_s32(vreinterpretq_s32_u32(coordinate), 16); }
// The 7-bit weight of each coordinate's fraction, in its pixel's four channels.
inline uint8x16_t weights(uint32x4_t coordinate) { return spread(vandq_u32(vshrq_n_u32(coordinate, 9), vdupq_n_u32(127))); }

void fetchNearest(std::uint32_t* out, int n, const TexView& tex, std::int32_t u0, std::int32_t v0, std::int32_t du,
                  std::int32_t dv) {
    // No gather: the texel offsets are worked out four at a time, the loads are one by one.
    const int32x4_t mx = vdupq_n_s32(tex.width - 1), my = vdupq_n_s32(tex.height - 1), zero = vdupq_n_s32(0);
    const std::int32_t stride = std::int32_t(tex.stride);
    uint32x4_t U = steps(u0, du), V = steps(v0, dv);
    const uint32x4_t dU = fourSteps(du), dV = fourSteps(dv);
    alignas(16) std::int32_t offset[4];
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const int32x4_t x = vminq_s32(vmaxq_s32(whole(U), zero), mx);
        const int32x4_t y = vminq_s32(vmaxq_s32(whole(V), zero), my);
        vst1q_s32(offset, vmlaq_n_s32(x, y, stride));
        for (int k = 0; k < 4; ++k) out[i + k] = tex.pixels[offset[k]];
        U = vaddq_u32(U, dU);
        V = vaddq_u32(V, dV);
    }
    for (; i < n; ++i) {
        const int x = px::clampInt(px::step(u0, du, i) >> 16, 0, tex.width - 1);
        const int y = px::clampInt(px::step(v0, dv, i) >> 16, 0, tex.height - 1);
        out[i] = tex.pixels[y * tex.stride + x];
    }
}

// The vertical pass of a line along the rows, four columns at a time.
void mixRows(std::uint32_t* dst, const std::uint32_t* top, const std::uint32_t* bottom, int count, std::int32_t wy) {
    const uint8x16_t w = vdupq_n_u8(std::uint8_t(wy));
    int k = 0;
    for (; k + 4 <= count; k += 4) store(dst + k, lerp7(load(top + k), load(bottom + k), w));
    for (; k < count; ++k) dst[k] = px::lerp7Pixel(top[k], bottom[k], wy);
}

// Pixels' left texels and right texels, from a pair of neighbouring texels per pixel.
struct Pairs {
    uint8x16_t left, right;
};
inline Pairs pairs(const std::uint32_t* p0, const std::uint32_t* p1, const std::uint32_t* p2, const std::uint32_t* p3) {
    const uint32x4_t a = vcombine_u32(vld1_u32(p0), vld1_u32(p1)), b = vcombine_u32(vld1_u32(p2), vld1_u32(p3));
    return {vreinterpretq_u8_u32(vuzp1q_u32(a, b)), vreinterpretq_u8_u32(vuzp2q_u32(a, b))};
}

// The pass across, four pixels at a time; each pixel's two scratch texels come in one 64-bit load.
void mixAcross(std::uint32_t* dst, int count, const std::uint32_t* scratch, std::int32_t u, std::int32_t du, int base) {
    uint32x4_t U = steps(u, du);
    const uint32x4_t dU = fourSteps(du);
    const std::uint32_t* s = scratch - base;
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const int32x4_t x = whole(U);
        const Pairs p = pairs(s + vgetq_lane_s32(x, 0), s + vgetq_lane_s32(x, 1), s + vgetq_lane_s32(x, 2),
                              s + vgetq_lane_s32(x, 3));
        store(dst + k, lerp7(p.left, p.right, weights(U)));
        U = vaddq_u32(U, dU);
    }
    for (; k < count; ++k) {
        const std::int32_t uk = px::step(u, du, k);
        const std::uint32_t* p = scratch + ((uk >> 16) - base);
        dst[k] = px::lerp7Pixel(p[0], p[1], (uk >> 9) & 127);
    }
}

// Four pixels of a turned line, bilinear: each pixel's left and right texels come in one 64-bit
// load from each of its two rows, at `offset` and `stride` further on.
inline uint8x16_t mixFour(const std::uint32_t* pixels, const std::int32_t* offset, std::int32_t stride, uint8x16_t wx,
                          uint8x16_t wy) {
    const std::uint32_t *p0 = pixels + offset[0], *p1 = pixels + offset[1], *p2 = pixels + offset[2],
                        *p3 = pixels + offset[3];
    const Pairs top = pairs(p0, p1, p2, p3);
    const Pairs bottom = pairs(p0 + stride, p1 + stride, p2 + stride, p3 + stride);
    const uint8x16_t any = vorrq_u8(vorrq_u8(top.left, top.right), vorrq_u8(bottom.left, bottom.right));
    // Texels all empty (between the rays of a star, around a round picture): nothing to mix.
    if (vmaxvq_u32(vreinterpretq_u32_u8(any)) == 0) return any;
    return lerp7(lerp7(top.left, bottom.left, wy), lerp7(top.right, bottom.right, wy), wx);
}

void fetchBilinear(std::uint32_t* out, int n, const TexView& tex, std::int32_t u0, std::int32_t v0, std::int32_t du,
                   std::int32_t dv) {
    if (rowbilinear::fetch<mixRows, mixAcross>(out, n, tex, u0, v0, du, dv)) return;
    const int mx = tex.width - 1, my = tex.height - 1;
    // Pixel i's four texels, clamped to the picture: top left, top right, bottom left, bottom right.
    const auto clamped = [&](int i, std::uint32_t* t) {
        const std::int32_t u = px::step(u0, du, i), v = px::step(v0, dv, i);
        const int x0 = px::clampInt(u >> 16, 0, mx), x1 = px::clampInt((u >> 16) + 1, 0, mx);
        const std::uint32_t* row0 = tex.pixels + px::clampInt(v >> 16, 0, my) * tex.stride;
        const std::uint32_t* row1 = tex.pixels + px::clampInt((v >> 16) + 1, 0, my) * tex.stride;
        t[0] = row0[x0];
        t[1] = row0[x1];
        t[2] = row1[x0];
        t[3] = row1[x1];
    };
    // Pixels whose top-left texel lies in [0, mx) x [0, my) have all four inside.
    const uint32x4_t insideX = vdupq_n_u32(std::uint32_t(mx)), insideY = vdupq_n_u32(std::uint32_t(my));
    const std::int32_t stride = std::int32_t(tex.stride);
    uint32x4_t U = steps(u0, du), V = steps(v0, dv);
    const uint32x4_t dU = fourSteps(du), dV = fourSteps(dv);
    // Four pixels at the picture's edges take their texels, clamped, from here: pixel k's top
    // pair at 2k, its bottom pair 8 texels on.
    constexpr std::int32_t kEdgeStride = 8;
    static constexpr std::int32_t kEdgeOffsets[4] = {0, 2, 4, 6};
    std::uint32_t edge[2 * kEdgeStride];
    alignas(16) std::int32_t offset[4];
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const int32x4_t x = whole(U), y = whole(V);
        const uint8x16_t wx = weights(U), wy = weights(V);
        // Unsigned compares: a negative column or row counts as far outside.
        const uint32x4_t outside = vorrq_u32(vcgeq_u32(vreinterpretq_u32_s32(x), insideX),
                                             vcgeq_u32(vreinterpretq_u32_s32(y), insideY));
        if (vmaxvq_u32(outside) == 0) {
            vst1q_s32(offset, vmlaq_n_s32(x, y, stride));
            store(out + i, mixFour(tex.pixels, offset, stride, wx, wy));
        } else {
            for (int k = 0; k < 4; ++k) {
                std::uint32_t t[4];
                clamped(i + k, t);
                edge[2 * k] = t[0];
                edge[2 * k + 1] = t[1];
                edge[kEdgeStride + 2 * k] = t[2];
                edge[kEdgeStride + 2 * k + 1] = t[3];
            }
            store(out + i, mixFour(edge, kEdgeOffsets, kEdgeStride, wx, wy));
        }
        U = vaddq_u32(U, dU);
        V = vaddq_u32(V, dV);
    }
    for (; i < n; ++i) {
        std::uint32_t t[4];
        clamped(i, t);
        out[i] = px::bilinear(t[0], t[1], t[2], t[3], (px::step(u0, du, i) >> 9) & 127, (px::step(v0, dv, i) >> 9) & 127);
    }
}

constexpr Kernels kNeon{overRow, overRowAlpha, overSolid, modulateRow, blendRow, fetchNearest, fetchBilinear};

}  // namespace

const Kernels& neonKernels() { return kNeon; }

}  // namespace eng::raster
