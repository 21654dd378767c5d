#include "engine/render/kernels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.hpp"

namespace eng::raster {
namespace {

std::vector<Isa> allIsas() {
    std::vector<Isa> out{Isa::Scalar};
    for (Isa isa : {Isa::Sse2, Isa::Avx2, Isa::Neon})
        if (isaSupported(isa) && &kernelsOf(isa) != &scalarKernels()) out.push_back(isa);
    return out;
}

// A build offers only the instruction sets it has kernels for (x86's on x86, NEON on ARM), so
// that a benchmark or a test never takes the portable kernels for another family's.
TEST(Kernels, AnInstructionSetIsOfferedOnlyWithItsOwnKernels) {
    for (Isa isa : {Isa::Sse2, Isa::Avx2, Isa::Neon}) {
        if (isaSupported(isa)) {
            EXPECT_NE(&kernelsOf(isa), &scalarKernels()) << isaName(isa);
        }
    }
}

// The per-pixel definitions, applied one pixel at a time: what every kernel table must give.
void refOverRow(std::uint32_t* d, const std::uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) d[i] = px::over(s[i], d[i]);
}
void refOverRowAlpha(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a) {
    // The source is scaled first, its alpha included, so a fainter source also lets more of the
    // destination through.
    for (int i = 0; i < n; ++i) d[i] = px::over(px::scale(s[i], a), d[i]);
}
void refOverSolid(std::uint32_t* d, int n, std::uint32_t c) {
    for (int i = 0; i < n; ++i) d[i] = px::over(c, d[i]);
}
void refModulate(std::uint32_t* p, int n, std::uint32_t m) {
    for (int i = 0; i < n; ++i) p[i] = px::modulate(p[i], m);
}
void refBlend(std::uint32_t* d, const std::uint32_t* s, int n, px::Factor fs, px::Factor fd) {
    for (int i = 0; i < n; ++i) d[i] = px::blend(s[i], d[i], fs, fd);
}
std::uint32_t refTexel(const TexView& t, int x, int y) {
    // Coordinates outside the picture take the nearest edge texel. Rows are a stride apart, not a
    // width, as a view may be a window in a larger picture.
    return t.pixels[px::clampInt(y, 0, t.height - 1) * t.stride + px::clampInt(x, 0, t.width - 1)];
}
void refNearest(std::uint32_t* out, int n, const TexView& t, std::int32_t u, std::int32_t v, std::int32_t du, std::int32_t dv) {
    // Coordinates are 16.16 fixed point and the shift rounds down: -0x8000, which is -0.5, gives
    // texel -1 and is then clamped to 0.
    for (int i = 0; i < n; ++i) out[i] = refTexel(t, px::step(u, du, i) >> 16, px::step(v, dv, i) >> 16);
}
void refBilinear(std::uint32_t* out, int n, const TexView& t, std::int32_t u, std::int32_t v, std::int32_t du, std::int32_t dv) {
    for (int i = 0; i < n; ++i) {
        const std::int32_t uu = px::step(u, du, i), vv = px::step(v, dv, i);
        const int x = uu >> 16, y = vv >> 16;
        // The weights are the top seven bits of the fraction: 0x14000, which is 1.25, gives texel
        // 1 and weight (0x14000 >> 9) & 127 = 32, a quarter of 128. The neighbours are clamped one
        // by one, so at the last column both are the same texel.
        out[i] = px::bilinear(refTexel(t, x, y), refTexel(t, x + 1, y), refTexel(t, x, y + 1), refTexel(t, x + 1, y + 1),
                              (uu >> 9) & 127, (vv >> 9) & 127);
    }
}
// Filled by position, in the order of the members. refNearest and refBilinear have the same
// signature, so swapping them would compile and compare the wrong kernels.
constexpr Kernels kReference{refOverRow, refOverRowAlpha, refOverSolid, refModulate, refBlend, refNearest, refBilinear};

// Premultiplied pixels with the runs real art has: opaque, empty, and everything in between.
std::vector<std::uint32_t> randomPixels(Random& rng, std::size_t n) {
    std::vector<std::uint32_t> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Roughly a quarter of the pixels is opaque, another has alpha 0 and the rest a random
        // alpha. Colours are taken modulo a + 1, so none exceeds its alpha.
        const std::uint32_t kind = rng.next32() % 4;
        const std::uint32_t a = kind == 0 ? 255 : kind == 1 ? 0 : rng.next32() % 256;
        out[i] = px::pack(a, rng.next32() % (a + 1), rng.next32() % (a + 1), rng.next32() % (a + 1));
    }
    // Now and then a malformed pixel, colour above its alpha, which must saturate, not wrap.
    for (std::size_t i = 0; i < n; i += 7) out[i] = rng.next32() | 0x00f0f0f0u;
    // A stretch of opaque and one of empty pixels, long enough for every vector width.
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 16); ++i) out[i] |= 0xff000000u;
    // The two stretches are laid over the mix last, so that nothing breaks them up: in a row of
    // 200, pixels 0 to 15 are opaque, 16 to 31 clear, and the mix starts at 32.
    for (std::size_t i = 16; i < std::min<std::size_t>(n, 32); ++i) out[i] = 0;
    return out;
}

