#pragma once

#include "engine/core/geometry.hpp"

namespace eng {
class Node;
class Sprite;
struct Services;
}  // namespace eng

namespace kit {

struct RescueBoatDef {
    eng::Vec2 position{};  // off screen on the right until it is called
    int z = 0;
    bool ripple = false;   // the water ripple at (361, 139), z 2, animating
};

struct RescueBoat {
    eng::Sprite* boat = nullptr;    // "Rescue_Boat_1.png", its frames 1 to 7 looping at 0.2 s
    eng::Sprite* ripple = nullptr;  // "Water_Ani_1.png", or null
};

// The rescue boat that rights a capsized or sunk boat, added to `parent` with its light turning.
RescueBoat addRescueBoat(eng::Services& services, eng::Node& parent, const RescueBoatDef& def);

}  // namespace kit
