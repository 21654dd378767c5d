#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/render/damage.hpp"
#include "engine/render/display_list.hpp"
#include "engine/render/node_painter.hpp"
#include "engine/render/raster.hpp"
#include "engine/render/resampled_cache.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/draw_order.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"

namespace eng {
namespace {

constexpr raster::IRect kWholeTarget{0, 0, 1 << 30, 1 << 30};
constexpr raster::IRect kNowhere{};

// Past this share of the frame a redraw of the changed parts saves too little over drawing the
// whole frame; past this many separate parts it costs more.
constexpr std::int64_t kMostChangedPercent = 50;
constexpr std::size_t kMostChangedParts = 64;

raster::IRect clipOf(const PixelRect& r) { return {r.x0, r.y0, r.x1, r.y1}; }

bool overlap(const PixelRect& a, const PixelRect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Opaque black wherever the scene leaves the frame uncovered. One row is filled and copied to
// the others: filling the whole frame pixel by pixel cost a fifth of a frame's drawing.
void clearToBlack(Image& frame, const PixelRect& r) {
    if (r.empty()) return;
    const std::size_t n = std::size_t(r.x1 - r.x0);
    std::uint32_t* first = frame.row(r.y0) + r.x0;
    std::fill(first, first + n, 0xff000000u);
    for (int y = r.y0 + 1; y < r.y1; ++y) std::memcpy(frame.row(y) + r.x0, first, n * sizeof(std::uint32_t));
}

std::uint8_t unitToByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void darken(Image& frame, float blackness) {
    if (!(blackness > 0.0f)) return;
    raster::fillRect(raster::Surface::of(frame), kWholeTarget, {0, 0, float(frame.width), float(frame.height)},
                     Affine::identity(), raster::premultiply(0, 0, 0, unitToByte(blackness)),
                     BlendFunc::premultipliedOver());
}

// Design space to the frame's pixels: exact fit, each axis stretched on its own; design y runs
// up, frame rows down. None for a design canvas without area.
std::optional<Affine> designToFrame(const Director& director, const Image& frame) {
    const Size design = director.winSize();
    if (design.width <= 0 || design.height <= 0) return std::nullopt;
    return Affine{float(frame.width) / design.width, 0, 0, -float(frame.height) / design.height, 0, float(frame.height)};
}

}  // namespace

struct Renderer::Impl {
    ResampledCache frameCache;

    // What updateFrame left in its frame, to know what a later call can keep.
    struct Kept {
        const std::uint32_t* pixels = nullptr;
        int width = 0, height = 0;
        std::uint64_t scene = 0;  // the id of the scene shown, 0 for none
        bool dark = false;        // a fade darkened it
        bool valid = false;
    } kept;
    std::vector<DrawItem> before, now;
    std::vector<bool> reached;  // by the parts drawn, per node of `now`
    Damage damage;
    FrameChanges changes;

    // Whether the changes since the kept frame must be found at all: a frame of other pixels,
    // another scene or a fade change it everywhere.
    bool canKeep(const Image& frame, const Director::View& view) const {
        const std::uint64_t scene = view.scene ? view.scene->id() : 0;
        return kept.valid && kept.pixels == frame.pixels.data() && kept.width == frame.width &&
               kept.height == frame.height && kept.scene == scene && !kept.dark && !(view.blackness > 0.0f);
    }

    void drawWhole(Image& frame, float blackness) {
        clearToBlack(frame, {0, 0, frame.width, frame.height});
        const raster::Surface target = raster::Surface::of(frame);
        for (const DrawItem& item : now) drawNode(target, kWholeTarget, *item.node, item.toTarget, &frameCache);
        darken(frame, blackness);
        changes.rects.assign(1, {0, 0, frame.width, frame.height});
        changes.whole = true;
    }

