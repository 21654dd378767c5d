#include <immintrin.h>

#include <cstdint>

#include "engine/render/kernels.hpp"
#include "engine/render/row_bilinear.hpp"

// Eight pixels at a time with AVX2, chosen at run time on CPUs that have it. This file is the
// only one built with AVX2 enabled; it calls nothing outside itself, the per-pixel helpers of
// pixel_ops.hpp and the row driver of row_bilinear.hpp (which have internal linkage), so no AVX2
// code can leak into shared functions.
namespace eng::raster {
namespace {

inline __m256i mul255(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x0101));
}

inline __m256i alphas(__m256i wide) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(wide, 0xFF), 0xFF);
}

// px::lerp7 on 16-bit lanes, with the weights given as w << 8: the rounding multiply gives
// ((b - a) * w * 256 + 16384) >> 15, which is ((b - a) * w + 64) >> 7 exactly (w is at most 127).
inline __m256i lerp7(__m256i a, __m256i b, __m256i w8) {
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w8));
}

// px::lerp7 on the 8-bit channels of a and b, each 16-bit lane of wLo (wHi) the byte pair
// (128 - w, w) for w in 1..127 of the channel pair its lane mixes in the low (high) unpacking:
// a * (128 - w) + b * w fits the multiply-add's signed 16 bits, and the rounding multiply by
// 256 is (x + 64) >> 7. That is a + ((b - a) * w + 64) >> 7, since 128 a divides out.
inline __m256i lerp7Bytes(__m256i a, __m256i b, __m256i wLo, __m256i wHi) {
    const __m256i round = _mm256_set1_epi16(256);
    const __m256i lo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), wLo);
    const __m256i hi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), wHi);
    return _mm256_packus_epi16(_mm256_mulhrs_epi16(lo, round), _mm256_mulhrs_epi16(hi, round));
}

// The weight (bits 9 to 15 of a 16.16 coordinate) of each 32-bit lane as lerp7 takes it, in
// both 16-bit halves.
inline __m256i weights8(__m256i coords) {
    const __m256i w = _mm256_and_si256(_mm256_srli_epi32(coords, 1), _mm256_set1_epi32(0x7f00));
    return _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
}

inline __m256i overWide(__m256i s, __m256i d) {
    return _mm256_add_epi16(s, mul255(d, _mm256_xor_si256(alphas(s), _mm256_set1_epi16(255))));
}

inline __m256i lo16(__m256i v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
inline __m256i hi16(__m256i v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }

inline __m256i load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void store(std::uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// Lanes j of eight consecutive pixels with first + j in [0, end): masked loads and stores touch
// no memory outside them, so a row's last few pixels need no loop of their own.
inline __m256i lanesWithin(int first, int end) {
    const __m256i at = _mm256_add_epi32(_mm256_set1_epi32(first), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    return _mm256_andnot_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), at), _mm256_cmpgt_epi32(_mm256_set1_epi32(end), at));
}
inline __m256i loadLanes(const std::uint32_t* p, __m256i lanes) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), lanes);
}
inline void storeLanes(std::uint32_t* p, __m256i lanes, __m256i v) { _mm256_maskstore_epi32(reinterpret_cast<int*>(p), lanes, v); }

void overRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    const __m256i amask = _mm256_set1_epi32(int(0xff000000u));
    const __m256i ones = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = load(src + i);
        // Whole runs of opaque or empty texels are common in real art: copy or skip them.
        if (_mm256_testc_si256(s, amask)) {
            store(dst + i, s);
            continue;
        }
        if (_mm256_testz_si256(s, s)) continue;
        const __m256i d = load(dst + i);
        const __m256i ia = _mm256_xor_si256(alphas(lo16(s)), ones);
        const __m256i ib = _mm256_xor_si256(alphas(hi16(s)), ones);
        const __m256i r = _mm256_packus_epi16(mul255(lo16(d), ia), mul255(hi16(d), ib));
        store(dst + i, _mm256_adds_epu8(s, r));
    }
    for (; i < n; ++i) {
        if (src[i] != 0) dst[i] = px::over(src[i], dst[i]);
    }
}

