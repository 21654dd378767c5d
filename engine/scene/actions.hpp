#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/core/image.hpp"
#include "engine/scene/action.hpp"

namespace eng {

class AssetCatalog;

// Factories of the engine's actions. Durations are seconds.
namespace act {

// Instant actions.
ActionPtr callFunc(std::function<void()> fn);
ActionPtr show();
ActionPtr hide();
ActionPtr flipX(bool flipped);          // sprites only
ActionPtr flipY(bool flipped);          // sprites only
ActionPtr removeSelf();
ActionPtr place(Vec2 position);         // jumps to a position at once

// Interval actions.
ActionPtr delay(float seconds);
ActionPtr moveTo(float duration, Vec2 position);
ActionPtr moveBy(float duration, Vec2 delta);
// Moves along `jumps` parabolic hops of `height` points.
ActionPtr jumpTo(float duration, Vec2 position, float height, int jumps);
ActionPtr jumpBy(float duration, Vec2 delta, float height, int jumps);
ActionPtr scaleTo(float duration, float scale);
ActionPtr scaleTo(float duration, float scaleX, float scaleY);
// Multiplies the scale at the start by `factor` (or the factors) over the duration.
ActionPtr scaleBy(float duration, float factor);
ActionPtr scaleBy(float duration, float factorX, float factorY);
ActionPtr rotateTo(float duration, float degreesClockwise);
ActionPtr rotateBy(float duration, float degreesClockwise);
ActionPtr fadeIn(float duration);                       // to opacity 255
ActionPtr fadeOut(float duration);                      // to opacity 0
ActionPtr fadeTo(float duration, std::uint8_t opacity);

// Back-in easing of an interval action: pulls back a little, then accelerates.
ActionPtr easeBackIn(ActionPtr inner);

// Frame animation of a sprite: shows each texture for `delayPerFrame` seconds, one after the
// other (the last frame stays shown at the end). Missing frames show nothing.
ActionPtr animate(std::vector<TexturePtr> frames, float delayPerFrame);
ActionPtr animate(AssetCatalog& assets, const std::vector<std::string>& files, float delayPerFrame);

// Composition.
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> parts);         // all at once; done when all are done
// Runs `inner` `times` times; the largest count (a -1 handed over as unsigned) repeats forever.
ActionPtr repeat(ActionPtr inner, std::uint32_t times);
ActionPtr repeatForever(ActionPtr inner);
// Runs `inner` on another node than the one it is started on.
ActionPtr targeted(Node& target, ActionPtr inner);

// Variadic conveniences: act::seq(a, b, c) and act::all(a, b).
template <class... A>
ActionPtr seq(A&&... steps) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(steps)), ...);
    return sequence(std::move(v));
}
template <class... A>
ActionPtr all(A&&... parts) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(parts)), ...);
    return spawn(std::move(v));
}

}  // namespace act
}  // namespace eng
