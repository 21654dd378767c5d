#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/image.hpp"

namespace eng {

// Limits a decoder applies before allocating anything for a file.
struct PngLimits {
    int maxSide = 4096;                             // pixels, either side
    std::size_t maxFileBytes = std::size_t(64) << 20;
};

// Decodes a PNG of any colour type into a premultiplied ARGB image (rows top to bottom).
// Returns nothing for data that is not a valid PNG within the limits; never throws.
std::optional<Image> decodePng(const std::uint8_t* data, std::size_t size, const PngLimits& limits = {});

// Encodes an image (rows top to bottom, premultiplied) as an 8-bit RGBA PNG with straight alpha.
std::vector<std::uint8_t> encodePng(const Image& image);

// Writes `image` to `path` as PNG; false when the file cannot be written.
bool writePngFile(const std::string& path, const Image& image);

}  // namespace eng
