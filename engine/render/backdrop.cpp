#include "engine/render/backdrop.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/render/node_painter.hpp"
#include "engine/render/raster.hpp"

namespace eng {
namespace {

constexpr raster::IRect kWholeTarget{0, 0, 1 << 30, 1 << 30};

std::int64_t areaOf(const PixelRect& r) { return r.empty() ? 0 : std::int64_t(r.x1 - r.x0) * (r.y1 - r.y0); }

// How many pixels the first `count` drawings may lay down.
std::int64_t coverOf(const std::vector<DrawItem>& items, std::size_t count) {
    std::int64_t cover = 0;
    for (std::size_t i = 0; i < count; ++i) cover += areaOf(items[i].pixels);
    return cover;
}

}  // namespace

std::size_t Backdrop::update(const std::vector<DrawItem>& before, const std::vector<DrawItem>& now, int width,
                             int height, ResampledCache& cache) {
    // Only frames that change count: a scene standing still has nothing to draw over a backdrop.
    const std::size_t alike = alikeStart(before, now);
    if (alike < now.size() || now.size() != before.size()) m_steady[m_frames++ % kSteadyFrames] = alike;
    const std::size_t steady = m_frames < kSteadyFrames ? 0 : *std::min_element(m_steady.begin(), m_steady.end());
    const bool holds = !m_items.empty() && m_picture.width == width && m_picture.height == height && holdsStart(now);
    const std::int64_t frameArea = std::int64_t(width) * height;
    const std::int64_t cover = coverOf(now, steady);
    // A backdrop is drawn anew deeper only for a good share of drawing more.
    if (holds && (steady <= m_items.size() || cover - coverOf(now, m_items.size()) < kDeeperCover * frameArea))
        return m_items.size();
    if (steady > 0 && cover >= kLeastCover * frameArea) {
        redraw(now, steady, width, height, cache);
        return steady;
    }
    m_items.clear();
    m_picture = {};
    return 0;
}

bool Backdrop::holdsStart(const std::vector<DrawItem>& now) const {
    if (m_items.size() > now.size()) return false;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (!drawsAlike(now[i], m_items[i])) return false;
    return true;
}

void Backdrop::redraw(const std::vector<DrawItem>& now, std::size_t count, int width, int height,
                      ResampledCache& cache) {
    if (m_picture.width != width || m_picture.height != height) m_picture = Image(width, height);
    std::fill(m_picture.pixels.begin(), m_picture.pixels.end(), 0xff000000u);
    const raster::Surface target = raster::Surface::of(m_picture);
    for (std::size_t i = 0; i < count; ++i) drawNode(target, kWholeTarget, *now[i].node, now[i].toTarget, &cache);
    m_items.assign(now.begin(), now.begin() + std::ptrdiff_t(count));
}

}  // namespace eng
