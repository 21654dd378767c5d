/*
 * Darkens day pictures for night in two independent ways: a blended colour set on a whole tree of
 * sprites, or dark veil sprites added to a boat's hull.
 */
#include "scenes/trip/moonlight.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/sprite.hpp"
#include "kit/boat_assembly.hpp"
#include "kit/sprite_def.hpp"

namespace trip {

eng::Color3B dusk(eng::Color3B night, float k) {
    const float t = std::clamp(k, 0.0f, 1.0f);
    // Each channel runs from 255 towards its night value: red 118 at k 0.5 gives 186.5, rounded to
    // 187.
    const auto mix = [t](std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(255.0f + (static_cast<float>(to) - 255.0f) * t));
    };
    return {mix(night.r), mix(night.g), mix(night.b)};
}

void tintTree(eng::Node& root, eng::Color3B colour, std::initializer_list<const eng::Node*> spared) {
    // Returning here skips the node and everything below it; a null in the list never equals the
    // address of `root`, so it spares nothing.
    if (std::find(spared.begin(), spared.end(), &root) != spared.end()) return;
    if (auto* sprite = dynamic_cast<eng::Sprite*>(&root)) sprite->setColor(colour);
    for (const auto& child : root.children()) tintTree(*child, colour, spared);
}

std::array<eng::Sprite*, 2> addNightVeils(eng::AssetCatalog& assets, const kit::Boat& boat, std::uint8_t opacity) {
    // Between the pieces at z 0 and the captain and cargo (z 4); between the snapshot (z 5) and
    // the ripple (z 10).
    constexpr int kBehindWendo = 1;
    constexpr int kInFront = 6;
    constexpr float kStoredAtHalfSize = 2.0f;
    // Both veils are children of the hull, so they move with it.
    const auto veil = [&](int part, int z) {
        return kit::addSprite(assets, *boat.hull, {.file = kit::fileName("Boat_Night_%d_%d.png", boat.number, part),
                                                   .scaleX = kStoredAtHalfSize, .scaleY = kStoredAtHalfSize, .z = z,
                                                   .opacity = opacity, .atParentCentre = true});
    };
    return {veil(1, kBehindWendo), veil(2, kInFront)};
}

}  // namespace trip
