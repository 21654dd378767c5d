/*
 * Sorts the rows of the non-empty rectangles and merges them in place.
 */
#include "host/web/row_bands.hpp"

#include <algorithm>

namespace host {

void rowBands(const std::vector<eng::PixelRect>& rects, std::vector<RowBand>& bands) {
    bands.clear();
    for (const eng::PixelRect& r : rects)
        if (!r.empty()) bands.push_back({r.y0, r.y1});
    std::sort(bands.begin(), bands.end(), [](const RowBand& a, const RowBand& b) { return a.y0 < b.y0; });
    // Bands that overlap or touch become one.
    std::size_t kept = 0;
    for (const RowBand& b : bands) {
        // 0-4, 2-3 and 4-6 become 0-6; max keeps a nested band from shortening the one around it.
        if (kept > 0 && b.y0 <= bands[kept - 1].y1) bands[kept - 1].y1 = std::max(bands[kept - 1].y1, b.y1);
        else bands[kept++] = b;
    }
    bands.resize(kept);
}

}  // namespace host