TEST(PixelOps, RoundingMatchesExactArithmetic) {
    // Goes through all pairs of bytes. As 255 is odd, a * b / 255 is never exactly halfway between
    // two integers, so rounding to the nearest has a single answer.
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t b = 0; b < 256; ++b) ASSERT_EQ(px::mul255(a, b), std::lround(a * b / 255.0)) << a << "*" << b;
    // The source's alpha of 128 leaves 127 of 255 of the destination: blue 255 becomes 127 = 0x7f,
    // red is the source's 0x40, and alpha is 128 + 127 = 255.
    EXPECT_EQ(px::over(0x80400000u, 0xff0000ffu), 0xff40007fu);
    // Weights run from 0 to 128, both ends included. Halfway from 0 to 255 is 127.5, which rounds
    // up.
    EXPECT_EQ(px::lerp7(0, 255, 64), 128u);
    EXPECT_EQ(px::lerp7(10, 200, 0), 10u);
    EXPECT_EQ(px::lerp7(10, 200, 128), 200u);
}

TEST(Kernels, RowKernelsMatchThePixelDefinitionsBitForBit) {
    const Kernels& ref = kReference;
    const BlendFactor factors[] = {BlendFactor::Zero, BlendFactor::One, BlendFactor::SrcAlpha,
                                   BlendFactor::OneMinusSrcAlpha, BlendFactor::DstAlpha, BlendFactor::OneMinusDstAlpha};
    // Describes a blend factor by three masks: whether the source alpha goes in, whether the
    // destination alpha does, and whether the result is inverted. Zero sets none, One is zero
    // inverted, and OneMinusSrcAlpha is the source alpha inverted.
    auto factor = [](BlendFactor f) {
        const std::uint32_t s = (f == BlendFactor::SrcAlpha || f == BlendFactor::OneMinusSrcAlpha) ? 0xff : 0;
        const std::uint32_t d = (f == BlendFactor::DstAlpha || f == BlendFactor::OneMinusDstAlpha) ? 0xff : 0;
        const std::uint32_t inv = (f == BlendFactor::One || f == BlendFactor::OneMinusSrcAlpha ||
                                   f == BlendFactor::OneMinusDstAlpha) ? 0xff : 0;
        return px::Factor{s, d, inv};
    };
    Random rng{1};
    for (Isa isa : allIsas()) {
        SCOPED_TRACE(isaName(isa));
        const Kernels& k = kernelsOf(isa);
        // An empty row, lengths around 4 and 8, the pixels that fit an SSE2 and an AVX2 register,
        // and a long row: between them they run the vector loops as well as the leftovers.
        for (int n : {0, 1, 3, 4, 7, 8, 9, 31, 200}) {
            SCOPED_TRACE(n);
            const std::vector<std::uint32_t> src = randomPixels(rng, std::size_t(n)), dst = randomPixels(rng, std::size_t(n));
            // The solid colour is an opaque one scaled by a random alpha, and so premultiplied.
            // The modulator may be any four bytes.
            const std::uint32_t alpha = rng.next32() % 256, mod = rng.next32(), color = px::scale(rng.next32() | 0xff000000u, rng.next32() % 256);
            // The kernels work in place, so each side gets its own copy of the same destination.
            auto same = [&](auto refCall, auto vecCall) {
                std::vector<std::uint32_t> a = dst, b = dst;
                refCall(a.data());
                vecCall(b.data());
                EXPECT_EQ(a, b);
            };
            same([&](std::uint32_t* d) { ref.overRow(d, src.data(), n); }, [&](std::uint32_t* d) { k.overRow(d, src.data(), n); });
            same([&](std::uint32_t* d) { ref.overRowAlpha(d, src.data(), n, alpha); },
                 [&](std::uint32_t* d) { k.overRowAlpha(d, src.data(), n, alpha); });
            same([&](std::uint32_t* d) { ref.overSolid(d, n, color); }, [&](std::uint32_t* d) { k.overSolid(d, n, color); });
            same([&](std::uint32_t* d) { ref.modulateRow(d, n, mod); }, [&](std::uint32_t* d) { k.modulateRow(d, n, mod); });
            for (BlendFactor fs : factors)
                for (BlendFactor fd : factors)
                    same([&](std::uint32_t* d) { ref.blendRow(d, src.data(), n, factor(fs), factor(fd)); },
                         [&](std::uint32_t* d) { k.blendRow(d, src.data(), n, factor(fs), factor(fd)); });
        }
    }
}