void overRowAlpha(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
    const __m256i a16 = _mm256_set1_epi16(short(alpha));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = load(src + i);
        if (_mm256_testz_si256(s, s)) continue;
        const __m256i d = load(dst + i);
        const __m256i lo = overWide(mul255(lo16(s), a16), lo16(d));
        const __m256i hi = overWide(mul255(hi16(s), a16), hi16(d));
        store(dst + i, _mm256_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) {
        if (src[i] != 0) dst[i] = px::over(px::scale(src[i], alpha), dst[i]);
    }
}

void overSolid(std::uint32_t* dst, int n, std::uint32_t color) {
    const __m256i c = lo16(_mm256_set1_epi32(int(color)));
    const __m256i ia = _mm256_xor_si256(alphas(c), _mm256_set1_epi16(255));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i d = load(dst + i);
        const __m256i lo = _mm256_add_epi16(c, mul255(lo16(d), ia));
        const __m256i hi = _mm256_add_epi16(c, mul255(hi16(d), ia));
        store(dst + i, _mm256_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) dst[i] = px::over(color, dst[i]);
}

void modulateRow(std::uint32_t* pixels, int n, std::uint32_t mod) {
    const __m256i m = lo16(_mm256_set1_epi32(int(mod)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i v = load(pixels + i);
        store(pixels + i, _mm256_packus_epi16(mul255(lo16(v), m), mul255(hi16(v), m)));
    }
    for (; i < n; ++i) pixels[i] = px::modulate(pixels[i], mod);
}

inline __m256i factor(px::Factor f, __m256i sa, __m256i da) {
    const __m256i fs = _mm256_set1_epi16(short(f.fromSrc)), fd = _mm256_set1_epi16(short(f.fromDst));
    return _mm256_xor_si256(_mm256_or_si256(_mm256_and_si256(sa, fs), _mm256_and_si256(da, fd)),
                            _mm256_set1_epi16(short(f.invert)));
}

inline __m256i blendWide(__m256i s, __m256i d, px::Factor fs, px::Factor fd) {
    const __m256i sa = alphas(s), da = alphas(d);
    return _mm256_add_epi16(mul255(s, factor(fs, sa, da)), mul255(d, factor(fd, sa, da)));
}

void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n, px::Factor fs, px::Factor fd) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = load(src + i), d = load(dst + i);
        store(dst + i, _mm256_packus_epi16(blendWide(lo16(s), lo16(d), fs, fd), blendWide(hi16(s), hi16(d), fs, fd)));
    }
    for (; i < n; ++i) dst[i] = px::blend(src[i], dst[i], fs, fd);
}

inline __m256i clamp(__m256i v, __m256i hi) {
    return _mm256_min_epi32(_mm256_max_epi32(v, _mm256_setzero_si256()), hi);
}

