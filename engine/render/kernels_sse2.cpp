#include <emmintrin.h>
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include "engine/render/kernels.hpp"
#include "engine/render/row_bilinear.hpp"

// Four pixels at a time with SSE2, which every x86-64 CPU has. Channels are widened to 16 bits
// for the products and narrowed again with saturation.
namespace eng::raster {
namespace {

inline __m128i mul255(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
#if defined(__wasm_simd128__)
    // wasm has no high half of an unsigned product (it would be emulated); these shifts are
    // the same (t + (t >> 8)) >> 8, which stays within 16 bits for t up to 255 * 255 + 128.
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
#else
    return _mm_mulhi_epu16(t, _mm_set1_epi16(0x0101));
#endif
}

// Each pixel's alpha copied into its four 16-bit lanes.
inline __m128i alphas(__m128i wide) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF);
}

#if defined(__wasm_simd128__)
// px::lerp7 on 16-bit lanes with wasm's rounding multiply, which takes the weights as w << 8:
// ((b - a) * w * 256 + 16384) >> 15 is ((b - a) * w + 64) >> 7 exactly (w is at most 127, so
// it never saturates).
constexpr int kWeightShift = 8;
inline __m128i lerp7(__m128i a, __m128i b, __m128i w) {
    return _mm_add_epi16(a, __m128i(wasm_i16x8_q15mulr_sat(v128_t(_mm_sub_epi16(b, a)), v128_t(w))));
}
#else
// px::lerp7 on 16-bit lanes, the weights as they are.
constexpr int kWeightShift = 0;
inline __m128i lerp7(__m128i a, __m128i b, __m128i w) {
    const __m128i d = _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, a), w), _mm_set1_epi16(64));
    return _mm_add_epi16(a, _mm_srai_epi16(d, 7));
}
#endif

// The weight (bits 9 to 15 of a 16.16 coordinate) of each 32-bit lane as lerp7 takes it, in
// both 16-bit halves.
inline __m128i weightsOf(__m128i coords) {
    const __m128i w = _mm_and_si128(_mm_srli_epi32(coords, 9 - kWeightShift), _mm_set1_epi32(127 << kWeightShift));
    return _mm_or_si128(w, _mm_slli_epi32(w, 16));
}

// For lanes of 0 to 255, XOR with 255 is 255 - alpha. The sum can pass 255 if a colour exceeds its
// alpha, so callers must narrow it with packus, which clamps.
inline __m128i overWide(__m128i s, __m128i d) {
    return _mm_add_epi16(s, mul255(d, _mm_xor_si128(alphas(s), _mm_set1_epi16(255))));
}

void overRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i amask = _mm_set1_epi32(int(0xff000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Whole runs of opaque or empty texels are common in real art: copy or skip them.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, amask), amask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        // The whole texel is tested, not just its alpha: a texel with alpha 0 but some colour
        // still adds that colour to the target.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
        __m128i* dp = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(dp);
        const __m128i ia = _mm_xor_si128(alphas(_mm_unpacklo_epi8(s, zero)), _mm_set1_epi16(255));
        const __m128i ib = _mm_xor_si128(alphas(_mm_unpackhi_epi8(s, zero)), _mm_set1_epi16(255));
        const __m128i r = _mm_packus_epi16(mul255(_mm_unpacklo_epi8(d, zero), ia), mul255(_mm_unpackhi_epi8(d, zero), ib));
        // The source goes in as bytes, so only its alpha had to be widened; the saturating add
        // does the clamping.
        _mm_storeu_si128(dp, _mm_adds_epu8(s, r));
    }
    for (; i < n; ++i) {
        if (src[i] != 0) dst[i] = px::over(src[i], dst[i]);
    }
}

