/*
 * Limits a frame's pixel count by shrinking both sides by one factor, rounded down.
 */
#include "host/desktop/render_size.hpp"

#include <algorithm>
#include <cmath>

namespace host {

PixelSize renderSizeFor(PixelSize output, long maxPixels) {
    PixelSize size{std::max(1, output.width), std::max(1, output.height)};
    const double pixels = double(size.width) * double(size.height);
    if (pixels > double(maxPixels)) {
        // Area shrinks with the factor's square: 4096 x 3072 is four times the default limit, so
        // both sides halve.
        const double shrink = std::sqrt(double(maxPixels) / pixels);
        size.width = std::max(1, int(std::floor(size.width * shrink)));
        size.height = std::max(1, int(std::floor(size.height * shrink)));
    }
    return size;
}

}  // namespace host
