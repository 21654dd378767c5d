#pragma once

#include <vector>

#include "engine/core/image.hpp"

namespace host {

// Whole rows of the frame, y0 up to y1 (not included), counted from the top.
struct RowBand {
    int y0 = 0, y1 = 0;
    bool operator==(const RowBand&) const = default;
};

// Every row any of `rects` touches, as the fewest bands, top to bottom and apart. Whole rows
// lie one after another in the frame's memory, so a page that cannot upload part of a row
// (WebGL 1 has no row length) passes each band on in one piece.
void rowBands(const std::vector<eng::PixelRect>& rects, std::vector<RowBand>& bands);

}  // namespace host
