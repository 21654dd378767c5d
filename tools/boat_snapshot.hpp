#pragma once

#include <memory>

namespace eng {
class Sprite;
struct Services;
}  // namespace eng

namespace tools {

// The boat snapshot of boat `boat` (1 to 7) as boat selection captures it when no sticker has
// been put on: the assembled boat cut to its front's shape, one pixel per point, bottom row
// first like every capture. For opening the later scenes directly.
std::unique_ptr<eng::Sprite> undecoratedBoatSnapshot(eng::Services& services, int boat);

}  // namespace tools
