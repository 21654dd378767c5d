#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/render/pixel_ops.hpp"
#include "engine/render/raster.hpp"
#include "engine/render/resampled_cache.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/draw_node.hpp"
#include "engine/scene/draw_order.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/progress_bar.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"

namespace eng {
namespace {

constexpr raster::IRect kWholeTarget{0, 0, 1 << 30, 1 << 30};

std::uint8_t unitToByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The multiplier that gives a premultiplied texel the node's opacity and tint.
std::uint32_t modulation(std::uint8_t opacity, Color3B tint) {
    return raster::premultiply(tint.r, tint.g, tint.b, opacity);
}

raster::Sampling samplingOf(const Texture& texture) {
    return texture.nearest ? raster::Sampling::Nearest : raster::Sampling::Bilinear;
}

// Texel space (x right, y down from the top row) to a node's own space (origin at the lower-left
// corner of its content, y up) for a picture of h texels' height: row 0 lands at the top.
Affine texelsUpright(float h) { return {1, 0, 0, -1, 0, h}; }

// Whether a clear source pixel leaves the target as it is under `blend`: then the clear part a
// cropped picture dropped needs no drawing.
bool clearSourceKeepsTarget(BlendFunc blend) {
    return blend.dst == BlendFactor::One || blend.dst == BlendFactor::OneMinusSrcAlpha;
}

// The texels a texture keeps, and the map from their space to its canvas's (rows from the top).
raster::TexView keptTexels(const Texture& texture, Affine& keptToCanvas) {
    keptToCanvas = Affine::translation(float(texture.cropX), float(texture.cropY));
    return raster::TexView::of(texture.image);
}

void drawSprite(raster::Surface target, const Sprite& sprite, const Affine& toTarget, BlendFunc blend,
                ResampledCache* cache = nullptr) {
    const TexturePtr& texture = sprite.texture();
    if (!texture || (texture->image.empty() && !texture->isCropped())) return;
    const float w = float(texture->width()), h = float(texture->height());
    // A flip mirrors the picture within its own box.
    const Affine flip{sprite.isFlippedX() ? -1.0f : 1.0f, 0, 0, sprite.isFlippedY() ? -1.0f : 1.0f,
                      sprite.isFlippedX() ? w : 0.0f, sprite.isFlippedY() ? h : 0.0f};
    const Affine canvasToTarget = toTarget * flip * texelsUpright(h);
    const raster::Paint paint{blend, modulation(sprite.opacity(), sprite.color())};
    // Where clear texels change the target, the part a crop dropped is drawn as what it was: the
    // bands of canvas above, below, left and right of the kept texels.
    if (texture->isCropped() && !clearSourceKeepsTarget(blend)) {
        const float x0 = float(texture->cropX), y0 = float(texture->cropY);
        const float x1 = x0 + float(texture->image.width), y1 = y0 + float(texture->image.height);
        const Rect dropped[] = {{0, 0, w, y0}, {0, y1, w, h - y1}, {0, y0, x0, y1 - y0}, {x1, y0, w - x1, y1 - y0}};
        for (const Rect& band : dropped) raster::fillRect(target, kWholeTarget, band, canvasToTarget, 0u, blend);
    }
    Affine keptToCanvas;
    const raster::TexView kept = keptTexels(*texture, keptToCanvas);
    const Affine keptToTarget = canvasToTarget * keptToCanvas;
    if (cache && blend == BlendFunc::premultipliedOver() && paint.modulate == 0xffffffffu &&
        cache->drawOver(target, texture, kept, keptToTarget, samplingOf(*texture)))
        return;
    raster::drawTexture(target, kWholeTarget, kept, keptToTarget, samplingOf(*texture), paint);
}

void drawLabel(raster::Surface target, const Label& label, const Affine& toTarget) {
    const TexturePtr& texture = label.texture();
    if (!texture || texture->image.empty()) return;
    Affine keptToCanvas;
    const raster::TexView kept = keptTexels(*texture, keptToCanvas);
    raster::drawTexture(target, kWholeTarget, kept, toTarget * texelsUpright(float(texture->height())) * keptToCanvas,
                        samplingOf(*texture), {BlendFunc::premultipliedOver(), modulation(label.opacity(), {})});
}

void drawBar(raster::Surface target, const ProgressBar& bar, const Affine& toTarget) {
    const TexturePtr& texture = bar.texture();
    if (!texture || texture->image.empty()) return;
    const Image& image = texture->image;
    const int height = texture->height();
    // The shown part, in whole texels of the canvas (rows counted from the top), within what
    // the picture keeps.
    const Rect shown = bar.visibleRect();
    const int x0 = std::clamp(int(std::lround(shown.minX())), texture->cropX, texture->cropX + image.width);
    const int x1 = std::clamp(int(std::lround(shown.maxX())), x0, texture->cropX + image.width);
    const int top = std::clamp(int(std::lround(float(height) - shown.maxY())), texture->cropY, texture->cropY + image.height);
    const int bottom = std::clamp(int(std::lround(float(height) - shown.minY())), top, texture->cropY + image.height);
    if (x1 <= x0 || bottom <= top) return;
    const raster::TexView part{image.row(top - texture->cropY) + (x0 - texture->cropX), x1 - x0, bottom - top, image.width};
    const Affine place = Affine::translation(float(x0), float(height - top)) * Affine::scaling(1, -1);
    raster::drawTexture(target, kWholeTarget, part, toTarget * place, samplingOf(*texture),
                        {BlendFunc::premultipliedOver(), modulation(bar.opacity(), {})});
}

void drawSegments(raster::Surface target, const DrawNode& node, const Affine& toTarget) {
    for (const DrawNode::Segment& s : node.segments()) {
        const std::uint8_t a = std::uint8_t(raster::px::mul255(unitToByte(s.color.a), node.opacity()));
        const std::uint32_t color = raster::premultiply(unitToByte(s.color.r), unitToByte(s.color.g), unitToByte(s.color.b), a);
        raster::drawSegment(target, kWholeTarget, s.from, s.to, s.radius, toTarget, color, BlendFunc::premultipliedOver());
    }
}

void drawParticles(raster::Surface target, const ParticleSystem& system, const Affine& toTarget) {
    const ParticleEmitter* emitter = system.emitter();
    const TexturePtr& texture = system.texture();
    if (!emitter || !texture || texture->image.empty()) return;
    const float w = float(texture->width()), h = float(texture->height());
    const BlendFunc blend = emitter->config().blend;
    Affine keptToCanvas;
    const raster::TexView tex = keptTexels(*texture, keptToCanvas);
    for (const ParticleEmitter::Particle& p : emitter->particles()) {
        if (!(p.size > 0.0f)) continue;
        // A square of the particle's size around its position, turned clockwise by its rotation.
        const double radians = -double(p.rotation) * 3.14159265358979323846 / 180.0;
        const float cs = float(std::cos(radians)), sn = float(std::sin(radians));
        const float k = p.size / std::max(w, h);
        const Affine quad = Affine::translation(p.position.x, p.position.y) * Affine{cs, sn, -sn, cs, 0, 0} *
                            Affine::scaling(k, -k) * Affine::translation(-w / 2, -h / 2);
        const std::uint8_t a = std::uint8_t(raster::px::mul255(unitToByte(p.color.a), system.opacity()));
        const std::uint32_t tint = raster::premultiply(unitToByte(p.color.r), unitToByte(p.color.g), unitToByte(p.color.b), a);
        raster::drawTexture(target, kWholeTarget, tex, toTarget * quad * keptToCanvas, samplingOf(*texture), {blend, tint});
    }
}

void drawNode(raster::Surface target, const Node& node, const Affine& toTarget, ResampledCache* cache) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node))
        return drawSprite(target, *sprite, toTarget, sprite->blendFunc(), cache);
    if (const auto* label = dynamic_cast<const Label*>(&node)) return drawLabel(target, *label, toTarget);
    if (const auto* bar = dynamic_cast<const ProgressBar*>(&node)) return drawBar(target, *bar, toTarget);
    if (const auto* draw = dynamic_cast<const DrawNode*>(&node)) return drawSegments(target, *draw, toTarget);
    if (const auto* particles = dynamic_cast<const ParticleSystem*>(&node)) return drawParticles(target, *particles, toTarget);
}

