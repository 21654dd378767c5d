// The PNG decoder on arbitrary bytes: it must never crash, stay within its side limit, give
// valid premultiplied pixels, and what it decodes must come back the same through the encoder.
#include <cstdint>
#include <cstdlib>

#include "engine/codec/png.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::PngLimits limits;
    limits.maxSide = 1024;  // keeps each run quick; the game's own limit is tested elsewhere
    const auto image = eng::decodePng(data, size, limits);
    if (!image) return 0;
    if (image->width < 1 || image->height < 1 || image->width > limits.maxSide || image->height > limits.maxSide ||
        image->pixels.size() != std::size_t(image->width) * std::size_t(image->height))
        std::abort();
    for (const std::uint32_t px : image->pixels) {
        const std::uint32_t a = px >> 24;
        if (((px >> 16) & 0xFF) > a || ((px >> 8) & 0xFF) > a || (px & 0xFF) > a) std::abort();
    }
    const auto bytes = eng::encodePng(*image);
    const auto again = eng::decodePng(bytes.data(), bytes.size(), limits);
    if (!again || again->width != image->width || again->height != image->height || again->pixels != image->pixels)
        std::abort();
    return 0;
}
