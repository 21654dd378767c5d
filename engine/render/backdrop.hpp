#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/image.hpp"
#include "engine/render/display_list.hpp"

namespace eng {

class ResampledCache;

// A cached layer: the first drawings of a frame's draw list, those that have stayed the same for a
// while, drawn over black and kept. A frame whose changes all lie above them (a burst of stars or a
// sticker's rays over a scene standing still) starts its changed parts, or its whole redraw, from a
// copy of this picture, and draws only what lies above: each pixel still sees the same drawings in
// the same order as in a whole redraw from black. A new backdrop is drawn a band of rows a frame,
// in frames that change little, or copied a band a frame out of frames drawn whole, so that no
// frame costs more than a whole redraw for it.
class Backdrop {
public:
    // Brings the picture up to date for a frame of width x height drawn from `now`, `before`
    // being the list of the frame before; returns how many of the first drawings of `now` it
    // holds (0 when a frame should start from black). A band of a new backdrop is drawn only
    // when `mayDraw` (the frame has room for it), with `cache`; one may be begun in any frame.
    std::size_t update(const std::vector<DrawItem>& before, const std::vector<DrawItem>& now, int width, int height,
                       bool mayDraw, ResampledCache& cache);
    const Image& picture() const { return m_picture; }
    // How many first drawings a backdrop under way holds (0 when none is): a frame drawn whole
    // from black has them drawn on their own on the way, and can hand their rows over.
    std::size_t underWay() const { return m_drawnRows < m_picture.height ? m_depth : 0; }
    // Takes the next band of rows of a backdrop under way from `frame`, which holds exactly its
    // drawings drawn over black: a copy of a few rows instead of drawing them.
    void takeBand(const Image& frame);

    // The drawings must have stayed the same this many frames in a row, and together cover the
    // frame this many tenths over: a copy costs about as much as laying one opaque picture down,
    // and the pictures under the changes are seldom all opaque.
    static constexpr std::size_t kSteadyFrames = 8;
    static constexpr std::int64_t kLeastCoverTenths = 12;
    static constexpr std::int64_t kDeeperCover = 1;
    // A backdrop that a change among its drawings broke is not drawn deeper than that change
    // again until the drawings there have stayed the same this many changing frames: a blink
    // every second or two would otherwise have it drawn and dropped over and over.
    static constexpr std::size_t kQuietFrames = 8 * kSteadyFrames;
    // A new backdrop is drawn in this many bands of rows.
    static constexpr int kBands = 8;

private:
    // The next band of the backdrop under way.
    PixelRect nextBand() const;
    // Draws the next band of the backdrop under way; true once it is whole.
    bool drawBand(const std::vector<DrawItem>& now, ResampledCache& cache);

    Image m_picture;
    // How many first drawings the picture holds, or will once drawn to its last row.
    std::size_t m_depth = 0;
    int m_drawnRows = 0;  // rows of the picture drawn so far
    // How many first drawings of each of the last frames were the same as in the frame before.
    std::array<std::size_t, kSteadyFrames> m_steady{};
    std::size_t m_frames = 0;
    std::size_t m_brokenAt = SIZE_MAX;  // how deep the last backdrop broken may be drawn again
    std::size_t m_quiet = 0;            // changing frames since a drawing there last changed
};

}  // namespace eng