inline __m256i steps(std::int32_t d) { return _mm256_mullo_epi32(_mm256_set1_epi32(d), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }

// Eight pixels mixed on 16-bit lanes come out of the packing in this order (each 128-bit half
// unpacks and packs on its own): values set up in it stay beside the pixel they are for.
constexpr int kPackOrder[8] = {0, 1, 4, 5, 2, 3, 6, 7};
inline __m256i stepsInPackOrder(std::int32_t d) {
    return _mm256_mullo_epi32(_mm256_set1_epi32(d), _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
}

void fetchNearest(std::uint32_t* out, int n, const TexView& tex, std::int32_t u0, std::int32_t v0, std::int32_t du,
                  std::int32_t dv) {
    const int* base = reinterpret_cast<const int*>(tex.pixels);
    const __m256i maxX = _mm256_set1_epi32(tex.width - 1), maxY = _mm256_set1_epi32(tex.height - 1);
    const __m256i stride = _mm256_set1_epi32(int(tex.stride));
    __m256i U = _mm256_add_epi32(_mm256_set1_epi32(u0), steps(du));
    __m256i V = _mm256_add_epi32(_mm256_set1_epi32(v0), steps(dv));
    const __m256i dU = _mm256_set1_epi32(px::step(0, du, 8)), dV = _mm256_set1_epi32(px::step(0, dv, 8));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i x = clamp(_mm256_srai_epi32(U, 16), maxX), y = clamp(_mm256_srai_epi32(V, 16), maxY);
        store(out + i, _mm256_i32gather_epi32(base, _mm256_add_epi32(_mm256_mullo_epi32(y, stride), x), 4));
        U = _mm256_add_epi32(U, dU);
        V = _mm256_add_epi32(V, dV);
    }
    for (; i < n; ++i) {
        const std::int32_t u = px::step(u0, du, i), v = px::step(v0, dv, i);
        const int x = px::clampInt(u >> 16, 0, tex.width - 1);
        const int y = px::clampInt(v >> 16, 0, tex.height - 1);
        out[i] = tex.pixels[y * tex.stride + x];
    }
}

// One texel per pixel along a row, between texels: the picture moved by a fraction of a pixel
// (a drifting cloud). Every pixel mixes the same two rows with the same weights, so the texels
// load straight from the rows instead of one by one. Returns false when the line leaves what
// this handles (it then goes the general way).
bool fetchBilinearShifted(std::uint32_t* out, int n, const TexView& tex, std::int32_t u0, std::int32_t v0,
                          std::int32_t du, std::int32_t dv) {
    if (du != 0x10000 || dv != 0 || u0 > INT32_MAX - n * 0x10000) return false;
    const int mx = tex.width - 1, my = tex.height - 1;
    const int x = u0 >> 16, y = v0 >> 16;
    const std::uint32_t* row0 = tex.pixels + px::clampInt(y, 0, my) * tex.stride;
    const std::uint32_t* row1 = tex.pixels + px::clampInt(y + 1, 0, my) * tex.stride;
    const std::int32_t wx = (u0 >> 9) & 127, wy = (v0 >> 9) & 127;
    // Pixels [lo, hi) need no clamping: both texels of their pair lie inside the row. Those
    // before (after) have both clamped to the first (last) column, which mixes across to itself.
    const int lo = px::clampInt(-x, 0, n), hi = px::clampInt(mx - x, lo, n);
    px::fill(out, lo, px::lerp7Pixel(row0[0], row1[0], wy));
    const __m256i wx16 = _mm256_set1_epi16(short(wx << 8)), wy16 = _mm256_set1_epi16(short(wy << 8));
    int i = lo;
    for (; i + 8 <= hi; i += 8) {
        const __m256i tl = load(row0 + x + i), tr = load(row0 + x + i + 1);
        const __m256i bl = load(row1 + x + i), br = load(row1 + x + i + 1);
        const __m256i l = lerp7(lerp7(lo16(tl), lo16(bl), wy16), lerp7(lo16(tr), lo16(br), wy16), wx16);
        const __m256i h = lerp7(lerp7(hi16(tl), hi16(bl), wy16), lerp7(hi16(tr), hi16(br), wy16), wx16);
        store(out + i, _mm256_packus_epi16(l, h));
    }
    for (; i < hi; ++i) out[i] = px::bilinear(row0[x + i], row0[x + i + 1], row1[x + i], row1[x + i + 1], wx, wy);
    px::fill(out + hi, n - hi, px::lerp7Pixel(row0[mx], row1[mx], wy));
    return true;
}

// The vertical pass of a line along the rows, eight columns at a time. Lines on whole rows
// (wy 0) are copied instead, so wy is 1 to 127.
void mixRows(std::uint32_t* dst, const std::uint32_t* top, const std::uint32_t* bottom, int count, std::int32_t wy) {
    const __m256i w = _mm256_set1_epi16(short(wy << 8 | (128 - wy)));
    const auto mix = [&](__m256i t, __m256i b) { return lerp7Bytes(t, b, w, w); };
    int k = 0;
    for (; k + 8 <= count; k += 8) store(dst + k, mix(load(top + k), load(bottom + k)));
    if (k < count) {
        const __m256i lanes = lanesWithin(0, count - k);
        storeLanes(dst + k, lanes, mix(loadLanes(top + k, lanes), loadLanes(bottom + k, lanes)));
    }
}

// The pass across where eight pixels advance a whole number of texels (a squeeze by 0.8 takes
// 10): every block of eight then has the same texel offsets and weights, worked out once, and
// picks its texel pairs with permutes from a window of 16 consecutive texels. Returns false
// for other lines.
bool mixAcrossWhole(std::uint32_t* dst, int count, const std::uint32_t* scratch, std::int32_t u, std::int32_t du, int base) {
    const std::int32_t block = px::step(0, du, 8);
    if ((block & 0xffff) != 0) return false;
    // Offsets and weights of a block depend only on the fraction of u. A line going right has
    // its window start at its blocks' first texel, one going left end at their last.
    const std::int32_t f = u & 0xffff;
    const int start = du >= 0 ? 0 : 1 - 15;
    const __m256i at = _mm256_add_epi32(_mm256_set1_epi32(f), steps(du));
    // A pixel of weight 0 is its left texel: it mixes that texel with itself half and half,
    // which keeps every weight within what lerp7Bytes takes.
    const __m256i weight = _mm256_and_si256(_mm256_srli_epi32(at, 9), _mm256_set1_epi32(127));
    const __m256i onLeft = _mm256_cmpeq_epi32(weight, _mm256_setzero_si256());
    const __m256i w = _mm256_blendv_epi8(weight, _mm256_set1_epi32(64), onLeft);
    const __m256i left = _mm256_sub_epi32(_mm256_srai_epi32(at, 16), _mm256_set1_epi32(start));
    const __m256i right = _mm256_add_epi32(left, _mm256_add_epi32(_mm256_set1_epi32(1), onLeft));
    const __m256i seven = _mm256_set1_epi32(7);
    const __m256i leftHigh = _mm256_cmpgt_epi32(left, seven), rightHigh = _mm256_cmpgt_epi32(right, seven);
    // Each pixel's byte pair (128 - w, w) over its four channels; pixels 0 1 | 4 5 mix in the
    // low unpacking, 2 3 | 6 7 in the high.
    const __m256i pair = _mm256_or_si256(_mm256_slli_epi32(w, 8), _mm256_sub_epi32(_mm256_set1_epi32(128), w));
    const __m256i pairs = _mm256_or_si256(pair, _mm256_slli_epi32(pair, 16));
    const __m256i wLo = _mm256_unpacklo_epi32(pairs, pairs), wHi = _mm256_unpackhi_epi32(pairs, pairs);
    const auto mix = [&](__m256i a, __m256i b) {
        const __m256i l = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(a, left), _mm256_permutevar8x32_epi32(b, left), leftHigh);
        const __m256i r = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(a, right), _mm256_permutevar8x32_epi32(b, right), rightHigh);
        return lerp7Bytes(l, r, wLo, wHi);
    };

    // The line reads scratch texels [0, end); windows that reach beyond them load those inside.
    const int x0 = (u >> 16) - base, xn = (px::step(u, du, count - 1) >> 16) - base;
    const int end = (x0 > xn ? x0 : xn) + 2;
    const int dx = block >> 16;
    int x = x0 + start;
    for (int k = 0; k < count; k += 8, x += dx) {
        if (k + 8 <= count && x >= 0 && x + 16 <= end) {
            store(dst + k, mix(load(scratch + x), load(scratch + x + 8)));
            continue;
        }
        const __m256i a = loadLanes(scratch + x, lanesWithin(x, end)), b = loadLanes(scratch + x + 8, lanesWithin(x + 8, end));
        storeLanes(dst + k, lanesWithin(k, count), mix(a, b));
    }
    return true;
}