    // Each changed part anew, one after the other: over black, every node that reaches it, cut
    // to it. Nodes that reach no part still show their pictures to the cache, which keeps the
    // copies of those standing still.
    void drawChanged(Image& frame) {
        const std::vector<PixelRect>& parts = damage.rects();
        const raster::Surface target = raster::Surface::of(frame);
        reached.assign(now.size(), false);
        for (const PixelRect& r : parts) {
            clearToBlack(frame, r);
            for (std::size_t i = 0; i < now.size(); ++i) {
                if (!overlap(now[i].pixels, r)) continue;
                drawNode(target, clipOf(r), *now[i].node, now[i].toTarget, &frameCache);
                reached[i] = true;
            }
        }
        for (std::size_t i = 0; i < now.size(); ++i)
            if (!reached[i]) drawNode(target, kNowhere, *now[i].node, now[i].toTarget, &frameCache);
        changes.rects = parts;
        changes.whole = false;
    }
};

Renderer::Renderer() : m_impl(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::renderFrame(const Director& director, Image& frame) {
    if (frame.empty()) return;
    clearToBlack(frame, {0, 0, frame.width, frame.height});
    const Director::View view = director.view();
    const std::optional<Affine> toFrame = designToFrame(director, frame);
    if (!toFrame) return;
    const raster::Surface target = raster::Surface::of(frame);
    if (view.scene) {
        for (const PlacedNode& p : placedDrawOrder(*view.scene, *toFrame * view.scene->nodeToParentTransform()))
            drawNode(target, kWholeTarget, *p.node, p.toTarget, &m_impl->frameCache);
    }
    m_impl->frameCache.endFrame();
    darken(frame, view.blackness);
}

const FrameChanges& Renderer::updateFrame(const Director& director, Image& frame) {
    Impl& s = *m_impl;
    s.now.clear();
    if (frame.empty()) {
        s.kept = {};
        s.changes = {};
        return s.changes;
    }
    const Director::View view = director.view();
    const std::optional<Affine> toFrame = designToFrame(director, frame);
    const PixelRect whole{0, 0, frame.width, frame.height};
    if (view.scene && toFrame) listDrawing(*view.scene, *toFrame * view.scene->nodeToParentTransform(), whole, s.now);

    bool redrawWhole = !s.canKeep(frame, view);
    if (!redrawWhole) {
        s.damage.reset(whole, {std::int64_t(frame.width) * frame.height * kMostChangedPercent / 100, kMostChangedParts});
        addChanges(s.before, s.now, s.damage);
        redrawWhole = s.damage.whole();
    }
    const float blackness = toFrame ? view.blackness : 0.0f;
    if (redrawWhole) s.drawWhole(frame, blackness);
    else s.drawChanged(frame);
    s.frameCache.endFrame();

    s.kept = {frame.pixels.data(), frame.width, frame.height, view.scene ? view.scene->id() : 0, blackness > 0.0f, true};
    std::swap(s.before, s.now);
    s.now.clear();
    return s.changes;
}

void Renderer::forgetFrame() { m_impl->kept.valid = false; }

Image Renderer::capture(std::initializer_list<const Node*> nodes, int width, int height, Color4B clear) {
    if (width <= 0 || height <= 0) return {};
    Image image(width, height, raster::premultiply(clear.r, clear.g, clear.b, clear.a));
    // One pixel per point and design y straight into row numbers: row 0 holds the bottom.
    const raster::Surface target = raster::Surface::of(image);
    for (const Node* node : nodes) {
        if (!node) continue;
        for (const PlacedNode& p : placedDrawOrder(*node, node->nodeToParentTransform()))
            drawNode(target, kWholeTarget, *p.node, p.toTarget, nullptr);
    }
    return image;
}

bool Renderer::spriteCoversPoint(const Sprite& sprite, Vec2 pointInParent) {
    // Drawn alone as it looks (a hidden sprite shows nothing), into the one pixel under the
    // point, with plain over so that its own blend factors cannot hide its pixels.
    if (!sprite.isVisible()) return false;
    Image pixel(1, 1);
    const Affine toPixel = Affine::translation(-std::floor(pointInParent.x), -std::floor(pointInParent.y));
    drawSprite(raster::Surface::of(pixel), kWholeTarget, sprite, toPixel * sprite.nodeToParentTransform(),
               BlendFunc::premultipliedOver());
    return (pixel.pixels[0] >> 24) != 0;
}

}  // namespace eng
