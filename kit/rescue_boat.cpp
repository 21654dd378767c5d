/*
 * Builds the rescue boat with its frame loop already running, and on request an animated ripple as
 * a child that moves with it.
 */
#include "kit/rescue_boat.hpp"

#include "engine/engine.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/animations.hpp"
#include "kit/sprite_def.hpp"

namespace kit {

namespace {

// Seven frames at this delay make a cycle of 1.4 s.
constexpr float kFrameDelay = 0.2f;
constexpr eng::Vec2 kRippleAt{361, 139};
constexpr int kRippleZ = 2;

}  // namespace

RescueBoat addRescueBoat(eng::Services& services, eng::Node& parent, const RescueBoatDef& def) {
    RescueBoat rescue;
    rescue.boat = addSprite(services.assets, parent, {.file = "Rescue_Boat_1.png", .position = def.position, .z = def.z});
    loopFrames(services.assets, *rescue.boat, frameFiles("Rescue_Boat_%d.png", 1, 7), kFrameDelay);
    // Without a ripple the returned pointer stays null.
    if (def.ripple) {
        rescue.ripple = addSprite(services.assets, *rescue.boat, {.file = "Water_Ani_1.png", .position = kRippleAt, .z = kRippleZ});
        loopWaterRipple(services.assets, *rescue.ripple);
    }
    return rescue;
}

}  // namespace kit
