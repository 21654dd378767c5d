#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/core/color.hpp"

namespace eng {
class AssetCatalog;
class Node;
class Sprite;
}  // namespace eng

namespace kit {
struct Boat;
}  // namespace kit

namespace trip {

// Day pictures shown at night are multiplied by moonlight: a cool blue that keeps them readable
// against the night sky.
inline constexpr eng::Color3B kMoonlight{118, 128, 196};
inline constexpr eng::Color3B kNoLight{0, 0, 0};

// The light part of the way from day (k 0, white) to `night` (k 1).
eng::Color3B dusk(eng::Color3B night, float k);

// Tints `root` and every sprite below it, leaving out the subtrees in `spared` (nulls allowed).
void tintTree(eng::Node& root, eng::Color3B colour, std::initializer_list<const eng::Node*> spared = {});

// Puts the boat in the night: veils of night blue in the shapes of its pieces,
// "Boat_Night_%d_1.png" over the hull body, cabin, fan and flag (behind Wendo and the cargo) and
// "Boat_Night_%d_2.png" over the hull face and its stickers (in front of them), at `opacity`.
// The ripple, the one animated piece, is left to the caller to tint. Returns the two veils.
std::array<eng::Sprite*, 2> addNightVeils(eng::AssetCatalog& assets, const kit::Boat& boat, std::uint8_t opacity);

}  // namespace trip
