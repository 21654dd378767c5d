#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/blend.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/image.hpp"

// The raster core under the renderer: textured and solid quads under an affine map, round-capped
// segments, with any blend factors, into premultiplied 0xAARRGGBB pixels. Pixel space has its
// origin at the top-left corner, x right, y down; pixel (i, j) covers [i, i+1) x [j, j+1) and is
// drawn when its centre lies inside the shape. The same convention holds for texels.
namespace eng::raster {

// Pixels to draw into; `stride` counts pixels from one row to the next.
struct Surface {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    // A surface may hold only a window of the target: pixels[0] is the target's pixel
    // (originX, originY), and drawing keeps to the window.
    int originX = 0, originY = 0;

    static Surface of(Image& image) { return {image.pixels.data(), image.width, image.height, image.width}; }
    // The window of a target's pixels [x, x + image.width) x [y, y + image.height) held by `image`.
    static Surface windowOf(Image& image, int x, int y) {
        return {image.pixels.data(), image.width, image.height, image.width, x, y};
    }
    bool empty() const { return width <= 0 || height <= 0 || pixels == nullptr; }
    // The stored pixel (x, y) of the target, inside the window.
    std::uint32_t* at(int x, int y) const { return pixels + std::ptrdiff_t(y - originY) * stride + (x - originX); }
};

// Read-only texels, possibly a window into a larger picture (the shown part of a bar).
struct TexView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    static TexView of(const Image& image) { return {image.pixels.data(), image.width, image.height, image.width}; }
    bool empty() const { return width <= 0 || height <= 0 || pixels == nullptr; }
};

// A pixel rectangle [x0, x1) x [y0, y1).
struct IRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

enum class Sampling { Nearest, Bilinear };

// How a source is laid down: each premultiplied source channel is first multiplied by the
// matching channel of `modulate` (0xffffffff leaves it as it is; opacity o with tint (r, g, b)
// is (o, r*o, g*o, b*o)), then combined with the target by `blend`.
struct Paint {
    BlendFunc blend;
    std::uint32_t modulate = 0xffffffffu;
};

// Every drawing keeps to the pixels of its `clip` and of the surface, and a clip changes no
// pixel inside it: a drawing cut into pieces by clips comes out as the whole drawing (redrawing
// only the changed parts of a frame relies on it).

// Draws `texture` with `toTarget` mapping texel space into the target's pixel space.
void drawTexture(Surface target, IRect clip, const TexView& texture, const Affine& toTarget, Sampling sampling,
                 const Paint& paint);

// Fills `rect` (in a space that `toTarget` maps into pixels) with the premultiplied `color`.
void fillRect(Surface target, IRect clip, const Rect& rect, const Affine& toTarget, std::uint32_t color,
              BlendFunc blend);

// Draws a segment with round ends, `radius` wide on each side, anti-aliased over about one pixel;
// `from`, `to` and `radius` are in the space `toTarget` maps into pixels.
void drawSegment(Surface target, IRect clip, Vec2 from, Vec2 to, float radius, const Affine& toTarget,
                 std::uint32_t color, BlendFunc blend);

// The instruction sets the kernels come in. The best one the CPU offers is used unless a test or
// benchmark picks another.
enum class Isa { Scalar, Sse2, Avx2, Neon };
bool isaSupported(Isa isa);
// Switches every later drawing to `isa`; false (and no change) when the CPU lacks it.
bool useIsa(Isa isa);
Isa activeIsa();
const char* isaName(Isa isa);

// Premultiplies a straight colour.
std::uint32_t premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace eng::raster