TEST(Kernels, FetchesMatchThePixelDefinitionsBitForBit) {
    Random rng{2};
    struct Case {
        int w, h;
    };
    // In a texture one texel wide or high every neighbour clamps to the texel itself, and the
    // smallest sizes are narrower than a vector.
    const Case sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {37, 23}, {64, 48}};
    for (Isa isa : allIsas()) {
        SCOPED_TRACE(isaName(isa));
        const Kernels& k = kernelsOf(isa);
        for (const Case& size : sizes) {
            const std::vector<std::uint32_t> texels = randomPixels(rng, std::size_t(size.w * size.h));
            const TexView tex{texels.data(), size.w, size.h, size.w};
            for (int trial = 0; trial < 50; ++trial) {
                // Lines that start and run beyond every edge, to exercise the clamping.
                const auto u = std::int32_t(int(rng.next32() % std::uint32_t(size.w * 3 + 4) * 65536) - (size.w + 2) * 65536 +
                                            int(rng.next32() % 65536));
                // The start lies between h + 2 rows before the texture and 2h + 1 after its first
                // row, plus a fraction: for h = 9 that is from row -11 to row 19.
                const auto v = std::int32_t(int(rng.next32() % std::uint32_t(size.h * 3 + 4) * 65536) - (size.h + 2) * 65536 +
                                            int(rng.next32() % 65536));
                // Steps run from -2 to just under 2 texels a pixel, so lines go both ways and at
                // any slant.
                auto du = std::int32_t(int(rng.next32() % 262144) - 131072), dv = std::int32_t(int(rng.next32() % 262144) - 131072);
                // A picture moved by a fraction of a pixel: one texel per pixel along its rows.
                if (trial % 3 == 0) {
                    du = 0x10000;
                    dv = 0;
                }
                const int n = 1 + int(rng.next32() % 40);
                // A fetch has 16 pixels past n to spill into, so only the first n are compared.
                std::vector<std::uint32_t> a(std::size_t(n) + 16), b(std::size_t(n) + 16);
                kReference.fetchNearest(a.data(), n, tex, u, v, du, dv);
                k.fetchNearest(b.data(), n, tex, u, v, du, dv);
                ASSERT_TRUE(std::equal(a.begin(), a.begin() + n, b.begin())) << "nearest " << size.w << "x" << size.h;
                kReference.fetchBilinear(a.data(), n, tex, u, v, du, dv);
                k.fetchBilinear(b.data(), n, tex, u, v, du, dv);
                ASSERT_TRUE(std::equal(a.begin(), a.begin() + n, b.begin())) << "bilinear " << size.w << "x" << size.h;
            }
        }
    }
}

