#include "scenes/trip/moonlight.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/sprite.hpp"

namespace trip {

eng::Color3B dusk(eng::Color3B night, float k) {
    const float t = std::clamp(k, 0.0f, 1.0f);
    const auto mix = [t](std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(255.0f + (static_cast<float>(to) - 255.0f) * t));
    };
    return {mix(night.r), mix(night.g), mix(night.b)};
}

void tintTree(eng::Node& root, eng::Color3B colour, std::initializer_list<const eng::Node*> spared) {
    if (std::find(spared.begin(), spared.end(), &root) != spared.end()) return;
    if (auto* sprite = dynamic_cast<eng::Sprite*>(&root)) sprite->setColor(colour);
    for (const auto& child : root.children()) tintTree(*child, colour, spared);
}

}  // namespace trip