// The pass across, eight pixels at a time; each pixel's two scratch texels come in one 64-bit
// load (faster than gathers on the CPUs measured).
void mixAcross(std::uint32_t* dst, int count, const std::uint32_t* scratch, std::int32_t u, std::int32_t du, int base) {
    if (mixAcrossWhole(dst, count, scratch, u, du, base)) return;
    const auto pair = [&](int k) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(scratch + ((px::step(u, du, k) >> 16) - base)));
    };
    // Left texels of two pixels in the low half of each lane, their right ones in the high half:
    // pixels k, k+1 | k+2, k+3.
    const auto four = [&](int k) {
        return _mm256_setr_m128i(_mm_unpacklo_epi32(pair(k), pair(k + 1)), _mm_unpacklo_epi32(pair(k + 2), pair(k + 3)));
    };
    __m256i U = _mm256_add_epi32(_mm256_set1_epi32(u), stepsInPackOrder(du));
    const __m256i dU = _mm256_set1_epi32(px::step(0, du, 8));
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        const __m256i p0 = four(k), p1 = four(k + 4);
        const __m256i w = weights8(U);
        const __m256i a = lerp7(lo16(p0), hi16(p0), _mm256_unpacklo_epi32(w, w));
        const __m256i b = lerp7(lo16(p1), hi16(p1), _mm256_unpackhi_epi32(w, w));
        store(dst + k, _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8));
        U = _mm256_add_epi32(U, dU);
    }
    for (; k < count; ++k) {
        const std::int32_t uk = px::step(u, du, k);
        const std::uint32_t* p = scratch + ((uk >> 16) - base);
        dst[k] = px::lerp7Pixel(p[0], p[1], (uk >> 9) & 127);
    }
}

