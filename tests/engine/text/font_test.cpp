#include "engine/text/font.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

// The font the game ships, which the build puts in the asset folder.
std::vector<std::uint8_t> readShippedFont() {
    std::ifstream in(std::filesystem::path(WENDO_ASSET_DIR) / "cartoonist_kooky.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint8_t> bytes = readShippedFont();
        ASSERT_FALSE(bytes.empty()) << "no font in " << WENDO_ASSET_DIR;
        font = Font::load(std::move(bytes));
        ASSERT_NE(font, nullptr);
    }
    std::unique_ptr<Font> font;
};

// Columns that hold any ink within rows [y0, y1).
std::pair<int, int> inkColumns(const Image& image, int y0, int y1) {
    // These start values describe an empty range: without ink the result stays {width, -1}, with
    // first above last, which the caller checks before it uses the columns.
    int first = image.width, last = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) >> 24) { first = std::min(first, x); last = std::max(last, x); }
    return {first, last};
}

TEST(Font, RejectsDataThatIsNoFont) {
    EXPECT_EQ(Font::load({}), nullptr);
    EXPECT_EQ(Font::load(std::vector<std::uint8_t>(1000, 0x42)), nullptr);
    std::vector<std::uint8_t> bytes = readShippedFont();
    ASSERT_FALSE(bytes.empty()) << "no font in " << WENDO_ASSET_DIR;
    EXPECT_EQ(Font::load(bytes, bytes.size() - 1), nullptr);
}

TEST_F(FontTest, RendersAntiAliasedPremultipliedText) {
    const Image image = font->render("Hello", 32.0f, {255, 0, 0, 255});
    ASSERT_FALSE(image.empty());
    EXPECT_GT(image.width, 40);
    EXPECT_GE(float(image.height), font->lineHeight(32.0f) - 1.0f);
    EXPECT_LE(float(image.height), font->lineHeight(32.0f) * 1.5f);
    int solid = 0, partial = 0;
    for (const std::uint32_t px : image.pixels) {
        const std::uint32_t a = px >> 24;
        // A red pixel with alpha 128 is 0x80800000: its red byte equals its alpha, and the green
        // and blue bytes stay 0.
        EXPECT_EQ(px >> 16 & 0xff, a);  // pure red, premultiplied
        EXPECT_EQ(px & 0xffff, 0u);
        solid += a == 255;
        partial += a > 0 && a < 255;
    }
    EXPECT_GT(solid, 20);
    EXPECT_GT(partial, 20);

    const Image faint = font->render("Hello", 32.0f, {255, 255, 255, 128});
    ASSERT_EQ(faint.width, image.width);
    std::uint32_t maxAlpha = 0;
    for (const std::uint32_t px : faint.pixels) maxAlpha = std::max(maxAlpha, px >> 24);
    // Fully covered pixels take the colour's own alpha, so the strongest pixel has exactly 128 and
    // not 255.
    EXPECT_EQ(maxAlpha, 128u);
}

TEST_F(FontTest, SizeScalesTheImage) {
    const Image small = font->render("Boat", 16.0f, {});
    const Image large = font->render("Boat", 48.0f, {});
    // From 16 to 48 is a factor of three; the tolerance leaves room for whole-pixel sizes, where
    // one pixel weighs more in the small image.
    EXPECT_NEAR(double(large.width) / small.width, 3.0, 0.5);
    EXPECT_NEAR(double(large.height) / small.height, 3.0, 0.5);
    EXPECT_NEAR(font->lineHeight(48.0f), 3.0f * font->lineHeight(16.0f), 1.0f);
}

TEST_F(FontTest, BreaksLinesAndAlignsThemWithinTheWidest) {
    const float size = 30.0f;
    // Lines advance by whole pixels, the line height rounded up, so each added line makes the
    // image taller by exactly this step.
    const int step = int(std::ceil(font->lineHeight(size)));
    const Image one = font->render("WWWWWW", size, {});
    struct Case {
        TextHAlign align;
        double expectedCentre;  // of the short line's ink, as a fraction of the width
    };
    const Case cases[] = {{TextHAlign::Left, 0.05}, {TextHAlign::Center, 0.5}, {TextHAlign::Right, 0.95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        const Image two = font->render("WWWWWW\nl", size, {}, c.align);
        EXPECT_EQ(two.width, one.width);
        EXPECT_EQ(two.height, one.height + step);
        // Rows from one.height down lie below anything the first line can draw, so only ink of the
        // short line is measured.
        const auto [first, last] = inkColumns(two, one.height, two.height);
        ASSERT_LE(first, last) << "the second line has no ink";
        // In an image 200 wide, ink in columns 98 to 101 has its centre at 99.5, a fraction of
        // 0.4975, which passes for 0.5.
        EXPECT_NEAR((first + last) / 2.0 / two.width, c.expectedCentre, 0.06);
    }
}

TEST_F(FontTest, EmptyAndOddTextsAreSafe) {
    EXPECT_TRUE(font->render("", 20.0f, {}).empty());
    EXPECT_TRUE(font->render("abc", 0.0f, {}).empty());
    EXPECT_TRUE(font->render("abc", -3.0f, {}).empty());
    EXPECT_FALSE(font->render("\xFF\xC3", 20.0f, {}).empty());  // broken UTF-8 still shows
    const Image blankLines = font->render("a\n\nb", 20.0f, {});
    // Two line breaks make three lines, so the height grows by two steps; the empty middle line
    // counts in full.
    EXPECT_EQ(blankLines.height, font->render("a", 20.0f, {}).height + 2 * int(std::ceil(font->lineHeight(20.0f))));
}

}  // namespace
}  // namespace eng