// Lines along the texture rows (dv == 0: pictures squeezed, stretched, flipped or moved) have a
// way of their own in every table. The texture is a window into a larger picture whose last
// texel ends the allocation, so a read beyond the window shows as a wrong pixel or as an
// overflow under the sanitizer; texels past what `out` may hold must stay untouched.
TEST(Kernels, BilinearAlongRowsMatchesThePixelDefinitionBitForBit) {
    // Here u, v and du are in texels and become 16.16 fixed point below, while n counts target
    // pixels.
    struct Line {
        const char* what;
        int w, h;
        double u, v, du;
        int n;
    };
    // The step is the inverse of the scale: squeezing to 0.8 steps 1 / 0.8 = 1.25 texels a pixel.
    // From 3.3 the last of 103 pixels is at 3.3 + 102 * 1.25 = 130.8, past the last texel, 127.
    const Line lines[] = {
        {"squeezed to 0.8", 128, 128, 3.3, 40.6, 1.25, 103},
        {"stretched", 37, 23, 0.2, 5.5, 0.3, 150},
        {"flipped and squeezed", 37, 23, 36.7, 5.5, -1.25, 29},
        {"flipped and stretched", 37, 23, 36.2, 11.1, -0.45, 83},
        {"from left of the texture", 37, 23, -20.4, 3.1, 0.7, 90},
        {"from right of it, flipped", 37, 23, 60.2, 3.1, -0.9, 120},
        {"wholly left of it", 37, 23, -50.3, 8.8, 1.1, 21},
        {"wholly right of it, flipped", 37, 23, 90.6, 8.8, -0.6, 33},
        {"over the texture and past both edges", 20, 6, -9.7, 2.9, 0.77, 61},
        {"above and below the rows", 20, 6, 2.5, -3.4, 0.9, 17},
        {"below the rows", 20, 6, 2.5, 7.6, 1.3, 17},
        {"a texture one texel wide", 1, 9, -1.5, 2.5, 0.4, 20},
        {"a texture one row high", 9, 1, -2.1, 0.25, 0.5, 40},
        {"one pixel", 9, 9, 4.6, 4.6, 1.25, 1},
        {"eight pixels from left of the texture", 9, 9, -2.6, 4.6, 1.25, 8},
        {"standing still", 9, 9, 4.6, 4.6, 0.0, 30},
        {"texel for texel, shifted", 37, 23, 2.25, 4.5, 1.0, 60},
        {"halved", 300, 4, -3.3, 1.5, 2.0, 170},
        {"flipped and squeezed just past half", 300, 4, 299.1, 1.5, -2.01, 170},
        {"a long line in several pieces", 700, 5, -10.3, 1.2, 1.37, 1500},
        {"a long flipped line", 2000, 3, 1990.5, 0.5, -1.9, 1200},
        {"a long stretch of a wide texture", 5000, 2, 17.9, 0.7, 0.13, 2100},
        {"halved over whole pieces", 2500, 3, 0.9, 1.5, 2.0, 1100},
        {"flipped and halved over whole pieces", 2500, 3, 2499.9, 1.5, -2.0, 1100},
        // The last coordinates wrap past the largest one; they must wrap as px::step does.
        {"running past the largest coordinate", 40, 4, 32760.5, 1.5, 1.6, 40},
        {"flipped past the smallest coordinate", 40, 4, -32760.5, 1.5, -1.6, 40},
    };
    constexpr std::uint32_t kUntouched = 0x5a5a5a5au;
    Random rng{3};
    for (const Line& line : lines) {
        SCOPED_TRACE(line.what);
        const int stride = line.w + 3;
        const std::vector<std::uint32_t> picture = randomPixels(rng, std::size_t(stride * (line.h + 1)));
        // The window starts one row down and three texels in. Its last texel is at stride + 3 + (h
        // - 1) * stride + w - 1 = (h + 1) * stride - 1, the very end of the picture.
        const TexView tex{picture.data() + stride + 3, line.w, line.h, stride};
        for (int trial = 0; trial < 4; ++trial) {
            // The random part, less than a sixteenth of a texel, varies the weights from trial to
            // trial. The step gets none, so that 1.0 and 2.0 stay whole texels.
            const auto fixed = [&](double t) { return std::int32_t(std::lround(t * 65536.0)) + int(rng.next32() % 4096); };
            const std::int32_t u = fixed(line.u), v = fixed(line.v), du = std::int32_t(std::lround(line.du * 65536.0));
            // Of the pixels past the line, the first 16 may be overwritten and the last 8 are the
            // guard.
            std::vector<std::uint32_t> want(std::size_t(line.n)), got(std::size_t(line.n) + 16 + 8, kUntouched);
            kReference.fetchBilinear(want.data(), line.n, tex, u, v, du, 0);
            for (Isa isa : allIsas()) {
                SCOPED_TRACE(isaName(isa));
                // Refilled for each instruction set, or pixels left by the one before would hide
                // one that this kernel fails to write.
                std::fill(got.begin(), got.end(), kUntouched);
                kernelsOf(isa).fetchBilinear(got.data(), line.n, tex, u, v, du, 0);
                ASSERT_TRUE(std::equal(want.begin(), want.end(), got.begin()));
                EXPECT_TRUE(std::all_of(got.begin() + line.n + 16, got.end(), [](std::uint32_t p) { return p == kUntouched; }));
            }
        }
    }
}