// Draws the tree under `root` in draw order; `rootToTarget` maps the root's own space. Frames
// pass their cache of resampled pictures; captures, drawn once, draw everything as it comes.
void drawTree(raster::Surface target, const Node& root, const Affine& rootToTarget, ResampledCache* cache = nullptr) {
    std::unordered_map<const Node*, Affine> toTarget;
    toTarget.emplace(&root, rootToTarget);
    // Ancestors come before their descendants in no particular order after the global z sort,
    // so each node's map is found by walking up to the nearest node already known.
    auto mapOf = [&](const Node* node) {
        std::vector<const Node*> chain;
        auto it = toTarget.find(node);
        for (; it == toTarget.end(); it = toTarget.find(node)) {
            chain.push_back(node);
            node = node->parent();
        }
        Affine m = it->second;
        for (auto n = chain.rbegin(); n != chain.rend(); ++n) {
            m = m * (*n)->nodeToParentTransform();
            toTarget.emplace(*n, m);
        }
        return m;
    };
    for (const Node* node : drawOrder(root)) drawNode(target, *node, mapOf(node), cache);
}

}  // namespace

struct Renderer::Impl {
    ResampledCache frameCache;
};

Renderer::Renderer() : m_impl(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::renderFrame(const Director& director, Image& frame) {
    if (frame.empty()) return;
    // Opaque black wherever the scene leaves the frame uncovered. One row is filled and copied
    // to the others: filling the whole frame pixel by pixel cost a fifth of a frame's drawing.
    std::fill(frame.row(0), frame.row(0) + frame.width, 0xff000000u);
    for (int y = 1; y < frame.height; ++y) std::memcpy(frame.row(y), frame.row(0), std::size_t(frame.width) * sizeof(std::uint32_t));
    const Director::View view = director.view();
    const Size design = director.winSize();
    if (design.width <= 0 || design.height <= 0) return;
    // Exact fit: each axis stretched on its own; design y runs up, frame rows down.
    const Affine designToFrame{float(frame.width) / design.width, 0, 0, -float(frame.height) / design.height, 0,
                               float(frame.height)};
    const raster::Surface target = raster::Surface::of(frame);
    if (view.scene) drawTree(target, *view.scene, designToFrame * view.scene->nodeToParentTransform(), &m_impl->frameCache);
    m_impl->frameCache.endFrame();
    if (view.blackness > 0.0f) {
        raster::fillRect(target, kWholeTarget, {0, 0, float(frame.width), float(frame.height)}, Affine::identity(),
                         raster::premultiply(0, 0, 0, unitToByte(view.blackness)), BlendFunc::premultipliedOver());
    }
}

Image Renderer::capture(std::initializer_list<const Node*> nodes, int width, int height, Color4B clear) {
    if (width <= 0 || height <= 0) return {};
    Image image(width, height, raster::premultiply(clear.r, clear.g, clear.b, clear.a));
    // One pixel per point and design y straight into row numbers: row 0 holds the bottom.
    const raster::Surface target = raster::Surface::of(image);
    for (const Node* node : nodes)
        if (node) drawTree(target, *node, node->nodeToParentTransform());
    return image;
}

bool Renderer::spriteCoversPoint(const Sprite& sprite, Vec2 pointInParent) {
    // Drawn alone as it looks (a hidden sprite shows nothing), into the one pixel under the
    // point, with plain over so that its own blend factors cannot hide its pixels.
    if (!sprite.isVisible()) return false;
    Image pixel(1, 1);
    const Affine toPixel = Affine::translation(-std::floor(pointInParent.x), -std::floor(pointInParent.y));
    drawSprite(raster::Surface::of(pixel), sprite, toPixel * sprite.nodeToParentTransform(), BlendFunc::premultipliedOver());
    return (pixel.pixels[0] >> 24) != 0;
}

}  // namespace eng
