#pragma once

// Per-pixel arithmetic of the renderer on premultiplied 0xAARRGGBB pixels. These are the exact
// definitions the vector kernels reproduce bit for bit. They have internal linkage on purpose:
// the same header is compiled into kernels built for different instruction sets, and a shared
// out-of-line copy could carry wider instructions than the CPU running it has.

#include <cstdint>

namespace eng::raster::px {

// round(a * b / 255) for a, b in 0..255.
static inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

static inline std::uint32_t channel(std::uint32_t p, int shift) { return (p >> shift) & 0xffu; }

static inline std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

static inline std::uint32_t sat(std::uint32_t v) { return v > 255 ? 255 : v; }

// Every channel scaled by `m` (0..255).
static inline std::uint32_t scale(std::uint32_t p, std::uint32_t m) {
    return pack(mul255(channel(p, 24), m), mul255(channel(p, 16), m), mul255(channel(p, 8), m), mul255(channel(p, 0), m));
}

// Each channel scaled by its own multiplier, packed like a pixel in `m`.
static inline std::uint32_t modulate(std::uint32_t p, std::uint32_t m) {
    return pack(mul255(channel(p, 24), channel(m, 24)), mul255(channel(p, 16), channel(m, 16)),
                mul255(channel(p, 8), channel(m, 8)), mul255(channel(p, 0), channel(m, 0)));
}

// Premultiplied source over destination; channels saturate so a malformed source (colour above
// its alpha) cannot wrap around.
static inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t ia = 255 - (s >> 24);
    return pack(sat(channel(s, 24) + mul255(channel(d, 24), ia)), sat(channel(s, 16) + mul255(channel(d, 16), ia)),
                sat(channel(s, 8) + mul255(channel(d, 8), ia)), sat(channel(s, 0) + mul255(channel(d, 0), ia)));
}

// A blend factor as masks: factor = ((srcAlpha & fromSrc) | (dstAlpha & fromDst)) ^ invert, each
// mask 0 or 0xff. Zero, One, SrcAlpha, 1 - SrcAlpha, DstAlpha and 1 - DstAlpha all fit.
struct Factor {
    std::uint32_t fromSrc = 0, fromDst = 0, invert = 0;
};

static inline std::uint32_t factorValue(Factor f, std::uint32_t sa, std::uint32_t da) {
    return ((sa & f.fromSrc) | (da & f.fromDst)) ^ f.invert;
}

// result = src * fs + dst * fd per channel, saturated.
static inline std::uint32_t blend(std::uint32_t s, std::uint32_t d, Factor fs, Factor fd) {
    const std::uint32_t sa = s >> 24, da = d >> 24;
    const std::uint32_t a = factorValue(fs, sa, da), b = factorValue(fd, sa, da);
    auto ch = [&](int shift) { return sat(mul255(channel(s, shift), a) + mul255(channel(d, shift), b)); };
    return pack(ch(24), ch(16), ch(8), ch(0));
}

// a + (b - a) * w / 128, rounded, for w in 0..128.
static inline std::uint32_t lerp7(std::uint32_t a, std::uint32_t b, std::int32_t w) {
    const std::int32_t d = (std::int32_t(b) - std::int32_t(a)) * w + 64;
    return std::uint32_t(std::int32_t(a) + (d >> 7));
}

// Every channel of a and b mixed by lerp7 with the same weight. A mix of 8-bit channels stays
// within them, so it packs back into a pixel losslessly.
static inline std::uint32_t lerp7Pixel(std::uint32_t a, std::uint32_t b, std::int32_t w) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) out |= lerp7(channel(a, shift), channel(b, shift), w) << shift;
    return out;
}

// Bilinear mix of four texels: top pair and bottom pair by wy first, then across by wx.
static inline std::uint32_t bilinear(std::uint32_t tl, std::uint32_t tr, std::uint32_t bl, std::uint32_t br,
                                     std::int32_t wx, std::int32_t wy) {
    return lerp7Pixel(lerp7Pixel(tl, bl, wy), lerp7Pixel(tr, br, wy), wx);
}

// The 16.16 coordinate `i` steps of `d` after `v`, wrapping instead of overflowing (a far
// minified texture takes huge steps; the values that are used stay in range).
static inline std::int32_t step(std::int32_t v, std::int32_t d, int i) {
    return std::int32_t(std::uint32_t(v) + std::uint32_t(d) * std::uint32_t(i));
}

static inline int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Sets out[0..n) to p. Not std::fill: the linker keeps one copy of a template for the whole
// program, and it could be the one from the file built for wider instructions.
static inline void fill(std::uint32_t* out, int n, std::uint32_t p) {
    for (int i = 0; i < n; ++i) out[i] = p;
}

}  // namespace eng::raster::px