// There is no copy shortcut for opaque texels here, because scaling by alpha usually leaves them
// translucent. Alpha must be within 0 to 255, or the products in mul255 could outgrow their lanes.
void overRowAlpha(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a16 = _mm_set1_epi16(short(alpha));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
        __m128i* dp = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(dp);
        const __m128i lo = overWide(mul255(_mm_unpacklo_epi8(s, zero), a16), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = overWide(mul255(_mm_unpackhi_epi8(s, zero), a16), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(dp, _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) {
        if (src[i] != 0) dst[i] = px::over(px::scale(src[i], alpha), dst[i]);
    }
}

void overSolid(std::uint32_t* dst, int n, std::uint32_t color) {
    const __m128i zero = _mm_setzero_si128();
    // Both halves of c hold the same widened colour, so c and ia serve the low and high pixel
    // pairs alike.
    const __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), zero);
    const __m128i ia = _mm_xor_si128(alphas(c), _mm_set1_epi16(255));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i* dp = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(dp);
        const __m128i lo = _mm_add_epi16(c, mul255(_mm_unpacklo_epi8(d, zero), ia));
        const __m128i hi = _mm_add_epi16(c, mul255(_mm_unpackhi_epi8(d, zero), ia));
        _mm_storeu_si128(dp, _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) dst[i] = px::over(color, dst[i]);
}

void modulateRow(std::uint32_t* pixels, int n, std::uint32_t mod) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i m = _mm_unpacklo_epi8(_mm_set1_epi32(int(mod)), zero);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i* p = reinterpret_cast<__m128i*>(pixels + i);
        const __m128i v = _mm_loadu_si128(p);
        _mm_storeu_si128(p, _mm_packus_epi16(mul255(_mm_unpacklo_epi8(v, zero), m), mul255(_mm_unpackhi_epi8(v, zero), m)));
    }
    for (; i < n; ++i) pixels[i] = px::modulate(pixels[i], mod);
}

// Builds a blend factor from masks without branching. With fromSrc = 255, fromDst = 0 and invert =
// 255, a source alpha of 64 gives 64 ^ 255 = 191, one minus source alpha; with only invert set,
// the factor is 255, which is one.
inline __m128i factor(px::Factor f, __m128i sa, __m128i da) {
    const __m128i fs = _mm_set1_epi16(short(f.fromSrc)), fd = _mm_set1_epi16(short(f.fromDst));
    return _mm_xor_si128(_mm_or_si128(_mm_and_si128(sa, fs), _mm_and_si128(da, fd)), _mm_set1_epi16(short(f.invert)));
}

inline __m128i blendWide(__m128i s, __m128i d, px::Factor fs, px::Factor fd) {
    const __m128i sa = alphas(s), da = alphas(d);
    return _mm_add_epi16(mul255(s, factor(fs, sa, da)), mul255(d, factor(fd, sa, da)));
}

// Clear source texels are not skipped as in overRow: under some factors they still change the
// target.
void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n, px::Factor fs, px::Factor fd) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i* dp = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(dp);
        const __m128i lo = blendWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), fs, fd);
        const __m128i hi = blendWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), fs, fd);
        _mm_storeu_si128(dp, _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) dst[i] = px::blend(src[i], dst[i], fs, fd);
}

// 16-bit weights for two pixels, each repeated over its four lanes.
inline __m128i weights(int w0, int w1) {
    const auto a = short(w0 << kWeightShift), b = short(w1 << kWeightShift);
    return _mm_set_epi16(b, b, b, b, a, a, a, a);
}

// The vertical pass of a line along the rows, four columns at a time.
void mixRows(std::uint32_t* dst, const std::uint32_t* top, const std::uint32_t* bottom, int count, std::int32_t wy) {
    const __m128i zero = _mm_setzero_si128(), w = _mm_set1_epi16(short(wy << kWeightShift));
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + k));
        const __m128i lo = lerp7(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero), w);
        const __m128i hi = lerp7(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero), w);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), _mm_packus_epi16(lo, hi));
    }
    for (; k < count; ++k) dst[k] = px::lerp7Pixel(top[k], bottom[k], wy);
}

