/*
 * Converts between PNG data and the engine's 32-bit pixels through libspng, using straight RGBA
 * bytes as the middle step. Decoding checks the limits and the header before it allocates the
 * pixel buffer, then multiplies colour by alpha; encoding divides it out again. Failures come back
 * as an empty result, and smart pointers release the codec context on every early return.
 */
#include "engine/codec/png.hpp"

#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace eng {
namespace {

struct CtxDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

// Computes c * a / 255 rounded, without a division: for c = 200 and a = 128, t is 25728, adding t
// >> 8 gives 25828, and the final shift yields 100.
std::uint32_t premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    auto mul = [a](std::uint32_t c) {
        const std::uint32_t t = c * a + 128;
        return (t + (t >> 8)) >> 8;
    };
    return std::uint32_t(a) << 24 | mul(r) << 16 | mul(g) << 8 | mul(b);
}

// Rounded inverse of premultiply, though not exact: 100 at alpha 128 gives 199, where 200 went in.
// Alpha 0 has lost its colour and gives 0; a colour above its alpha would pass 255 and is capped.
std::uint8_t unpremultiply(std::uint32_t c, std::uint32_t a) {
    if (a == 0) return 0;
    const std::uint32_t v = (c * 255 + a / 2) / a;
    return std::uint8_t(v > 255 ? 255 : v);
}

}  // namespace

std::optional<Image> decodePng(const std::uint8_t* data, std::size_t size, const PngLimits& limits) {
    // A side limit of zero or less must stop here, since the cast to unsigned below would turn a
    // negative one into a huge limit.
    if (data == nullptr || size == 0 || size > limits.maxFileBytes || limits.maxSide <= 0) return std::nullopt;
    Ctx ctx(spng_ctx_new(0));
    if (!ctx) return std::nullopt;
    const auto side = std::uint32_t(limits.maxSide);
    // The limits make spng refuse oversized headers and ancillary chunks before it allocates.
    if (spng_set_image_limits(ctx.get(), side, side) != 0) return std::nullopt;
    if (spng_set_chunk_limits(ctx.get(), size, size) != 0) return std::nullopt;
    if (spng_set_png_buffer(ctx.get(), data, size) != 0) return std::nullopt;

    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0) return std::nullopt;
    if (ihdr.width == 0 || ihdr.height == 0 || ihdr.width > side || ihdr.height > side) return std::nullopt;

    std::size_t bytes = 0;
    if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes) != 0) return std::nullopt;
    // The loop below steps four bytes per pixel, so the buffer has to be exactly width * height *
    // 4.
    if (bytes != std::size_t(ihdr.width) * ihdr.height * 4) return std::nullopt;

    std::vector<std::uint8_t> rgba(bytes);
    // SPNG_DECODE_TRNS applies the transparency chunk; without it, pictures that keep their
    // transparency there would come out opaque.
    if (spng_decode_image(ctx.get(), rgba.data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) return std::nullopt;

    Image image(int(ihdr.width), int(ihdr.height));
    const std::uint8_t* p = rgba.data();
    for (std::uint32_t& px : image.pixels) {
        px = premultiply(p[0], p[1], p[2], p[3]);
        p += 4;
    }
    return image;
}

std::vector<std::uint8_t> encodePng(const Image& image) {
    // The pixel count must match the sides, because the encoder is told the sides but given a
    // buffer sized from the pixels.
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * std::size_t(image.height)) return {};
    std::vector<std::uint8_t> rgba(image.pixels.size() * 4);
    std::uint8_t* p = rgba.data();
    for (const std::uint32_t px : image.pixels) {
        const std::uint32_t a = px >> 24;
        p[0] = unpremultiply(px >> 16 & 0xff, a);
        p[1] = unpremultiply(px >> 8 & 0xff, a);
        p[2] = unpremultiply(px & 0xff, a);
        p[3] = std::uint8_t(a);
        p += 4;
    }

    Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return {};
    // Has to be set before encoding, or there is no memory buffer to fetch afterwards.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = std::uint32_t(image.width);
    ihdr.height = std::uint32_t(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (spng_set_ihdr(ctx.get(), &ihdr) != 0) return {};
    // SPNG_FMT_PNG means the bytes already have the layout declared in the header; FINALIZE writes
    // the closing chunk.
    if (spng_encode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0) return {};

    std::size_t len = 0;
    int error = 0;
    // The caller owns this buffer and frees it with free; it is wrapped before the error check so
    // that no path leaks it.
    std::unique_ptr<void, decltype(&std::free)> buf(spng_get_png_buffer(ctx.get(), &len, &error), &std::free);
    if (!buf || error != 0) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(buf.get());
    return std::vector<std::uint8_t>(bytes, bytes + len);
}

bool writePngFile(const std::string& path, const Image& image) {
    // Encoding comes before opening, so a picture that cannot be encoded leaves an existing file
    // untouched.
    const std::vector<std::uint8_t> png = encodePng(image);
    if (png.empty()) return false;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) return false;
    if (std::fwrite(png.data(), 1, png.size(), f.get()) != png.size()) return false;
    // Buffered data may fail to reach the disk only at closing, so the result counts. release()
    // keeps the deleter from closing a second time.
    return std::fclose(f.release()) == 0;
}

}  // namespace eng
