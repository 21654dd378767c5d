#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/render/backdrop.hpp"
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
// whole frame; past this many separate parts it costs more. Each row of a part counts as a
// quarter of a frame's row more: laid down in short runs, the pictures under scattered parts (a
// burst of stars) cost several times what they cost a pixel in long rows.
constexpr std::int64_t kMostChangedPercent = 50;
constexpr std::size_t kMostChangedParts = 64;
constexpr int kPartRowsPerFrameRow = 4;
// A frame whose changes cost at most this share of a whole redraw has room for drawing a backdrop.
constexpr std::int64_t kCalmShare = 8;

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

// The pixels of `r` as `from` holds them.
void copyPart(Image& frame, const Image& from, const PixelRect& r) {
    if (r.empty()) return;
    const std::size_t n = std::size_t(r.x1 - r.x0);
    for (int y = r.y0; y < r.y1; ++y) std::memcpy(frame.row(y) + r.x0, from.row(y) + r.x0, n * sizeof(std::uint32_t));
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

// The host's overlay, whole, over what the frame shows.
void drawOverlay(Image& frame, const Node* overlay, const Affine& toFrame, ResampledCache& cache) {
    if (!overlay) return;
    const raster::Surface target = raster::Surface::of(frame);
    for (const PlacedNode& p : placedDrawOrder(*overlay, toFrame * overlay->nodeToParentTransform()))
        drawNode(target, kWholeTarget, *p.node, p.toTarget, &cache);
}

}  // namespace

struct Renderer::Impl {
    ResampledCache frameCache;

    // The kept frame: what updateFrame left behind, to know what a later call can reuse: the
    // scene's picture, in the caller's frame, or, while a fade darkens the frame, in `undarkened`.
    struct Kept {
        const std::uint32_t* pixels = nullptr;  // the caller's frame, when it holds the picture
        int width = 0, height = 0;
        std::uint64_t scene = 0;  // the id of the scene shown, 0 for none
        bool inUndarkened = false;
        bool valid = false;
    } kept;
    // The scene as it looks under a fade. A fade changes every pixel of the frame, but seldom
    // much of the scene: the scene is kept up to date here by its changes and darkened into
    // the frame, which costs a copy and a pass over the frame instead of a whole redraw.
    Image undarkened;
    std::vector<DrawItem> before, now, overlay;
    std::vector<raster::IRect> reached;  // the changed parts the node being drawn reaches
    Backdrop backdrop;
    std::size_t held = 0;  // how many of the first drawings of `now` the backdrop (cached layer) holds
    Damage damage;
    FrameChanges changes;

    // The image holding the scene as updateFrame last drew it, if it can be kept: not a frame
    // of other pixels or size, nor of another scene.
    const Image* keptPicture(const Image& frame, const Director::View& view) const {
        const std::uint64_t scene = view.scene ? view.scene->id() : 0;
        if (!kept.valid || kept.scene != scene || kept.width != frame.width || kept.height != frame.height)
            return nullptr;
        if (kept.inUndarkened) return &undarkened;
        return kept.pixels == frame.pixels.data() ? &frame : nullptr;
    }

    // Pixels of `r` as they are before the drawings the backdrop does not hold.
    void startPart(Image& picture, const PixelRect& r) const {
        if (held > 0) copyPart(picture, backdrop.picture(), r);
        else clearToBlack(picture, r);
    }

    // Drawings the backdrop holds still show their pictures to the cache, which keeps the
    // copies of those standing still. Drawn from black, the frame hands a backdrop under way
    // the next band of its rows once its drawings are laid down.
    void drawWhole(Image& picture) {
        startPart(picture, {0, 0, picture.width, picture.height});
        const raster::Surface target = raster::Surface::of(picture);
        const std::size_t lower = backdrop.underWay();
        for (std::size_t i = 0; i < now.size(); ++i) {
            drawNode(target, i < held ? kNowhere : kWholeTarget, *now[i].node, now[i].toTarget, &frameCache);
            if (i + 1 == lower) backdrop.takeBand(picture);
        }
        changes.rects.assign(1, {0, 0, picture.width, picture.height});
        changes.whole = true;
    }