// Two pixels' texel pairs mixed across and packed, the left texels of both in the low half of
// `pairs`, their right ones in the high half.
inline __m128i mixPairs(__m128i pairs, __m128i w) {
    const __m128i zero = _mm_setzero_si128();
    return lerp7(_mm_unpacklo_epi8(pairs, zero), _mm_unpackhi_epi8(pairs, zero), w);
}

inline __m128i loadPair(const std::uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

// The pass across where eight pixels advance a whole number of texels (a squeeze by 0.8 takes
// 10): every block of eight then has the same texel offsets and weights, worked out once.
// Returns the pixels it did: the whole blocks, or none for other lines.
int mixAcrossWhole(std::uint32_t* dst, int count, const std::uint32_t* scratch, std::int32_t u, std::int32_t du, int base) {
    const std::int32_t block = px::step(0, du, 8);
    if ((block & 0xffff) != 0) return 0;
    const std::int32_t f = u & 0xffff;
    int offset[8], w[8];
    for (int j = 0; j < 8; ++j) {
        offset[j] = (f + du * j) >> 16;
        w[j] = ((f + du * j) >> 9) & 127;
    }
    const __m128i w01 = weights(w[0], w[1]), w23 = weights(w[2], w[3]), w45 = weights(w[4], w[5]), w67 = weights(w[6], w[7]);
    const std::uint32_t* p = scratch + ((u >> 16) - base);
    int k = 0;
    for (; k + 8 <= count; k += 8, p += block >> 16) {
        const auto two = [&](int j, __m128i wj) {
            return mixPairs(_mm_unpacklo_epi32(loadPair(p + offset[j]), loadPair(p + offset[j + 1])), wj);
        };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), _mm_packus_epi16(two(0, w01), two(2, w23)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k + 4), _mm_packus_epi16(two(4, w45), two(6, w67)));
    }
    return k;
}

// The pass across, four pixels at a time; each pixel's two scratch texels come in one 64-bit load.
void mixAcross(std::uint32_t* dst, int count, const std::uint32_t* scratch, std::int32_t u, std::int32_t du, int base) {
    const int done = mixAcrossWhole(dst, count, scratch, u, du, base);
    dst += done;
    count -= done;
    u = px::step(u, du, done);
    const auto pair = [&](int k) { return loadPair(scratch + ((px::step(u, du, k) >> 16) - base)); };
    __m128i U = _mm_setr_epi32(u, px::step(u, du, 1), px::step(u, du, 2), px::step(u, du, 3));
    const __m128i dU = _mm_set1_epi32(px::step(0, du, 4));
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m128i w = weightsOf(U);
        const __m128i lo = mixPairs(_mm_unpacklo_epi32(pair(k), pair(k + 1)), _mm_unpacklo_epi32(w, w));
        const __m128i hi = mixPairs(_mm_unpacklo_epi32(pair(k + 2), pair(k + 3)), _mm_unpackhi_epi32(w, w));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), _mm_packus_epi16(lo, hi));
        U = _mm_add_epi32(U, dU);
    }
    for (; k < count; ++k) {
        const std::int32_t uk = px::step(u, du, k);
        const std::uint32_t* p = scratch + ((uk >> 16) - base);
        dst[k] = px::lerp7Pixel(p[0], p[1], (uk >> 9) & 127);
    }
}

