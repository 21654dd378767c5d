#include "engine/render/backdrop.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/render/node_painter.hpp"
#include "engine/render/raster.hpp"

namespace eng {
namespace {

// How many pixels the first `count` drawings may lay down.
std::int64_t coverOf(const std::vector<DrawItem>& items, std::size_t count) {
    std::int64_t cover = 0;
    for (std::size_t i = 0; i < count; ++i) cover += items[i].pixels.area();
    return cover;
}

}  // namespace

std::size_t Backdrop::update(const std::vector<DrawItem>& before, const std::vector<DrawItem>& now, int width,
                             int height, bool mayDraw, ResampledCache& cache) {
    // Only frames that change count: a scene standing still has nothing to draw over a backdrop.
    const std::size_t alike = alikeStart(before, now);
    if (alike < now.size() || now.size() != before.size()) {
        m_steady[m_frames++ % kSteadyFrames] = alike;
        m_quiet = alike > m_brokenAt ? m_quiet + 1 : 0;
        if (m_quiet >= kQuietFrames) m_brokenAt = SIZE_MAX;
    }
    const bool sized = m_picture.width == width && m_picture.height == height;
    // The frame before started with what the picture holds (else it was dropped then), so this
    // one does as long as its first drawings are alike with those before.
    if (m_depth > 0 && !(sized && alike >= m_depth)) {
        // A new scene (nothing the same) leaves no mark.
        m_brokenAt = alike > 0 ? std::min(alike, m_depth) : SIZE_MAX;
        m_quiet = 0;
        m_depth = 0;
    }
    if (m_depth > 0 && m_drawnRows < height) {
        if (mayDraw && drawBand(now, cache)) return m_depth;
        return 0;
    }

    const std::size_t steady =
        m_frames < kSteadyFrames ? 0 : std::min(m_brokenAt, *std::min_element(m_steady.begin(), m_steady.end()));
    const std::int64_t frameArea = std::int64_t(width) * height;
    if (m_depth > 0 && steady <= m_depth) return m_depth;
    const std::int64_t cover = coverOf(now, steady);
    // A backdrop is drawn anew deeper only for a good share of drawing more.
    if (m_depth > 0 && cover - coverOf(now, m_depth) < kDeeperCover * frameArea) return m_depth;
    if (steady == 0 || cover * 10 < kLeastCoverTenths * frameArea) return m_depth;
    // The picture's memory stays from one backdrop to the next: a fresh one costs its pages again.
    if (!sized) m_picture = Image(width, height);
    m_depth = steady;
    m_drawnRows = 0;
    // The drawings must stay the same for as many frames again before a deeper one is begun.
    m_frames = 0;
    if (mayDraw) drawBand(now, cache);
    return 0;
}

PixelRect Backdrop::nextBand() const {
    const int rows = (m_picture.height + kBands - 1) / kBands;
    return {0, m_drawnRows, m_picture.width, std::min(m_picture.height, m_drawnRows + rows)};
}

void Backdrop::takeBand(const Image& frame) {
    if (underWay() == 0 || frame.width != m_picture.width || frame.height != m_picture.height) return;
    const PixelRect band = nextBand();
    std::copy(frame.row(band.y0), frame.row(band.y0) + std::ptrdiff_t(band.y1 - band.y0) * frame.width,
              m_picture.row(band.y0));
    m_drawnRows = band.y1;
}

bool Backdrop::drawBand(const std::vector<DrawItem>& now, ResampledCache& cache) {
    const PixelRect band = nextBand();
    std::fill(m_picture.row(band.y0), m_picture.row(band.y0) + std::ptrdiff_t(band.y1 - band.y0) * m_picture.width,
              0xff000000u);
    const raster::Surface target = raster::Surface::of(m_picture);
    for (std::size_t i = 0; i < m_depth; ++i)
        drawNode(target, {band.x0, band.y0, band.x1, band.y1}, *now[i].node, now[i].toTarget, &cache);
    m_drawnRows = band.y1;
    return m_drawnRows >= m_picture.height;
}

}  // namespace eng
