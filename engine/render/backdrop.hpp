#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/image.hpp"
#include "engine/render/display_list.hpp"

namespace eng {

class ResampledCache;

// The first drawings of a frame, those that have stayed the same for a while, drawn over black
// and kept. A frame whose changes all lie above them (a burst of stars or a sticker's rays over
// a scene standing still) starts its changed parts, or its whole redraw, from a copy of this
// picture, and draws only what lies above: each pixel still sees the same drawings in the same
// order as in a whole redraw from black.
class Backdrop {
public:
    // Brings the picture up to date for a frame of width x height drawn from `now`, `before`
    // being the list of the frame before; returns how many of the first drawings of `now` it
    // holds (0 when a frame should start from black). The drawings it takes in are drawn with
    // `cache`.
    std::size_t update(const std::vector<DrawItem>& before, const std::vector<DrawItem>& now, int width, int height,
                       ResampledCache& cache);
    const Image& picture() const { return m_picture; }

private:
    // The drawings must have stayed the same this many frames in a row, and together cover the
    // frame this many times over: a copy costs about as much as laying one picture down.
    static constexpr std::size_t kSteadyFrames = 8;
    static constexpr std::int64_t kLeastCover = 2;
    static constexpr std::int64_t kDeeperCover = 1;

    bool holdsStart(const std::vector<DrawItem>& now) const;
    void redraw(const std::vector<DrawItem>& now, std::size_t count, int width, int height, ResampledCache& cache);

    Image m_picture;
    std::vector<DrawItem> m_items;  // what the picture holds; their nodes are not to be used
    // How many first drawings of each of the last frames were the same as in the frame before.
    std::array<std::size_t, kSteadyFrames> m_steady{};
    std::size_t m_frames = 0;
};

}  // namespace eng
