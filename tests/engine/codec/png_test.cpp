/*
 * Encodes small images to PNG bytes and checks what decodePng makes of them. The bytes come either
 * from the engine's encodePng or straight from libspng, which supplies layouts such as palette,
 * 1-bit and 16-bit. Pixels are compared as 32-bit words with alpha in the top byte, then red,
 * green and blue, already multiplied by alpha. Refused input shows as an empty optional. The
 * damage test starts from a valid file and uses a fixed seed, so a failing case comes back on the
 * next run.
 */
#include "engine/codec/png.hpp"

#include <gtest/gtest.h>
#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <random>

namespace eng {
namespace {

// Encodes raw samples in whatever PNG layout a case needs, to feed the decoder.
std::vector<std::uint8_t> encodeRaw(std::uint32_t w, std::uint32_t h, std::uint8_t colorType, std::uint8_t depth,
                                    const std::vector<std::uint8_t>& samples, const spng_plte* plte = nullptr,
                                    const spng_trns* trns = nullptr) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    // With this option spng collects its output in memory, so no file or stream has to be set up.
    // It must be set before encoding, and spng_get_png_buffer later hands the memory over.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = w;
    ihdr.height = h;
    ihdr.bit_depth = depth;
    ihdr.color_type = colorType;
    spng_set_ihdr(ctx, &ihdr);
    if (plte) spng_set_plte(ctx, const_cast<spng_plte*>(plte));
    if (trns) spng_set_trns(ctx, const_cast<spng_trns*>(trns));
    // SPNG_FMT_PNG takes samples already in the layout the header names, so their size must fit
    // width, height, depth and colour type. Finalizing adds the end chunk, which completes the
    // file.
    int rc = spng_encode_image(ctx, samples.data(), samples.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    // EXPECT rather than ASSERT, because a failed ASSERT returns without a value and this function
    // has to return one.
    EXPECT_EQ(rc, 0) << spng_strerror(rc);
    std::size_t len = 0;
    int error = 0;
    auto* buf = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &len, &error));
    std::vector<std::uint8_t> out(buf, buf + len);
    // The caller owns the buffer and it came from the C allocator, so it is copied first and then
    // released with free, not delete.
    std::free(buf);
    spng_ctx_free(ctx);
    return out;
}

std::optional<Image> decode(const std::vector<std::uint8_t>& png, const PngLimits& limits = {}) {
    return decodePng(png.data(), png.size(), limits);
}

