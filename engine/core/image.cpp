#include "engine/core/image.hpp"

#include <algorithm>

namespace eng {

PixelRect visibleBounds(const Image& image) {
    PixelRect r{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = image.row(y);
        int first = 0;
        while (first < image.width && (row[first] >> 24) == 0) ++first;
        if (first == image.width) continue;
        int last = image.width - 1;
        while ((row[last] >> 24) == 0) --last;
        r.x0 = std::min(r.x0, first);
        r.x1 = std::max(r.x1, last + 1);
        r.y0 = std::min(r.y0, y);
        r.y1 = y + 1;
    }
    if (r.empty()) return {};
    return r;
}

}  // namespace eng
