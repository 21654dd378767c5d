/*
 * Opens a scalable font from memory with FreeType and draws text of one or more lines into an
 * image. load() fills an Impl that owns the font bytes and the FreeType handles. lineHeight() and
 * render() each set the size on that one shared face before using it, so calls on the same font
 * must not run at the same time. render() places glyphs along a pen, measures the box around all
 * lines, merges the glyphs into one coverage buffer and colours that last.
 */
#include "engine/text/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/text/utf8.hpp"

namespace eng {
namespace {

// Beyond these a text would only be an accident; clip rather than allocate without bound.
constexpr float kMaxPixelSize = 1024.0f;
// Limits each side of the finished image; ink beyond it is cut off while the glyphs are merged.
constexpr int kMaxImageSide = 8192;

struct PlacedGlyph {
    int x = 0, y = 0;  // top-left of the bitmap relative to the line's pen origin and baseline
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
};

struct Line {
    std::vector<PlacedGlyph> glyphs;
    int inkLeft = 0, inkRight = 0;  // horizontal extent, pen origin included
    int inkTop = 0, inkBottom = 0;  // vertical ink extent relative to the baseline (down is +)
};

// FreeType positions count 64 units to a pixel. The shift rounds down for negative values too:
// floor26(-65) is -2, ceil26(-65) is -1 and ceil26(65) is 2.
int floor26(FT_Pos v) { return int(v >> 6); }
int ceil26(FT_Pos v) { return int((v + 63) >> 6); }

// Gives one byte per pixel with no row padding, whatever the bitmap's own layout. A pixel mode not
// handled below stays 0, which is transparent.
std::vector<std::uint8_t> copyCoverage(const FT_Bitmap& bm) {
    const int w = int(bm.width), h = int(bm.rows);
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        // Rows are pitch bytes apart, which can be more than the width in pixels needs.
        const unsigned char* src = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
        std::uint8_t* dst = out.data() + std::size_t(y) * std::size_t(w);
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            // Eight pixels share a byte, leftmost in the highest bit: pixel 10 is in byte 1 under
            // mask 0x20.
            for (int x = 0; x < w; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.num_grays == 256) {
            std::copy(src, src + w, dst);
        } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.num_grays > 1) {
            // Stretches fewer grey levels to 0..255: with 5 levels, 2 becomes 2 * 255 / 4 = 127.
            for (int x = 0; x < w; ++x) dst[x] = std::uint8_t(src[x] * 255 / (bm.num_grays - 1));
        }
    }
    return out;
}

}  // namespace

struct Font::Impl {
    std::vector<std::uint8_t> bytes;  // FreeType reads the face from here for as long as it lives
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face must go before its library. The bytes outlive both, since members are destroyed
    // after this body has run.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    bool setSize(float pixelSize) const {
        const float px = std::clamp(pixelSize, 1.0f, kMaxPixelSize);
        // 72 dpi makes one point one pixel.
        return FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(px * 64.0f)), 72, 72) == 0;
    }
};

Font::~Font() = default;

std::unique_ptr<Font> Font::load(std::vector<std::uint8_t> bytes, std::size_t maxBytes) {
    if (bytes.empty() || bytes.size() > maxBytes) return nullptr;
    auto impl = std::make_unique<Impl>();
    // Moved in before the face is opened, as the face points into this buffer. Later only the
    // unique_ptr moves, so the address holds.
    impl->bytes = std::move(bytes);
    if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
    if (FT_New_Memory_Face(impl->library, impl->bytes.data(), FT_Long(impl->bytes.size()), 0, &impl->face) != 0) {
        impl->face = nullptr;
        return nullptr;
    }
    if (!FT_IS_SCALABLE(impl->face)) return nullptr;
    FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
    std::unique_ptr<Font> font(new Font());
    font->m_impl = std::move(impl);
    return font;
}

float Font::lineHeight(float pixelSize) const {
    // Written as a negated test so that NaN is turned away too.
    if (!(pixelSize > 0.0f) || !m_impl->setSize(pixelSize)) return 0.0f;
    return float(m_impl->face->size->metrics.height) / 64.0f;
}