// Random lines of every kind the renderer draws, long enough to cross the kernels' pieces and
// vector blocks: along the rows with steps of a whole number of texels every eight pixels (the
// squeezes the game uses), with any step, on whole rows and between them; and turned, over
// textures small and larger than a cache level.
TEST(Kernels, RandomLinesMatchThePixelDefinitionBitForBit) {
    Random rng{4};
    struct Texture {
        int w, h;
    };
    const Texture textures[] = {{5, 3}, {128, 128}, {700, 9}, {600, 600}};
    const std::int32_t wholeSteps[] = {0x14000, -0x14000, 0xc000, -0xa000, 0x8000, 0x20000, -0x20000, 0x12000, 0x2000};
    for (const Texture& size : textures) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        const std::vector<std::uint32_t> texels = randomPixels(rng, std::size_t(size.w * size.h));
        const TexView tex{texels.data(), size.w, size.h, size.w};
        for (int trial = 0; trial < 60; ++trial) {
            const int kind = trial % 4;
            const auto within = [&](int len) { return std::int32_t(int(rng.next32() % std::uint32_t((len + 8) * 65536)) - 4 * 65536); };
            std::int32_t u = within(size.w), v = within(size.h), du = 0, dv = 0;
            if (kind == 0) du = wholeSteps[rng.next32() % std::size(wholeSteps)];
            else if (kind == 1) du = std::int32_t(rng.next32() % 0x40000) - 0x20000;
            else {
                du = std::int32_t(rng.next32() % 0x30000) - 0x18000;
                dv = std::int32_t(rng.next32() % 0x30000) - 0x18000;
            }
            // Boats sit on whole rows: no vertical mix at all; some start on a whole texel too.
            if (kind < 2 && trial % 8 < 4) v &= ~0xffff;
            if (kind == 0 && trial % 3 == 0) u &= ~0xffff;
            const int n = 1 + int(rng.next32() % 1200);
            std::vector<std::uint32_t> want(std::size_t(n) + 16), got(std::size_t(n) + 16);
            kReference.fetchBilinear(want.data(), n, tex, u, v, du, dv);
            for (Isa isa : allIsas()) {
                SCOPED_TRACE(isaName(isa));
                kernelsOf(isa).fetchBilinear(got.data(), n, tex, u, v, du, dv);
                ASSERT_TRUE(std::equal(want.begin(), want.begin() + n, got.begin()))
                    << "u " << u << " v " << v << " du " << du << " dv " << dv << " n " << n;
            }
        }
    }
}

}  // namespace
}  // namespace eng::raster
