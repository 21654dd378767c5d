#pragma once

#include <functional>
#include <vector>

#include "engine/core/geometry.hpp"

namespace trip {

// How far a sticker let go on the hull may slide to a better place.
inline constexpr float kStickerSeatReach = 80.0f;

// Where a sticker let go at `dropped` comes to rest on the hull face: the nearest point within
// `reach` at which the middle of its box (`size`, centred on the point) lies on the face
// (`onFace` says whether a point is drawn there) clear of the stickers already on it
// (`others`); failing that, the nearest at which it lies on the face; failing that, where it
// was let go.
eng::Vec2 stickerSeat(eng::Vec2 dropped, eng::Size size, const std::function<bool(eng::Vec2)>& onFace,
                      const std::vector<eng::Rect>& others, float reach = kStickerSeatReach);

}  // namespace trip
