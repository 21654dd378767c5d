#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/live_count.hpp"

namespace eng {

// A picture in premultiplied 32-bit ARGB: each pixel is one uint32_t 0xAARRGGBB whose colour
// channels are already multiplied by alpha (the byte order SDL presents without conversion).
// Rows run top to bottom, except where a function says it returns an image bottom row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, row-major

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), fill) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t* row(int y) { return pixels.data() + std::size_t(y) * std::size_t(width); }
    const std::uint32_t* row(int y) const { return pixels.data() + std::size_t(y) * std::size_t(width); }
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Whole pixels [x0, x1) x [y0, y1) of an image, rows counted from the top.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    std::int64_t area() const { return empty() ? 0 : std::int64_t(x1 - x0) * std::int64_t(y1 - y0); }
    bool operator==(const PixelRect&) const = default;
};

// The smallest rectangle holding every pixel of `image` that is not fully clear (alpha above 0).
PixelRect visibleBounds(const Image& image);

// A decoded picture shared by every sprite drawn from it. `nearest` switches sampling from
// bilinear to nearest-pixel for everything that draws this texture.
struct Texture {
    Image image;
    std::string name;  // the asset name it was loaded from; empty for captures and labels
    bool nearest = false;
    // A picture may keep only the part of its canvas that is not clear (see cropToVisible):
    // `image` then lies at (cropX, cropY) on a canvas of canvasWidth x canvasHeight, rows
    // counted from the top. Our art lays every overlay on its figure's whole canvas, so most
    // of a file is clear. A zero canvas size means `image` is the whole canvas.
    int cropX = 0, cropY = 0;
    int canvasWidth = 0, canvasHeight = 0;
    [[no_unique_address]] LiveCount<Texture> live;

    // The canvas: the picture's size as sprites show it.
    int width() const { return canvasWidth > 0 ? canvasWidth : image.width; }
    int height() const { return canvasHeight > 0 ? canvasHeight : image.height; }
    bool isCropped() const { return canvasWidth > 0; }
    // The texel at (x, y) of the canvas, rows from the top: clear outside the kept part.
    std::uint32_t texelAt(int x, int y) const;
    // Textures in existence (cached, on sprites, captures), for leak checks.
    static long liveCount() { return LiveCount<Texture>::now(); }
};

using TexturePtr = std::shared_ptr<Texture>;

// Keeps only the part of the texture's picture that is not clear, with one clear texel around
// it where the canvas has room (what bilinear reads at its edge reach), when that saves at
// least a quarter of its memory. The texture draws exactly as before.
void cropToVisible(Texture& texture);

}  // namespace eng