// Four pixels' bilinear mix from their texels widened to 16 bits, the weights as lerp7 takes
// them (vertical first, as px::bilinear).
inline __m256i bilinearWide(__m256i tl, __m256i tr, __m256i bl, __m256i br, __m256i wx, __m256i wy) {
    return lerp7(lerp7(tl, bl, wy), lerp7(tr, br, wy), wx);
}

// Eight pixels of a turned line from their mixes: a holds pixels 0 to 3, b 4 to 7, each widened
// from texels in packing order (lane j is pixel kPackOrder[j]), as are the weights.
inline __m256i packEight(__m256i a, __m256i b) { return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8); }

// Eight pixels whose four texels all lie inside the picture: each pixel's left and right texels
// come in one 64-bit load from each of its two rows (faster than four gathers on the CPUs
// measured). `offset` holds each pixel's top-left texel, the bottom ones `stride` on. Kept
// inline: a call would pass the weights through memory.
[[gnu::always_inline]] inline __m256i mixEightInside(const std::uint32_t* pixels, const int* offset, int stride, __m256i wx, __m256i wy) {
    const auto pair = [&](int k, int row) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + offset[kPackOrder[k]] + row));
    };
    // Left texels of two pixels in the low half of each lane, their right ones in the high half:
    // pixels k, k+1 | k+2, k+3.
    const auto four = [&](int k, int row) {
        return _mm256_setr_m128i(_mm_unpacklo_epi32(pair(k, row), pair(k + 1, row)),
                                 _mm_unpacklo_epi32(pair(k + 2, row), pair(k + 3, row)));
    };
    const __m256i t0 = four(0, 0), b0 = four(0, stride), t1 = four(4, 0), b1 = four(4, stride);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(t0, b0), _mm256_or_si256(t1, b1));
    // Texels all empty (between the rays of a star, around a round picture): nothing to mix.
    if (_mm256_testz_si256(any, any)) return any;
    const __m256i wxA = _mm256_unpacklo_epi32(wx, wx), wxB = _mm256_unpackhi_epi32(wx, wx);
    const __m256i wyA = _mm256_unpacklo_epi32(wy, wy), wyB = _mm256_unpackhi_epi32(wy, wy);
    return packEight(bilinearWide(lo16(t0), hi16(t0), lo16(b0), hi16(b0), wxA, wyA),
                     bilinearWide(lo16(t1), hi16(t1), lo16(b1), hi16(b1), wxB, wyB));
}