TEST(Png, RoundTripKeepsPremultipliedPixels) {
    Image image(3, 2);
    // No colour channel exceeds its alpha here, as premultiplied colour requires. PNG stores
    // straight colour, so values are divided on the way out and multiplied on the way in. For
    // 0x80402000 red is 64 * 255 / 128 = 127.5; stored as 127 or 128, it still rounds back to 64.
    image.pixels = {0xff102030u, 0x80402000u, 0x00000000u,   // opaque, half, clear
                    0x01010000u, 0xfe7f00feu, 0x40404040u};  // faint, nearly opaque, grey at a quarter
    const std::vector<std::uint8_t> png = encodePng(image);
    ASSERT_FALSE(png.empty());
    const std::optional<Image> back = decode(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST(Png, DecodesEveryColourTypeToPremultipliedArgb) {
    // Index 0 is red and index 1 blue. The transparency table gives blue alpha 0x80, which
    // premultiplies to 0x80000080.
    const spng_plte plte{2, {{255, 0, 0, 0}, {0, 0, 255, 0}}};
    spng_trns trns{};
    trns.n_type3_entries = 2;
    trns.type3_alpha[0] = 255;
    trns.type3_alpha[1] = 0x80;

    struct Case {
        const char* name;
        std::vector<std::uint8_t> png;
        std::vector<std::uint32_t> expected;  // 2 x 1, left then right
    };
    // One-bit samples are packed from the high bit: 0x40 is 01000000, so the left pixel is 0
    // (black) and the right is 1 (white). Grey 0xff at alpha 0x80 becomes 0x80 in all four bytes.
    // The 16-bit samples are 0 or 0xffff, which read the same in either byte order.
    const Case cases[] = {
        {"grey 8", encodeRaw(2, 1, SPNG_COLOR_TYPE_GRAYSCALE, 8, {0x00, 0xff}), {0xff000000u, 0xffffffffu}},
        {"grey 1", encodeRaw(2, 1, SPNG_COLOR_TYPE_GRAYSCALE, 1, {0x40}), {0xff000000u, 0xffffffffu}},
        {"grey alpha", encodeRaw(2, 1, SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, {0xff, 0x80, 0x00, 0xff}),
         {0x80808080u, 0xff000000u}},
        {"rgb 8", encodeRaw(2, 1, SPNG_COLOR_TYPE_TRUECOLOR, 8, {1, 2, 3, 250, 251, 252}),
         {0xff010203u, 0xfffafbfcu}},
        {"rgb 16", encodeRaw(2, 1, SPNG_COLOR_TYPE_TRUECOLOR, 16, {0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff}),
         {0xffff0000u, 0xff0000ffu}},
        {"palette with transparency", encodeRaw(2, 1, SPNG_COLOR_TYPE_INDEXED, 8, {0, 1}, &plte, &trns),
         {0xffff0000u, 0x80000080u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Image> image = decode(c.png);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, 2);
        ASSERT_EQ(image->height, 1);
        EXPECT_EQ(image->pixels, c.expected);
    }
}

TEST(Png, RowsRunTopToBottom) {
    const std::optional<Image> image = decode(encodeRaw(1, 2, SPNG_COLOR_TYPE_GRAYSCALE, 8, {0xff, 0x00}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->at(0, 0), 0xffffffffu);
    EXPECT_EQ(image->at(0, 1), 0xff000000u);
}

TEST(Png, RejectsImagesBeyondTheLimits) {
    // A single row of 4097 samples is a tiny image, yet its width alone puts it beyond the default
    // limits.
    const std::vector<std::uint8_t> wide = encodeRaw(4097, 1, SPNG_COLOR_TYPE_GRAYSCALE, 8, std::vector<std::uint8_t>(4097));
    EXPECT_FALSE(decode(wide));
    const std::vector<std::uint8_t> small = encodeRaw(40, 30, SPNG_COLOR_TYPE_GRAYSCALE, 8, std::vector<std::uint8_t>(1200));
    EXPECT_TRUE(decode(small));
    // The first limit is a side length, and width 40 exceeds 39. The second counts file bytes, so
    // one byte less than the real size refuses the file that has just passed under the defaults.
    EXPECT_FALSE(decode(small, PngLimits{39, std::size_t(1) << 20}));
    EXPECT_FALSE(decode(small, PngLimits{4096, small.size() - 1}));
}

TEST(Png, SurvivesGarbageAndTruncation) {
    EXPECT_FALSE(decodePng(nullptr, 0));
    Image image(16, 16, 0xff336699u);
    const std::vector<std::uint8_t> png = encodePng(image);
    // A cut inside the pixel data fails; one that only loses the end marker may still decode,
    // but then to the very picture.
    for (std::size_t n = 0; n < png.size(); ++n) {
        const std::optional<Image> out = decodePng(png.data(), n);
        if (out) {
            EXPECT_EQ(out->pixels, image.pixels) << "prefix of " << n << " bytes";
        }
    }
    // The loop accepts failure or the right picture for a prefix; this line pins one cut that has
    // to fail.
    EXPECT_FALSE(decodePng(png.data(), png.size() / 2));
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i) {
        std::vector<std::uint8_t> broken = png;
        const int flips = 1 + int(rng() % 4);
        // One to four bytes are overwritten. Two draws may hit the same byte, or write the value
        // it already had, so a copy can stay intact and decode normally.
        for (int f = 0; f < flips; ++f) broken[rng() % broken.size()] = std::uint8_t(rng());
        const std::optional<Image> out = decode(broken);  // must not crash; any answer is fine
        if (out) {
            // Damage may change the picture or its size, so the check is limited to consistency:
            // the pixel count has to match the stated width and height.
            EXPECT_EQ(out->pixels.size(), std::size_t(out->width) * std::size_t(out->height));
        }
    }
    std::vector<std::uint8_t> noise(4096);
    for (auto& b : noise) b = std::uint8_t(rng());
    EXPECT_FALSE(decode(noise));
}

TEST(Png, WritesFilesAndReportsFailure) {
    const std::string path = ::testing::TempDir() + "png_test_out.png";
    ASSERT_TRUE(writePngFile(path, Image(2, 2, 0xff00ff00u)));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::uint8_t> bytes(1 << 16);
    // The buffer starts larger than the file can be and shrinks to the bytes read, so the decoder
    // gets the file's exact length and no trailing zeros.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    const std::optional<Image> back = decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at(1, 1), 0xff00ff00u);
    std::remove(path.c_str());

    EXPECT_FALSE(writePngFile("/nonexistent-dir/x.png", Image(1, 1)));
    EXPECT_FALSE(writePngFile(path, Image()));
}

}  // namespace
}  // namespace eng
