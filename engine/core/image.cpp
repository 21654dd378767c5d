/*
 * Finds the part of a picture that is not clear and trims a texture to it. The trimmed texture
 * remembers its canvas size and offset, which texelAt uses to answer in the old coordinates.
 */
#include "engine/core/image.hpp"

#include <algorithm>

namespace eng {

PixelRect visibleBounds(const Image& image) {
    // Starts inside out, so a picture with no visible pixel stays empty.
    PixelRect r{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = image.row(y);
        int first = 0;
        while (first < image.width && (row[first] >> 24) == 0) ++first;
        if (first == image.width) continue;
        // The backward scan needs no bound: it stops at `first` at the latest.
        int last = image.width - 1;
        while ((row[last] >> 24) == 0) --last;
        r.x0 = std::min(r.x0, first);
        r.x1 = std::max(r.x1, last + 1);
        r.y0 = std::min(r.y0, y);
        r.y1 = y + 1;
    }
    if (r.empty()) return {};
    return r;
}

std::uint32_t Texture::texelAt(int x, int y) const {
    const int col = x - cropX, row = y - cropY;
    if (col < 0 || row < 0 || col >= image.width || row >= image.height) return 0;
    return image.at(col, row);
}

void cropToVisible(Texture& texture) {
    if (texture.isCropped() || texture.image.empty()) return;
    const Image& whole = texture.image;
    const PixelRect v = visibleBounds(whole);
    const int x0 = v.empty() ? 0 : std::max(v.x0 - 1, 0), y0 = v.empty() ? 0 : std::max(v.y0 - 1, 0);
    const int x1 = v.empty() ? 0 : std::min(v.x1 + 1, whole.width), y1 = v.empty() ? 0 : std::min(v.y1 + 1, whole.height);
    const std::size_t kept = std::size_t(x1 - x0) * std::size_t(y1 - y0);
    // Integer form of the three-quarters test: of 10000 pixels, 7500 kept still crops, 7501 does
    // not.
    if (kept * 4 > whole.pixels.size() * 3) return;
    Image part(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y) std::copy(whole.row(y) + x0, whole.row(y) + x1, part.row(y - y0));
    // `whole` refers to texture.image, so its size must be read before the move below.
    texture.canvasWidth = whole.width;
    texture.canvasHeight = whole.height;
    texture.cropX = x0;
    texture.cropY = y0;
    texture.image = std::move(part);
}

}  // namespace eng