Image Font::render(const std::string& utf8, float pixelSize, Color4B color, TextHAlign align) const {
    if (utf8.empty() || !(pixelSize > 0.0f) || !m_impl->setSize(pixelSize)) return {};
    FT_Face face = m_impl->face;
    const FT_Size_Metrics& metrics = face->size->metrics;
    // No glyph of a sound face is much larger than its size (in 26.6 units).
    const FT_Pos glyphLimit = FT_Pos(std::lround(std::clamp(pixelSize, 1.0f, kMaxPixelSize) * 4.0f + 64.0f)) * 64;
    // The limit in whole pixels: size 20 gives 20 * 4 + 64 = 144. The face's own line metrics are
    // held to it as well, so false ones cannot inflate the image.
    const int limit = int(glyphLimit >> 6);
    const int ascender = std::clamp(ceil26(metrics.ascender), 0, limit);
    const int descender = std::clamp(floor26(metrics.descender), -limit, 0);  // negative
    const int lineStep = std::clamp(ceil26(metrics.height), 0, limit);
    const bool kerning = FT_HAS_KERNING(face);

    std::vector<Line> lines(1);
    FT_UInt previous = 0;
    FT_Pos pen = 0;
    for (const char32_t cp : decodeUtf8(utf8)) {
        if (cp == U'\n') {
            lines.emplace_back();
            // Kerning must not reach across a line break.
            previous = 0;
            pen = 0;
            continue;
        }
        if (cp == U'\r') continue;
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        // Index 0 stands for a character the face lacks, so it takes no part in kerning.
        if (kerning && previous != 0 && index != 0) {
            FT_Vector delta{};
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x;
        }
        previous = index;
        if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        // A broken face can claim glyphs or advances far larger than its size: skip those
        // before rendering, so a bad file costs neither the memory nor the time.
        if (slot->metrics.width > glyphLimit || slot->metrics.height > glyphLimit || slot->advance.x > glyphLimit ||
            slot->advance.x < -glyphLimit || FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0)
            continue;
        Line& line = lines.back();
        // Only the drawing position is rounded to a pixel; the pen keeps its fraction, so errors
        // do not add up along the line. A pen of 100 units (1.56 pixels) draws at 2.
        const int origin = int((pen + 32) >> 6);
        if (slot->bitmap.width > 0 && slot->bitmap.rows > 0) {
            PlacedGlyph g;
            g.x = origin + slot->bitmap_left;
            // bitmap_top counts upwards from the baseline while image rows count downwards.
            g.y = -slot->bitmap_top;
            g.width = int(slot->bitmap.width);
            g.height = int(slot->bitmap.rows);
            // The slot is reused by the next glyph loaded, so its pixels are copied now.
            g.coverage = copyCoverage(slot->bitmap);
            line.inkLeft = std::min(line.inkLeft, g.x);
            line.inkRight = std::max(line.inkRight, g.x + g.width);
            line.inkTop = std::min(line.inkTop, g.y);
            line.inkBottom = std::max(line.inkBottom, g.y + g.height);
            line.glyphs.push_back(std::move(g));
        }
        pen += slot->advance.x;
        // The advance counts as well as the ink, so trailing spaces widen a line.
        line.inkRight = std::max(line.inkRight, int((pen + 63) >> 6));
    }

    const int n = int(lines.size());
    int width = 0;
    for (const Line& line : lines) width = std::max(width, line.inkRight - line.inkLeft);
    // Lines sit a line step apart; the box grows only where ink spills past the face's own
    // ascender of the first line or descender of the last.
    int top = 0;
    // With ascender 15, descender -4 and a step of 20, two lines make 19 + 20 = 39 rows.
    int bottom = ascender - descender + (n - 1) * lineStep;
    for (int i = 0; i < n; ++i) {
        const int baseline = ascender + i * lineStep;
        top = std::min(top, baseline + lines[std::size_t(i)].inkTop);
        bottom = std::max(bottom, baseline + lines[std::size_t(i)].inkBottom);
    }
    width = std::min(width, kMaxImageSide);
    const int height = std::min(bottom - top, kMaxImageSide);
    if (width <= 0 || height <= 0) return {};

    std::vector<std::uint8_t> coverage(std::size_t(width) * std::size_t(height), 0);
    for (int i = 0; i < n; ++i) {
        const Line& line = lines[std::size_t(i)];
        const int lineWidth = line.inkRight - line.inkLeft;
        // Moves the line right by any ink that reaches left of the pen origin, so no glyph starts
        // at a negative column unless the width was clipped.
        int x0 = -line.inkLeft;
        if (align == TextHAlign::Center) x0 += (width - lineWidth) / 2;
        if (align == TextHAlign::Right) x0 += width - lineWidth;
        // top is 0 or negative; subtracting it pushes the lines down until the highest ink is in
        // row 0.
        const int baseline = ascender + i * lineStep - top;
        for (const PlacedGlyph& g : line.glyphs) {
            for (int gy = 0; gy < g.height; ++gy) {
                const int y = baseline + g.y + gy;
                if (y < 0 || y >= height) continue;
                const std::uint8_t* src = g.coverage.data() + std::size_t(gy) * std::size_t(g.width);
                std::uint8_t* dst = coverage.data() + std::size_t(y) * std::size_t(width);
                for (int gx = 0; gx < g.width; ++gx) {
                    const int x = x0 + g.x + gx;
                    // Overlapping glyphs (kerned pairs) keep the stronger coverage, not the sum.
                    if (x >= 0 && x < width) dst[x] = std::max(dst[x], src[gx]);
                }
            }
        }
    }

    Image image(width, height);
    // Multiplies two 0..255 values as fractions of 255, rounded and without a division: 255 and
    // 128 give 128.
    auto mul = [](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t t = a * b + 128;
        return (t + (t >> 8)) >> 8;
    };
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        const std::uint32_t a = mul(coverage[i], color.a);
        // Colours are premultiplied by the final alpha, with alpha in the top byte: full red at
        // alpha 128 stores 128 for both.
        image.pixels[i] = a << 24 | mul(color.r, a) << 16 | mul(color.g, a) << 8 | mul(color.b, a);
    }
    return image;
}

}  // namespace eng
