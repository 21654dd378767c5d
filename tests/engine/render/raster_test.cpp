#include "engine/render/raster.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.hpp"

namespace eng::raster {
namespace {

// Larger than every target here, so it clips nothing.
constexpr IRect kAll{0, 0, 1 << 20, 1 << 20};

// A texture whose every texel is different and opaque, so misplaced texels show.
Image numbered(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.row(y)[x] = 0xff000000u | std::uint32_t(y) << 8 | std::uint32_t(x);
    return img;
}

Affine rotation(float degreesCounterClockwise) {
    const float r = degreesCounterClockwise * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    // The first pair is where (1, 0) goes and the second where (0, 1) goes: at 90 degrees (1, 0)
    // becomes (0, 1) and (0, 1) becomes (-1, 0).
    return {c, s, -s, c, 0, 0};
}

TEST(Raster, TexelForPixelDrawsCopyTheTexture) {
    const Image tex = numbered(5, 3);
    // At whole-pixel offsets the centres of pixels and texels coincide. Bilinear sampling then
    // gives no weight to a neighbour and must copy as exactly as nearest does.
    for (Sampling sampling : {Sampling::Nearest, Sampling::Bilinear}) {
        Image target(10, 10);
        drawTexture(Surface::of(target), kAll, TexView::of(tex), Affine::translation(2, 4), sampling, {});
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= 2 && x < 7 && y >= 4 && y < 7;
                ASSERT_EQ(target.at(x, y), inside ? tex.at(x - 2, y - 4) : 0u) << x << "," << y;
            }
    }
}

TEST(Raster, MapsTexelsUnderRotationMirrorAndScale) {
    const Image tex = numbered(4, 3);
    struct Case {
        const char* name;
        Affine map;
        int targetW, targetH;
        // The texel expected at target pixel (x, y).
        std::pair<int, int> (*texelAt)(int x, int y);
    };
    // The translations bring back what a turn or mirror moves past the origin. The quarter turn
    // sends (x, y) to (3 - y, x): the centre of texel (0, 0), at (0.5, 0.5), lands on (2.5, 0.5)
    // in pixel (2, 0), for which the formula gives back {0, 2 - 2}.
    const Case cases[] = {
        {"quarter turn", Affine::translation(3, 0) * rotation(90), 3, 4, [](int x, int y) { return std::pair{y, 2 - x}; }},
        {"mirrored", Affine::translation(4, 0) * Affine::scaling(-1, 1), 4, 3, [](int x, int y) { return std::pair{3 - x, y}; }},
        {"upside down", Affine::translation(0, 3) * Affine::scaling(1, -1), 4, 3, [](int x, int y) { return std::pair{x, 2 - y}; }},
        {"doubled", Affine::scaling(2, 2), 8, 6, [](int x, int y) { return std::pair{x / 2, y / 2}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two columns and rows more than the picture fills must keep their colour, so a quad
        // reaching too far shows.
        Image target(c.targetW + 2, c.targetH + 2, 0xff0000ffu);
        drawTexture(Surface::of(target), kAll, TexView::of(tex), c.map, Sampling::Nearest, {});
        for (int y = 0; y < c.targetH + 2; ++y)
            for (int x = 0; x < c.targetW + 2; ++x) {
                std::uint32_t expected = 0xff0000ffu;
                if (x < c.targetW && y < c.targetH) {
                    const auto [tx, ty] = c.texelAt(x, y);
                    expected = tex.at(tx, ty);
                }
                ASSERT_EQ(target.at(x, y), expected) << x << "," << y;
            }
    }
}

TEST(Raster, BilinearBlendsNeighboursAndClampsAtTheEdges) {
    Image tex(2, 1);
    tex.pixels = {0xff000000u, 0xffc8c8c8u};
    Image target(4, 1);
    // Twice as wide: pixel centres fall at texel positions 0.25, 0.75, 1.25, 1.75.
    drawTexture(Surface::of(target), kAll, TexView::of(tex), Affine::scaling(2, 1), Sampling::Bilinear, {});
    EXPECT_EQ(target.at(0, 0), 0xff000000u);  // left of the first centre: clamped
    EXPECT_EQ(target.at(1, 0), 0xff323232u);  // a quarter of the way: 200 / 4
    // Three quarters of the way: 200 * 3 / 4 = 150 = 0x96. The next pixel lies past the second
    // texel's centre and is clamped.
    EXPECT_EQ(target.at(2, 0), 0xff969696u);
    EXPECT_EQ(target.at(3, 0), 0xffc8c8c8u);
}

TEST(Raster, QuadsSharingAnEdgeCoverEveryPixelOnce) {
    // Each draw adds 1 to every channel, so a pixel counts its draws: a gap along a seam leaves 0
    // and an overlap gives 2.
    const Image one(1, 1, 0x01010101u);
    Image target(12, 12);
    const Paint add{{BlendFactor::One, BlendFactor::One}};
    // Four quads meeting at a fractional point, turned so that no edge follows the grid.
    const Affine turn = Affine::translation(6.3f, 5.7f) * rotation(17);
    for (int q = 0; q < 4; ++q) {
        const Affine place = turn * rotation(90.0f * float(q)) * Affine::scaling(4.5f, 4.5f);
        drawTexture(Surface::of(target), kAll, TexView::of(one), place, Sampling::Nearest, add);
    }
    // Together the quads form a square whose sides are 4.5 from the common point (6.3, 5.7). The
    // pixel centres checked are at most 2.8 away along each axis, or 3.96 in all, so they lie
    // inside it at any turn.
    for (int y = 3; y < 9; ++y)
        for (int x = 3; x < 9; ++x) EXPECT_EQ(target.at(x, y), 0x01010101u) << x << "," << y;
}

TEST(Raster, PaintModulatesAndBlends) {
    const Image white(2, 2, 0xffffffffu);
    const Image halfRed(2, 2, 0x80800000u);
    struct Case {
        const char* name;
        const Image* tex;
        Paint paint;
        std::uint32_t before, after;
    };
    // An opacity scales all four premultiplied channels: white at 0x80 is 0x80808080, and over
    // opaque black the alpha becomes 128 + 127 = 255. In the additive case red is 0xc0 + 0x80,
    // which stops at 0xff instead of wrapping, while blue keeps its 0x10.
    const Case cases[] = {
        {"opacity", &white, {{}, 0x80808080u}, 0xff000000u, 0xff808080u},
        {"tint", &white, {{}, premultiply(255, 0, 128, 255)}, 0xff00ff00u, 0xffff0080u},
        {"over half red", &halfRed, {}, 0xff0000ffu, 0xff80007fu},
        {"source only", &halfRed, {{BlendFactor::One, BlendFactor::Zero}}, 0xff0000ffu, 0x80800000u},
        {"by target alpha", &white, {{BlendFactor::DstAlpha, BlendFactor::Zero}}, 0x40404040u, 0x40404040u},
        {"by empty target", &white, {{BlendFactor::DstAlpha, BlendFactor::Zero}}, 0x00000000u, 0x00000000u},
        {"additive", &halfRed, {BlendFunc::additive()}, 0xffc00010u, 0xffff0010u},
        {"nothing", &white, {{}, 0}, 0xff123456u, 0xff123456u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image target(4, 4, c.before);
        drawTexture(Surface::of(target), kAll, TexView::of(*c.tex), Affine::translation(1, 1), Sampling::Bilinear, c.paint);
        EXPECT_EQ(target.at(1, 1), c.after);
        EXPECT_EQ(target.at(2, 2), c.after);
        EXPECT_EQ(target.at(0, 0), c.before);  // outside the quad nothing changes, whatever the blend
        EXPECT_EQ(target.at(3, 3), c.before);
    }
}

TEST(Raster, StaysInsideTheClipAndSurvivesFarGeometry) {
    const Image tex(8, 8, 0xffffffffu);
    Image target(8, 8);
    drawTexture(Surface::of(target), {2, 3, 5, 6}, TexView::of(tex), Affine::identity(), Sampling::Nearest, {});
    int drawn = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inClip = x >= 2 && x < 5 && y >= 3 && y < 6;
            EXPECT_EQ(target.at(x, y) != 0, inClip);
            drawn += target.at(x, y) != 0;
        }
    EXPECT_EQ(drawn, 9);

    Image untouched(8, 8);
    // These maps move the quad far off the target, shrink it to a speck, flatten it to no width,
    // which leaves no inverse, or blow it up until its far corner, at 8 * 3e8 - 1e8 = 2.3e9, no
    // longer fits a 32-bit int.
    for (const Affine& far : {Affine::translation(1e8f, 1e8f), Affine::translation(-1e9f, 3), Affine::scaling(1e-9f, 1e-9f),
                              Affine::scaling(0, 1), Affine::translation(-1e8f, -1e8f) * Affine::scaling(3e8f, 3e8f)}) {
        drawTexture(Surface::of(untouched), kAll, TexView::of(tex), far, Sampling::Bilinear, {});
        fillRect(Surface::of(untouched), kAll, {0, 0, 1, 1}, far, 0xff00ff00u, {});
        drawSegment(Surface::of(untouched), kAll, {0, 0}, {1, 1}, 0.1f, far, 0xff00ff00u, {});
    }
    // The last map blows the texture up over the whole target: only that one may paint.
    for (std::uint32_t p : untouched.pixels) EXPECT_TRUE(p == 0 || p == 0xffffffffu || p == 0xff00ff00u);
}

TEST(Raster, FillsRectanglesUnderAMap) {
    Image target(6, 6, 0xffffffffu);
    // Half-transparent black over white: the fade to black at its midpoint.
    fillRect(Surface::of(target), kAll, {1, 1, 2, 3}, Affine::scaling(1, 1), premultiply(0, 0, 0, 128), {});
    // The rectangle is given as origin and size, so it spans x 1 to 3 and y 1 to 4, and (2, 3) is
    // its last pixel. White keeps 127 of 255, which is 0x7f, and the alpha is 128 + 127 = 255.
    EXPECT_EQ(target.at(1, 1), 0xff7f7f7fu);
    EXPECT_EQ(target.at(2, 3), 0xff7f7f7fu);
    EXPECT_EQ(target.at(3, 3), 0xffffffffu);
    EXPECT_EQ(target.at(1, 4), 0xffffffffu);

    Image cleared(4, 4, 0xff00ff00u);
    // With One and Zero the colour 0 clears the pixels, alpha included. Under the default blend it
    // would leave them as they are.
    fillRect(Surface::of(cleared), kAll, {0, 0, 2, 2}, Affine::scaling(2, 2), 0, {BlendFactor::One, BlendFactor::Zero});
    for (std::uint32_t p : cleared.pixels) EXPECT_EQ(p, 0u);
}

TEST(Raster, SegmentsHaveRoundEndsAndSoftEdges) {
    Image target(40, 20);
    // Along the centres of row 10.
    drawSegment(Surface::of(target), kAll, {10, 10.5f}, {30, 10.5f}, 3.0f, Affine::identity(), 0xffff0000u, {});
    EXPECT_EQ(target.at(20, 10), 0xffff0000u);    // on the line
    EXPECT_EQ(target.at(20, 12), 0xffff0000u);    // within the radius
    EXPECT_EQ(target.at(20, 15), 0u);             // beyond it
    EXPECT_EQ(target.at(7, 10), 0xffff0000u) << "round cap past the start";
    // The centre of this pixel, (7.5, 7.5), is 2.5 and 3 from the start along the axes but about
    // 3.9 in a straight line, past the radius and its soft edge.
    EXPECT_EQ(target.at(7, 7), 0u) << "but not the square corner";
    const std::uint32_t edge = target.at(20, 13) >> 24;  // centre 3 from the line: half covered
    // Half coverage is an alpha of about 128. The bounds accept from a quarter to three quarters,
    // so the exact fall-off is left open.
    EXPECT_GT(edge, 64u);
    EXPECT_LT(edge, 192u);

    Image scaled(40, 20);
    // The radius goes through the map too: 1.5 doubled is 3 and the line lands on y = 10.5, so the
    // pixels must be those of the first drawing.
    drawSegment(Surface::of(scaled), kAll, {5, 5.25f}, {15, 5.25f}, 1.5f, Affine::scaling(2, 2), 0xffff0000u, {});
    EXPECT_EQ(scaled.at(20, 10), 0xffff0000u);
    EXPECT_EQ(scaled.at(20, 12), 0xffff0000u);
    EXPECT_EQ(scaled.at(20, 15), 0u);
}

TEST(Raster, EveryInstructionSetDrawsTheSamePicture) {
    Random rng{3};
    Image tex(64, 48);
    for (auto& p : tex.pixels) {
        const std::uint32_t a = rng.next32() % 3 == 0 ? 255 : rng.next32() % 256;
        p = a << 24 | (rng.next32() % (a + 1)) << 16 | (rng.next32() % (a + 1)) << 8 | (rng.next32() % (a + 1));
    }
    const Isa before = activeIsa();
    std::vector<Image> results;
    for (Isa isa : {Isa::Scalar, Isa::Sse2, Isa::Avx2, Isa::Neon}) {
        if (!useIsa(isa)) continue;
        Image target(200, 150, 0xff204060u);
        for (int i = 0; i < 12; ++i) {
            const Affine map = Affine::translation(100, 75) * rotation(float(i) * 31.0f) *
                               Affine::scaling(0.6f + 0.15f * float(i), i % 2 ? -1.3f : 0.9f) * Affine::translation(-32, -24);
            const Paint paint{i % 3 ? BlendFunc{} : BlendFunc::additive(), i % 4 ? 0xffffffffu : 0xc0a0c0ffu};
            drawTexture(Surface::of(target), kAll, TexView::of(tex), map, i % 2 ? Sampling::Bilinear : Sampling::Nearest, paint);
        }
        fillRect(Surface::of(target), kAll, {10, 10, 90, 60}, rotation(5), premultiply(10, 200, 30, 90), {});
        results.push_back(std::move(target));
    }
    useIsa(before);
    for (std::size_t i = 1; i < results.size(); ++i) EXPECT_EQ(results[i].pixels, results[0].pixels) << i;
}

TEST(Raster, ADrawingCutIntoPiecesByClipsComesOutWhole) {
    // Redrawing the changed parts of a frame draws each node cut by their rectangles: sampling
    // must not start afresh where a clip cuts a row, or the pieces would not meet.
    Random rng{5};
    // Long rows of noise: the pieces far along a row show any drift of the sampling.
    Image tex(150, 29);
    for (auto& p : tex.pixels) {
        // About a quarter of the texels is clear and the others are at least half opaque, so
        // neighbours differ sharply and a small shift in sampling changes the result.
        const std::uint32_t a = rng.next32() % 4 == 0 ? 0 : 128 + rng.next32() % 128;
        p = a << 24 | (rng.next32() % (a + 1)) << 16 | (rng.next32() % (a + 1)) << 8 | (rng.next32() % (a + 1));
    }
    struct Case {
        const char* name;
        Affine map;
    };
    const Case cases[] = {
        {"fractional place", Affine::translation(20.37f, 11.81f)},
        {"squeezed", Affine::translation(9.5f, 4.25f) * Affine::scaling(1.37f, 1.0f)},
        {"minified", Affine::translation(3.1f, 2.7f) * Affine::scaling(0.61f, 0.47f)},
        {"turned and mirrored", Affine::translation(110, 45) * rotation(13) * Affine::scaling(-1.21f, 1.3f) *
                                    Affine::translation(-75, -14)},
    };
    const Paint paints[] = {{}, {{}, 0xb0a080ffu}, {BlendFunc::additive()}, {{BlendFactor::DstAlpha, BlendFactor::Zero}}};
    // Cuts at odd places, pieces of one pixel among them.
    const int xs[] = {0, 7, 8, 31, 60, 97, 141, 180, 219, 220}, ys[] = {0, 1, 19, 20, 44, 70};
    for (const Case& c : cases)
        for (Sampling sampling : {Sampling::Nearest, Sampling::Bilinear})
            for (const Paint& paint : paints) {
                SCOPED_TRACE(c.name);
                // Lays a texture, a rectangle and a segment over one another through the same map,
                // so the pieces match only if each of the three carries on exactly across a cut.
                auto draw = [&](Image& target, IRect clip) {
                    drawTexture(Surface::of(target), clip, TexView::of(tex), c.map, sampling, paint);
                    fillRect(Surface::of(target), clip, {2, 3, 97, 9}, c.map, premultiply(200, 30, 90, 160), paint.blend);
                    drawSegment(Surface::of(target), clip, {1, 2}, {130, 20}, 2.5f, c.map, premultiply(20, 90, 250, 200),
                                paint.blend);
                };
                // The target starts half transparent, which gives the DstAlpha paint an alpha
                // other than 0 or 255 to multiply by.
                Image whole(220, 70, 0x80402010u), pieces(whole);
                draw(whole, kAll);
                // Nine columns by five rows make 45 clips that tile the 220 x 70 target without
                // gap or overlap. An overlap would blend some pixels twice and spoil the
                // comparison.
                for (std::size_t i = 0; i + 1 < std::size(xs); ++i)
                    for (std::size_t j = 0; j + 1 < std::size(ys); ++j) draw(pieces, {xs[i], ys[j], xs[i + 1], ys[j + 1]});
                ASSERT_TRUE(pieces.pixels == whole.pixels) << (sampling == Sampling::Bilinear ? "bilinear" : "nearest");
            }
}

// Pictures squeezed, stretched and flipped without turning take a way of their own through the
// rows; their pixels must stay exactly those the general way drew (hashed from it).
TEST(Raster, UprightScaledPicturesKeepTheirExactPixels) {
    // The draws in their own statements: the hash needs the same texture from every compiler.
    Random rng{7};
    Image tex(37, 23);
    for (auto& p : tex.pixels) {
        const std::uint32_t a = rng.next32() % 3 == 0 ? 255 : rng.next32() % 256;
        p = a << 24;
        for (int shift = 16; shift >= 0; shift -= 8) p |= (rng.next32() % (a + 1)) << shift;
    }
    const Affine maps[] = {
        Affine::translation(3.3f, 2.6f) * Affine::scaling(0.8f, 1.0f),
        Affine::translation(150.7f, 1.0f) * Affine::scaling(-0.8f, 1.0f),
        Affine::translation(-20.4f, 30.2f) * Affine::scaling(2.3f, 1.7f),
        Affine::translation(60.1f, 80.9f) * Affine::scaling(0.45f, -0.6f),
        Affine::translation(90.5f, 40.0f) * Affine::scaling(-1.6f, -1.25f),
    };
    const IRect clips[] = {kAll, {13, 7, 97, 61}};
    std::uint64_t hash = 1469598103934665603ull;
    for (Sampling sampling : {Sampling::Nearest, Sampling::Bilinear})
        for (const IRect& clip : clips) {
            Image target(170, 100, 0xff204060u);
            for (const Affine& map : maps) drawTexture(Surface::of(target), clip, TexView::of(tex), map, sampling, {});
            for (std::uint32_t p : target.pixels) hash = (hash ^ p) * 1099511628211ull;
        }
    EXPECT_EQ(hash, 4516586919357237695ull);
}

}  // namespace
}  // namespace eng::raster
