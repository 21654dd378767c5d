#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.hpp"

namespace eng {
class AssetCatalog;
class Node;
class Sprite;
}  // namespace eng

namespace kit {

// One sprite of a scene's layout table: fill it, override what differs, add it.
struct SpriteDef {
    std::string file{};
    eng::Vec2 position{};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int z = 0;
    bool visible = true;
    std::uint8_t opacity = 255;
    std::optional<eng::Vec2> anchor{};  // unset: the sprite's own (its centre)
    bool atParentCentre = false;      // place at half the parent's content size, ignoring `position`
    bool onWholePixels = false;       // drifting scenery: see eng::Node::setOnWholePixels
};

// Creates the sprite of `def` and adds it to `parent`; a missing image gives an empty sprite.
eng::Sprite* addSprite(eng::AssetCatalog& assets, eng::Node& parent, const SpriteDef& def);

// Half the node's content size: where the game puts overlays that share their parent's canvas.
eng::Vec2 centreOf(const eng::Node& node);

// A file name from a pattern such as "Boat_%d_%d.png".
std::string fileName(const char* pattern, int a);
std::string fileName(const char* pattern, int a, int b);
// The names pattern(first) .. pattern(last), or pattern(fixed, first) .. pattern(fixed, last).
std::vector<std::string> frameFiles(const char* pattern, int first, int last);
std::vector<std::string> frameFiles(const char* pattern, int fixed, int first, int last);

}  // namespace kit