// Eight pixels at the picture's edges, or past the end of the line: their texels clamped to the
// picture (so always there to read) and gathered.
[[gnu::always_inline]] inline __m256i mixEightClamped(const TexView& tex, __m256i x, __m256i y, __m256i wx, __m256i wy) {
    const __m256i maxX = _mm256_set1_epi32(tex.width - 1), maxY = _mm256_set1_epi32(tex.height - 1);
    const __m256i one = _mm256_set1_epi32(1), stride = _mm256_set1_epi32(int(tex.stride));
    const __m256i x0 = clamp(x, maxX), x1 = clamp(_mm256_add_epi32(x, one), maxX);
    const __m256i r0 = _mm256_mullo_epi32(clamp(y, maxY), stride);
    const __m256i r1 = _mm256_mullo_epi32(clamp(_mm256_add_epi32(y, one), maxY), stride);
    const int* base = reinterpret_cast<const int*>(tex.pixels);
    const __m256i tl = _mm256_i32gather_epi32(base, _mm256_add_epi32(r0, x0), 4);
    const __m256i tr = _mm256_i32gather_epi32(base, _mm256_add_epi32(r0, x1), 4);
    const __m256i bl = _mm256_i32gather_epi32(base, _mm256_add_epi32(r1, x0), 4);
    const __m256i br = _mm256_i32gather_epi32(base, _mm256_add_epi32(r1, x1), 4);
    const __m256i wxA = _mm256_unpacklo_epi32(wx, wx), wxB = _mm256_unpackhi_epi32(wx, wx);
    const __m256i wyA = _mm256_unpacklo_epi32(wy, wy), wyB = _mm256_unpackhi_epi32(wy, wy);
    return packEight(bilinearWide(lo16(tl), lo16(tr), lo16(bl), lo16(br), wxA, wyA),
                     bilinearWide(hi16(tl), hi16(tr), hi16(bl), hi16(br), wxB, wyB));
}

void fetchBilinear(std::uint32_t* out, int n, const TexView& tex, std::int32_t u0, std::int32_t v0, std::int32_t du,
                   std::int32_t dv) {
    if (fetchBilinearShifted(out, n, tex, u0, v0, du, dv)) return;
    if (rowbilinear::fetch<mixRows, mixAcross>(out, n, tex, u0, v0, du, dv)) return;
    const int mx = tex.width - 1, my = tex.height - 1;
    // Pixels whose top-left texel lies in [0, mx) x [0, my) have all four inside.
    const __m256i zero = _mm256_setzero_si256();
    const __m256i insideX = _mm256_set1_epi32(mx - 1), insideY = _mm256_set1_epi32(my - 1);
    const __m256i stride = _mm256_set1_epi32(int(tex.stride));
    const __m256i all = _mm256_set1_epi32(-1);
    __m256i U = _mm256_add_epi32(_mm256_set1_epi32(u0), stepsInPackOrder(du));
    __m256i V = _mm256_add_epi32(_mm256_set1_epi32(v0), stepsInPackOrder(dv));
    const __m256i dU = _mm256_set1_epi32(px::step(0, du, 8)), dV = _mm256_set1_epi32(px::step(0, dv, 8));
    alignas(32) int offset[8];
    for (int i = 0; i < n; i += 8) {
        const __m256i x = _mm256_srai_epi32(U, 16), y = _mm256_srai_epi32(V, 16);
        const __m256i wx = weights8(U), wy = weights8(V);
        const __m256i outside = _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi32(zero, x), _mm256_cmpgt_epi32(x, insideX)),
                                                _mm256_or_si256(_mm256_cmpgt_epi32(zero, y), _mm256_cmpgt_epi32(y, insideY)));
        U = _mm256_add_epi32(U, dU);
        V = _mm256_add_epi32(V, dV);
        if (i + 8 <= n && _mm256_testz_si256(outside, all)) {
            store(reinterpret_cast<std::uint32_t*>(offset), _mm256_add_epi32(_mm256_mullo_epi32(y, stride), x));
            store(out + i, mixEightInside(tex.pixels, offset, int(tex.stride), wx, wy));
        } else {
            storeLanes(out + i, lanesWithin(i, n), mixEightClamped(tex, x, y, wx, wy));
        }
    }
}

constexpr Kernels kAvx2{overRow, overRowAlpha, overSolid, modulateRow, blendRow, fetchNearest, fetchBilinear};

}  // namespace

const Kernels& avx2Kernels() { return kAvx2; }

}  // namespace eng::raster
