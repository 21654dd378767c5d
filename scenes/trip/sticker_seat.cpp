#include "scenes/trip/sticker_seat.hpp"

#include <cmath>
#include <numbers>
#include <optional>

namespace trip {

namespace {

constexpr float kStep = 6.0f;
constexpr int kDirections = 16;
// A sticker's picture is round or star-shaped inside its box: its corners may hang over the
// outline, and a neighbour may tuck into them. Our hulls' faces are not as tall as a sticker,
// so what must lie on the face is the sticker's middle band, three quarters of its width and
// half its height: a sticker seated so shows its whole picture across the face.
constexpr eng::Vec2 kFaceInset{0.125f, 0.25f};
constexpr eng::Vec2 kNeighbourInset{0.12f, 0.12f};

eng::Rect boxAround(eng::Vec2 centre, eng::Size size, eng::Vec2 inset) {
    const float w = size.width * (1.0f - 2.0f * inset.x);
    const float h = size.height * (1.0f - 2.0f * inset.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

bool liesOnFace(eng::Vec2 centre, eng::Size size, const std::function<bool(eng::Vec2)>& onFace) {
    const eng::Rect box = boxAround(centre, size, kFaceInset);
    for (const float fx : {0.0f, 0.5f, 1.0f}) {
        for (const float fy : {0.0f, 0.5f, 1.0f}) {
            if (!onFace({box.minX() + box.size.width * fx, box.minY() + box.size.height * fy})) return false;
        }
    }
    return true;
}

bool clearOf(eng::Vec2 centre, eng::Size size, const std::vector<eng::Rect>& others) {
    const eng::Rect box = boxAround(centre, size, kNeighbourInset);
    for (const eng::Rect& other : others) {
        const eng::Rect inner = boxAround({other.midX(), other.midY()}, other.size, kNeighbourInset);
        if (box.intersectsRect(inner)) return false;
    }
    return true;
}

}  // namespace

eng::Vec2 stickerSeat(eng::Vec2 dropped, eng::Size size, const std::function<bool(eng::Vec2)>& onFace,
                      const std::vector<eng::Rect>& others, float reach) {
    std::optional<eng::Vec2> onFaceOnly;
    for (float r = 0.0f; r <= reach; r += kStep) {
        const int directions = r == 0.0f ? 1 : kDirections;
        for (int i = 0; i < directions; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDirections;
            const eng::Vec2 at{dropped.x + r * std::cos(a), dropped.y + r * std::sin(a)};
            if (!liesOnFace(at, size, onFace)) continue;
            if (clearOf(at, size, others)) return at;
            if (!onFaceOnly) onFaceOnly = at;
        }
    }
    return onFaceOnly.value_or(dropped);
}

}  // namespace trip
