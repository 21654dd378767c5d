#include "engine/render/node_painter.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/render/pixel_ops.hpp"
#include "engine/render/resampled_cache.hpp"
#include "engine/scene/draw_node.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/progress_bar.hpp"
#include "engine/scene/sprite.hpp"

namespace eng {
namespace {

template <class... Visit>
struct Overloaded : Visit... {
    using Visit::operator()...;
};
template <class... Visit>
Overloaded(Visit...) -> Overloaded<Visit...>;

// The kinds of node that draw, in the one order drawing and measuring both test them: `visit`
// must take each, so a kind added here is drawn and measured alike or does not compile. Any
// other node draws nothing, and gets what `visit` returns default-made.
template <class Visit>
auto byKind(const Node& node, Visit&& visit) {
    using Result = std::invoke_result_t<Visit&, const Sprite&>;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) return visit(*sprite);
    if (const auto* label = dynamic_cast<const Label*>(&node)) return visit(*label);
    if (const auto* bar = dynamic_cast<const ProgressBar*>(&node)) return visit(*bar);
    if (const auto* draw = dynamic_cast<const DrawNode*>(&node)) return visit(*draw);
    if (const auto* particles = dynamic_cast<const ParticleSystem*>(&node)) return visit(*particles);
    return Result();
}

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

// The texels a texture keeps (a cropped picture stores only the part of its canvas that is not
// clear), and the map from their space to its canvas's (rows from the top).
raster::TexView keptTexels(const Texture& texture, Affine& keptToCanvas) {
    keptToCanvas = Affine::translation(float(texture.cropX), float(texture.cropY));
    return raster::TexView::of(texture.image);
}

// The part of a texture's canvas it keeps (rows from the top): outside it the canvas is clear.
Rect keptPart(const Texture& texture) {
    return {float(texture.cropX), float(texture.cropY), float(texture.image.width), float(texture.image.height)};
}

// A flip mirrors a sprite's picture of w x h within its own box.
Affine flipOf(const Sprite& sprite, float w, float h) {
    return {sprite.isFlippedX() ? -1.0f : 1.0f, 0, 0, sprite.isFlippedY() ? -1.0f : 1.0f, sprite.isFlippedX() ? w : 0.0f,
            sprite.isFlippedY() ? h : 0.0f};
}

bool drawsPicture(const TexturePtr& texture) { return texture && !(texture->image.empty() && !texture->isCropped()); }

bool drawsText(const TexturePtr& texture) { return texture && !texture->image.empty(); }

void drawLabel(raster::Surface target, raster::IRect clip, const Label& label, const Affine& toTarget) {
    const TexturePtr& texture = label.texture();
    if (!drawsText(texture)) return;
    Affine keptToCanvas;
    const raster::TexView kept = keptTexels(*texture, keptToCanvas);
    raster::drawTexture(target, clip, kept, toTarget * texelsUpright(float(texture->height())) * keptToCanvas,
                        samplingOf(*texture), {BlendFunc::premultipliedOver(), modulation(label.opacity(), {})});
}

void drawBar(raster::Surface target, raster::IRect clip, const ProgressBar& bar, const Affine& toTarget) {
    const TexturePtr& texture = bar.texture();
    if (!drawsText(texture)) return;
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
    raster::drawTexture(target, clip, part, toTarget * place, samplingOf(*texture),
                        {BlendFunc::premultipliedOver(), modulation(bar.opacity(), {})});
}

void drawSegments(raster::Surface target, raster::IRect clip, const DrawNode& node, const Affine& toTarget) {
    for (const DrawNode::Segment& s : node.segments()) {
        const std::uint8_t a = std::uint8_t(raster::px::mul255(unitToByte(s.color.a), node.opacity()));
        const std::uint32_t color = raster::premultiply(unitToByte(s.color.r), unitToByte(s.color.g), unitToByte(s.color.b), a);
        raster::drawSegment(target, clip, s.from, s.to, s.radius, toTarget, color, BlendFunc::premultipliedOver());
    }
}

// The texture of a particle system that draws, or null.
const Texture* particleTexture(const ParticleSystem& system) {
    const TexturePtr& texture = system.texture();
    return system.emitter() && drawsText(texture) ? texture.get() : nullptr;
}

// A particle's map from the canvas of a w x h texture into the node's space: a square of the
// particle's size around its position, turned clockwise by its rotation.
Affine particleQuad(const ParticleEmitter::Particle& p, float w, float h) {
    const double radians = -double(p.rotation) * 3.14159265358979323846 / 180.0;
    const float cs = float(std::cos(radians)), sn = float(std::sin(radians));
    const float k = p.size / std::max(w, h);
    return Affine::translation(p.position.x, p.position.y) * Affine{cs, sn, -sn, cs, 0, 0} * Affine::scaling(k, -k) *
           Affine::translation(-w / 2, -h / 2);
}

bool reaches(const Rect& box, const raster::IRect& part) {
    return box.minX() < float(part.x1) && float(part.x0) < box.maxX() && box.minY() < float(part.y1) &&
           float(part.y0) < box.maxY();
}

// Each particle within each of `parts` it reaches.
void drawParticles(raster::Surface target, std::span<const raster::IRect> parts, const ParticleSystem& system,
                   const Affine& toTarget) {
    const Texture* texture = particleTexture(system);
    if (!texture) return;
    const float w = float(texture->width()), h = float(texture->height());
    const BlendFunc blend = system.emitter()->config().blend;
    Affine keptToCanvas;
    const raster::TexView tex = keptTexels(*texture, keptToCanvas);
    const Rect kept = keptPart(*texture);
    for (const ParticleEmitter::Particle& p : system.emitter()->particles()) {
        if (!(p.size > 0.0f)) continue;
        const std::uint8_t a = std::uint8_t(raster::px::mul255(unitToByte(p.color.a), system.opacity()));
        const std::uint32_t tint = raster::premultiply(unitToByte(p.color.r), unitToByte(p.color.g), unitToByte(p.color.b), a);
        const Affine quad = toTarget * particleQuad(p, w, h);
        const Affine map = quad * keptToCanvas;
        // One part (a whole frame) needs no routing: drawTexture keeps to its clip.
        if (parts.size() == 1) {
            raster::drawTexture(target, parts.front(), tex, map, samplingOf(*texture), {blend, tint});
            continue;
        }
        // A box that is not a number is no guide: that particle goes to drawTexture in every part.
        const Rect box = quad.applyToRect(kept);
        const bool boxed = std::isfinite(box.minX()) && std::isfinite(box.minY()) && std::isfinite(box.maxX()) &&
                           std::isfinite(box.maxY());
        for (const raster::IRect& part : parts)
            if (!boxed || reaches(box, part)) raster::drawTexture(target, part, tex, map, samplingOf(*texture), {blend, tint});
    }
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

// The box in the target of a segment with round ends, `radius` wide on each side, and of its
// soft edge, which reaches a pixel past them.
Rect segmentBox(Vec2 from, Vec2 to, float radius, const Affine& toTarget) {
    const Rect local{std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius, std::fabs(to.x - from.x) + 2 * radius,
                     std::fabs(to.y - from.y) + 2 * radius};
    const Rect box = toTarget.applyToRect(local);
    return {box.minX() - 1, box.minY() - 1, box.size.width + 2, box.size.height + 2};
}

// A segment's length in pieces of about this many pixels gives the boxes around its pieces: a
// long slanting line (the fishing line) changes a thin band of the frame, not its whole box.
constexpr float kSegmentPiecePixels = 24.0f;
constexpr int kMostSegmentPieces = 32;

// The boxes of the segments' pieces, and one around them all.
std::optional<Rect> segmentsReach(const DrawNode& node, const Affine& toTarget, std::vector<Rect>& parts) {
    std::optional<Rect> reach;
    for (const DrawNode::Segment& s : node.segments()) {
        if (!(s.radius > 0.0f)) continue;
        const Rect box = segmentBox(s.from, s.to, s.radius, toTarget);
        reach = reach ? unite(*reach, box) : box;
        const Vec2 a = toTarget.apply(s.from), b = toTarget.apply(s.to);
        const float across = 2 * s.radius * std::sqrt(std::fabs(toTarget.determinant())) + 2;
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // Pieces pay only for a line much longer than it is wide.
        const int pieces = std::isfinite(length) && length > 2 * across
                               ? std::clamp(int(length / std::max(kSegmentPiecePixels, across)), 1, kMostSegmentPieces)
                               : 1;
        // Every point of the segment lies in a piece, so each pixel it reaches lies in that
        // piece's box.
        for (int i = 0; i < pieces; ++i) {
            const float t0 = float(i) / float(pieces), t1 = float(i + 1) / float(pieces);
            const Vec2 p0{s.from.x + (s.to.x - s.from.x) * t0, s.from.y + (s.to.y - s.from.y) * t0};
            const Vec2 p1 = i + 1 == pieces ? s.to : Vec2{s.from.x + (s.to.x - s.from.x) * t1, s.from.y + (s.to.y - s.from.y) * t1};
            parts.push_back(pieces == 1 ? box : segmentBox(p0, p1, s.radius, toTarget));
        }
    }
    return reach;
}

// The box of every particle that draws, and one around them all.
std::optional<Rect> particlesReach(const ParticleSystem& system, const Affine& toTarget, std::vector<Rect>& parts) {
    const Texture* texture = particleTexture(system);
    if (!texture) return std::nullopt;
    const float w = float(texture->width()), h = float(texture->height());
    std::optional<Rect> reach;
    for (const ParticleEmitter::Particle& p : system.emitter()->particles()) {
        if (!(p.size > 0.0f)) continue;
        const Rect box = (toTarget * particleQuad(p, w, h)).applyToRect(keptPart(*texture));
        parts.push_back(box);
        reach = reach ? unite(*reach, box) : box;
    }
    return reach;
}

std::optional<Footprint> spriteFootprint(const Sprite& sprite, const Affine& toTarget) {
    const TexturePtr& texture = sprite.texture();
    if (!drawsPicture(texture)) return std::nullopt;
    // Where clear texels change the target, the whole canvas draws.
    const float w = float(texture->width()), h = float(texture->height());
    const Rect drawn = clearSourceKeepsTarget(sprite.blendFunc()) ? keptPart(*texture) : Rect{0, 0, w, h};
    Footprint f{(toTarget * flipOf(sprite, w, h) * texelsUpright(h)).applyToRect(drawn), {}, {}};
    f.look.texture = texture;
    f.look.nearest = texture->nearest;
    f.look.opacity = sprite.opacity();
    f.look.color = sprite.color();
    f.look.flipX = sprite.isFlippedX();
    f.look.flipY = sprite.isFlippedY();
    f.look.blend = sprite.blendFunc();
    return f;
}

std::optional<Footprint> labelFootprint(const Label& label, const Affine& toTarget) {
    const TexturePtr& texture = label.texture();
    if (!drawsText(texture)) return std::nullopt;
    Footprint f{(toTarget * texelsUpright(float(texture->height()))).applyToRect(keptPart(*texture)), {}, {}};
    f.look.texture = texture;
    f.look.nearest = texture->nearest;
    f.look.opacity = label.opacity();
    return f;
}

std::optional<Footprint> barFootprint(const ProgressBar& bar, const Affine& toTarget) {
    const TexturePtr& texture = bar.texture();
    if (!drawsText(texture)) return std::nullopt;
    // Any part of the picture it keeps may show.
    Footprint f{(toTarget * texelsUpright(float(texture->height()))).applyToRect(keptPart(*texture)), {}, {}};
    f.look.texture = texture;
    f.look.nearest = texture->nearest;
    f.look.opacity = bar.opacity();
    f.look.shown = bar.visibleRect();
    return f;
}

std::optional<Footprint> segmentsFootprint(const DrawNode& node, const Affine& toTarget) {
    std::vector<Rect> parts;
    const std::optional<Rect> reach = segmentsReach(node, toTarget, parts);
    if (!reach) return std::nullopt;
    Footprint f{*reach, {}, std::move(parts)};
    f.look.opacity = node.opacity();
    f.look.segments = node.segments();
    return f;
}

std::optional<Footprint> particlesFootprint(const ParticleSystem& system, const Affine& toTarget) {
    std::vector<Rect> parts;
    const std::optional<Rect> reach = particlesReach(system, toTarget, parts);
    if (!reach) return std::nullopt;
    Footprint f{*reach, {}, std::move(parts)};
    f.look.moving = true;
    return f;
}

}  // namespace

void drawSprite(raster::Surface target, raster::IRect clip, const Sprite& sprite, const Affine& toTarget,
                BlendFunc blend, ResampledCache* cache) {
    const TexturePtr& texture = sprite.texture();
    if (!drawsPicture(texture)) return;
    const float w = float(texture->width()), h = float(texture->height());
    const Affine canvasToTarget = toTarget * flipOf(sprite, w, h) * texelsUpright(h);
    const raster::Paint paint{blend, modulation(sprite.opacity(), sprite.color())};
    // Where clear texels change the target, the part a crop dropped is drawn as what it was: the
    // bands of canvas above, below, left and right of the kept texels.
    if (texture->isCropped() && !clearSourceKeepsTarget(blend)) {
        const float x0 = float(texture->cropX), y0 = float(texture->cropY);
        const float x1 = x0 + float(texture->image.width), y1 = y0 + float(texture->image.height);
        const Rect dropped[] = {{0, 0, w, y0}, {0, y1, w, h - y1}, {0, y0, x0, y1 - y0}, {x1, y0, w - x1, y1 - y0}};
        for (const Rect& band : dropped) raster::fillRect(target, clip, band, canvasToTarget, 0u, blend);
    }
    Affine keptToCanvas;
    const raster::TexView kept = keptTexels(*texture, keptToCanvas);
    const Affine keptToTarget = canvasToTarget * keptToCanvas;
    if (cache && blend == BlendFunc::premultipliedOver() &&
        cache->drawOver(target, clip, texture, kept, keptToTarget, samplingOf(*texture), paint.modulate))
        return;
    raster::drawTexture(target, clip, kept, keptToTarget, samplingOf(*texture), paint);
}

void drawNode(raster::Surface target, raster::IRect clip, const Node& node, const Affine& toTarget,
              ResampledCache* cache) {
    byKind(node, Overloaded{
                     [&](const Sprite& sprite) { drawSprite(target, clip, sprite, toTarget, sprite.blendFunc(), cache); },
                     [&](const Label& label) { drawLabel(target, clip, label, toTarget); },
                     [&](const ProgressBar& bar) { drawBar(target, clip, bar, toTarget); },
                     [&](const DrawNode& draw) { drawSegments(target, clip, draw, toTarget); },
                     [&](const ParticleSystem& particles) {
                         drawParticles(target, std::span(&clip, 1), particles, toTarget);
                     },
                 });
}

void drawNodeInParts(raster::Surface target, std::span<const raster::IRect> parts, const Node& node,
                     const Affine& toTarget, ResampledCache* cache) {
    if (const auto* particles = dynamic_cast<const ParticleSystem*>(&node))
        return drawParticles(target, parts, *particles, toTarget);
    for (const raster::IRect& part : parts) drawNode(target, part, node, toTarget, cache);
}

bool NodeLook::unchangedFrom(const NodeLook& before) const {
    return !moving && !before.moving && fields() == before.fields();
}

std::optional<Footprint> footprintOf(const Node& node, const Affine& toTarget) {
    return byKind(node, Overloaded{
                            [&](const Sprite& sprite) { return spriteFootprint(sprite, toTarget); },
                            [&](const Label& label) { return labelFootprint(label, toTarget); },
                            [&](const ProgressBar& bar) { return barFootprint(bar, toTarget); },
                            [&](const DrawNode& draw) { return segmentsFootprint(draw, toTarget); },
                            [&](const ParticleSystem& particles) { return particlesFootprint(particles, toTarget); },
                        });
}

}  // namespace eng
