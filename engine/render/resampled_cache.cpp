#include "engine/render/resampled_cache.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A copy as large as half the frame, or copies of more than this in all, are not worth their
// memory: such pictures are drawn as they come.
constexpr std::size_t kMostCopyBytes = std::size_t(24) << 20;
constexpr raster::IRect kAll{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};

bool sameMap(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// A texel-for-pixel map to whole pixels: drawn as fast as a copy already.
bool layDownAsIs(const Affine& m) {
    return std::fabs(m.a) == 1.0f && m.b == 0.0f && m.c == 0.0f && std::fabs(m.d) == 1.0f && m.tx == std::floor(m.tx) &&
           m.ty == std::floor(m.ty);
}

}  // namespace

bool ResampledCache::overlaps(const Entry& entry, raster::IRect clip) {
    return clip.x0 < entry.x1 && entry.x0 < clip.x1 && clip.y0 < entry.y1 && entry.y0 < clip.y1;
}

bool ResampledCache::drawOver(raster::Surface target, raster::IRect clip, const TexturePtr& texture,
                              const raster::TexView& texels, const Affine& toTarget, raster::Sampling sampling,
                              std::uint32_t modulate) {
    if (!texture || texels.empty() || layDownAsIs(toTarget)) return false;
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.texture == texture && e.sampling == sampling && sameMap(e.map, toTarget);
    });
    if (it == m_entries.end()) {
        // The first sight: drawn as it comes, remembered in case it stands still.
        Entry seen;
        seen.texture = texture;
        seen.map = toTarget;
        seen.sampling = sampling;
        seen.firstFrame = m_frame;
        m_entries.push_back(std::move(seen));
        return false;
    }
    Entry& entry = *it;
    entry.drawn = true;
    // A frame may draw a picture in several parts: it has stood still only once a later frame
    // shows it again.
    if (entry.tooBig || entry.firstFrame == m_frame) return false;
    if (!entry.copied) {
        const Rect box = toTarget.applyToRect({0, 0, float(texels.width), float(texels.height)});
        entry.x0 = std::max(int(std::floor(box.minX())), target.originX);
        entry.y0 = std::max(int(std::floor(box.minY())), target.originY);
        entry.x1 = std::min(int(std::ceil(box.maxX())), target.originX + target.width);
        entry.y1 = std::min(int(std::ceil(box.maxY())), target.originY + target.height);
        // Made when first needed: a picture the frames leave alone costs nothing.
        if (!overlaps(entry, clip)) return true;
        entry.copied = true;
        const int x1 = entry.x1, y1 = entry.y1;
        if (x1 > entry.x0 && y1 > entry.y0) {
            const std::size_t bytes = std::size_t(x1 - entry.x0) * std::size_t(y1 - entry.y0) * sizeof(std::uint32_t);
            const std::size_t frameBytes = std::size_t(target.width) * std::size_t(target.height) * sizeof(std::uint32_t);
            if (bytes * 2 > frameBytes || copyBytes() + bytes > kMostCopyBytes) {
                entry.tooBig = true;
                return false;
            }
            // Drawn with the very map the target would see, into a window of it: the copy holds
            // exactly the pixels a direct drawing over clear would make.
            entry.copy = Image(x1 - entry.x0, y1 - entry.y0);
            raster::drawTexture(raster::Surface::windowOf(entry.copy, entry.x0, entry.y0), kAll, texels, toTarget,
                                sampling, {BlendFunc::premultipliedOver(), 0xffffffffu});
        }
    }
    if (!entry.copy.empty() && overlaps(entry, clip))
        raster::drawTexture(target, clip, raster::TexView::of(entry.copy),
                            Affine::translation(float(entry.x0), float(entry.y0)), raster::Sampling::Nearest,
                            {BlendFunc::premultipliedOver(), modulate});
    return true;
}

void ResampledCache::endFrame() {
    ++m_frame;
    std::erase_if(m_entries, [](const Entry& e) { return !e.drawn; });
    for (Entry& e : m_entries) e.drawn = false;
}

std::size_t ResampledCache::copyBytes() const {
    std::size_t bytes = 0;
    for (const Entry& e : m_entries) bytes += e.copy.pixels.size() * sizeof(std::uint32_t);
    return bytes;
}

}  // namespace eng