void fetchBilinear(std::uint32_t* out, int n, const TexView& tex, std::int32_t u0, std::int32_t v0, std::int32_t du,
                   std::int32_t dv) {
    if (rowbilinear::fetch<mixRows, mixAcross>(out, n, tex, u0, v0, du, dv)) return;
    const int maxX = tex.width - 1, maxY = tex.height - 1;
    // Pixel k's top pair of texels (left, right) and its bottom pair: in the picture where all
    // four lie inside it, else clamped into `edge`.
    const std::uint32_t* top[4];
    const std::uint32_t* bottom[4];
    std::uint32_t edge[4][4];
    const auto pairsOf = [&](int k, std::int32_t u, std::int32_t v) {
        const int x = u >> 16, y = v >> 16;
        if (unsigned(x) < unsigned(maxX) && unsigned(y) < unsigned(maxY)) {
            top[k] = tex.pixels + y * tex.stride + x;
            bottom[k] = top[k] + tex.stride;
            return;
        }
        const int x0 = px::clampInt(x, 0, maxX), x1 = px::clampInt(x + 1, 0, maxX);
        const std::uint32_t* r0 = tex.pixels + px::clampInt(y, 0, maxY) * tex.stride;
        const std::uint32_t* r1 = tex.pixels + px::clampInt(y + 1, 0, maxY) * tex.stride;
        edge[k][0] = r0[x0];
        edge[k][1] = r0[x1];
        edge[k][2] = r1[x0];
        edge[k][3] = r1[x1];
        top[k] = edge[k];
        bottom[k] = edge[k] + 2;
    };
    // Two pixels' texels: [left, left | right, right] from each row.
    const auto rowOf = [](const std::uint32_t* const* pairs, int k) {
        return _mm_unpacklo_epi32(loadPair(pairs[k]), loadPair(pairs[k + 1]));
    };
    // Widened, mixed down, then across.
    const auto mixTwo = [](__m128i t, __m128i b, __m128i wx, __m128i wy) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i l = lerp7(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero), wy);
        const __m128i r = lerp7(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero), wy);
        return lerp7(l, r, wx);
    };
    __m128i U = _mm_setr_epi32(u0, px::step(u0, du, 1), px::step(u0, du, 2), px::step(u0, du, 3));
    __m128i V = _mm_setr_epi32(v0, px::step(v0, dv, 1), px::step(v0, dv, 2), px::step(v0, dv, 3));
    const __m128i dU = _mm_set1_epi32(px::step(0, du, 4)), dV = _mm_set1_epi32(px::step(0, dv, 4));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        for (int k = 0; k < 4; ++k) pairsOf(k, px::step(u0, du, i + k), px::step(v0, dv, i + k));
        const __m128i wx = weightsOf(U), wy = weightsOf(V);
        U = _mm_add_epi32(U, dU);
        V = _mm_add_epi32(V, dV);
        const __m128i t01 = rowOf(top, 0), b01 = rowOf(bottom, 0), t23 = rowOf(top, 2), b23 = rowOf(bottom, 2);
        __m128i* dst = reinterpret_cast<__m128i*>(out + i);
        // Texels all empty (between the rays of a star, around a round picture): nothing to mix.
        const __m128i any = _mm_or_si128(_mm_or_si128(t01, b01), _mm_or_si128(t23, b23));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, _mm_setzero_si128())) == 0xFFFF) {
            _mm_storeu_si128(dst, any);
            continue;
        }
        const __m128i lo = mixTwo(t01, b01, _mm_unpacklo_epi32(wx, wx), _mm_unpacklo_epi32(wy, wy));
        const __m128i hi = mixTwo(t23, b23, _mm_unpackhi_epi32(wx, wx), _mm_unpackhi_epi32(wy, wy));
        _mm_storeu_si128(dst, _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) {
        const std::int32_t u = px::step(u0, du, i), v = px::step(v0, dv, i);
        pairsOf(0, u, v);
        out[i] = px::bilinear(top[0][0], top[0][1], bottom[0][0], bottom[0][1], (u >> 9) & 127, (v >> 9) & 127);
    }
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Its entries are matched by position and must follow the order used in kScalar.
const Kernels& sse2Kernels() {
    // SSE2 has no gather: nearest fetches are the portable loop.
    static const Kernels kernels{overRow, overRowAlpha, overSolid, modulateRow, blendRow,
                                 scalarKernels().fetchNearest, fetchBilinear};
    return kernels;
}

}  // namespace eng::raster
