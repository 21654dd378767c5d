#include "tools/pirate_player.hpp"

#include "engine/scene/sprite.hpp"

namespace tools {
namespace {

constexpr const char* kBalloon = "Pirate_Ballon_%d.png";
constexpr const char* kTarget = "Pirate_Target.png";
constexpr const char* kCannon = "Pirate_canon_1.png";
// Balloons fly in front of everything; Wendo's own cannon balls (the same pictures) below.
constexpr int kBalloonZ = 50;
// A balloon leaves the pirate's port tiny: aim once it has grown this much.
constexpr float kBigEnough = 0.3f;
constexpr double kLook = 0.05;

Move playPirates(const SceneView& view) {
    for (const eng::Sprite* b : view.sprites(kBalloon)) {
        if (b->localZOrder() != kBalloonZ || b->scaleX() < kBigEnough || !isShown(*b)) continue;
        if (isWithinWindow(b->worldBoundingBox())) return Move::tap(windowCentre(*b));
    }
    const eng::Sprite* cannon = view.shownSprite(kCannon);
    if (cannon && view.shownSprite(kTarget)) return Move::tap(windowCentre(*cannon));
    return Move::wait(kLook);
}

}  // namespace

PlayerFactory piratePlayer() {
    return statelessPlayer(playPirates);
}

}  // namespace tools
