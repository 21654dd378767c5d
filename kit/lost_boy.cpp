/*
 * Assembles the lost boy from a body sprite with open eyes, blinking lids and a face as its
 * children.
 */
#include "kit/lost_boy.hpp"

#include "engine/engine.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/animations.hpp"

namespace kit {

eng::Sprite* addLostBoy(eng::Services& services, eng::Node& parent, SpriteDef body, LostBoyFace face) {
    eng::AssetCatalog& assets = services.assets;
    // `body` is the caller's copy, so callers such as addBoat leave the file unset and it is
    // filled in here.
    body.file = kLostBoyFile;
    eng::Sprite* boy = addSprite(assets, parent, body);
    addSprite(assets, *boy, {.file = "Lost_Persion_eye_open.png", .atParentCentre = true});
    addBlinkingEyes(assets, services.random, *boy, "Lost_Persion_eye_close.png");
    // The face comes last: it draws over the eyes.
    addSprite(assets, *boy, {.file = face == LostBoyFace::Sad ? "Lost_Persion_sad.png" : "Lost_Persion_happy.png",
                             .atParentCentre = true});
    return boy;
}

}  // namespace kit