    // The changed parts anew: cleared to black (or copied from the backdrop), then each node
    // that reaches any of them, in draw order, cut to those it reaches (the parts lie apart, so
    // every pixel sees the nodes in the order a whole redraw draws them). Nodes that reach no
    // part, or that the backdrop holds, still show their pictures to the cache.
    void drawChanged(Image& picture) {
        const std::vector<PixelRect>& parts = damage.rects();
        const raster::Surface target = raster::Surface::of(picture);
        for (const PixelRect& r : parts) startPart(picture, r);
        for (std::size_t i = 0; i < now.size(); ++i) {
            const DrawItem& item = now[i];
            reached.clear();
            if (i >= held)
                for (const PixelRect& r : parts)
                    if (overlap(item.pixels, r)) reached.push_back(clipOf(r));
            if (reached.empty()) drawNode(target, kNowhere, *item.node, item.toTarget, &frameCache);
            else drawNodeInParts(target, reached, *item.node, item.toTarget, &frameCache);
        }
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
    darken(frame, view.blackness);
    drawOverlay(frame, view.overlay, *toFrame, m_impl->frameCache);
    m_impl->frameCache.endFrame();
}

const FrameChanges& Renderer::updateFrame(const Director& director, Image& frame) {
    Impl& s = *m_impl;
    s.now.clear();
    if (frame.empty()) {
        s.kept = {};
        s.undarkened = {};
        s.changes = {};
        return s.changes;
    }
    const Director::View view = director.view();
    const std::optional<Affine> toFrame = designToFrame(director, frame);
    const PixelRect whole{0, 0, frame.width, frame.height};
    if (view.scene && toFrame) listDrawing(*view.scene, *toFrame * view.scene->nodeToParentTransform(), whole, s.now);

    // The scene is drawn into the frame, or under a fade (and in the frame after it, which the
    // fade left dark) into its undarkened picture.
    const float blackness = toFrame ? view.blackness : 0.0f;
    const bool dark = blackness > 0.0f;
    const bool viaUndarkened = dark || s.kept.inUndarkened;
    // Drawn into the frame, the overlay's drawings change it like the scene's; over a darkened
    // frame it is laid down whole after the darkening, and is then no part of the picture kept.
    if (view.overlay && toFrame && !viaUndarkened) {
        listDrawing(*view.overlay, *toFrame * view.overlay->nodeToParentTransform(), whole, s.overlay);
        s.now.insert(s.now.end(), std::make_move_iterator(s.overlay.begin()), std::make_move_iterator(s.overlay.end()));
    }
    if (viaUndarkened && (s.undarkened.width != frame.width || s.undarkened.height != frame.height))
        s.undarkened = Image(frame.width, frame.height);
    Image& picture = viaUndarkened ? s.undarkened : frame;

    const Image* kept = s.keptPicture(frame, view);
    bool redrawWhole = kept == nullptr;
    const std::int64_t rowPixels = frame.width / kPartRowsPerFrameRow;
    const std::int64_t wholeCost = (frame.width + rowPixels) * frame.height;
    if (!redrawWhole) {
        s.damage.reset(whole, {wholeCost * kMostChangedPercent / 100, kMostChangedParts, rowPixels});
        addChanges(s.before, s.now, s.damage);
        redrawWhole = s.damage.whole();
    }
    // A backdrop is drawn only in a frame that changes little, so that the frame costs no more
    // than a whole redraw.
    const bool calm = !redrawWhole && s.damage.cost() * kCalmShare <= wholeCost;
    s.held = s.backdrop.update(s.before, s.now, frame.width, frame.height, calm, s.frameCache);
    if (redrawWhole) {
        s.drawWhole(picture);
    } else {
        if (kept != &picture) std::copy(kept->pixels.begin(), kept->pixels.end(), picture.pixels.begin());
        s.drawChanged(picture);
    }
    if (viaUndarkened) {
        std::copy(s.undarkened.pixels.begin(), s.undarkened.pixels.end(), frame.pixels.begin());
        darken(frame, blackness);
        if (toFrame) drawOverlay(frame, view.overlay, *toFrame, s.frameCache);
        s.changes.rects.assign(1, whole);
        s.changes.whole = true;
    }
    s.frameCache.endFrame();
    s.kept = {frame.pixels.data(), frame.width, frame.height, view.scene ? view.scene->id() : 0, dark, true};
    // Past the fade the frame holds the picture again; its undarkened copy is let go.
    if (!dark) s.undarkened = {};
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
