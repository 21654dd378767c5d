#pragma once

#include <initializer_list>

#include "engine/core/color.hpp"

namespace eng {
class Node;
}  // namespace eng

namespace trip {

// Day pictures shown at night are multiplied by moonlight: a cool blue that keeps them readable
// against the night sky. The people keep their own colours, so their faces still read.
inline constexpr eng::Color3B kMoonlight{118, 128, 196};
inline constexpr eng::Color3B kNoLight{0, 0, 0};

// The light part of the way from day (k 0, white) to `night` (k 1).
eng::Color3B dusk(eng::Color3B night, float k);

// Tints `root` and every sprite below it, leaving out the subtrees in `spared` (nulls allowed).
void tintTree(eng::Node& root, eng::Color3B colour, std::initializer_list<const eng::Node*> spared = {});

}  // namespace trip
