#include "kit/boat_assembly.hpp"

#include "app/game_state.hpp"
#include "engine/engine.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/animations.hpp"
#include "kit/lost_boy.hpp"
#include "kit/sprite_def.hpp"

namespace kit {

namespace {

// Deck positions are in the hull's space, not the scene's.
constexpr eng::Vec2 kPackageOnDeck{213, 205};
constexpr eng::Vec2 kLostChildOnDeck{215, 265};
constexpr eng::Vec2 kFoodOnDeck{249, 205};
constexpr int kDeckZ = 4;
constexpr int kSnapshotZ = 5;
constexpr int kRippleZ = 10;

}  // namespace

Captain addCaptain(eng::Services& services, eng::Node& parent, const CaptainDef& def) {
    eng::AssetCatalog& assets = services.assets;
    Captain captain;
    captain.body = addSprite(assets, parent, {.file = "Common_Cher_BODY.png", .position = def.position,
                                              .scaleX = def.scaleX, .scaleY = def.scaleY, .z = def.z});
    captain.closedEyes = addSprite(assets, *captain.body, {.file = "Common_cher_eye_close.png", .visible = false,
                                                           .atParentCentre = true});
    captain.eyeball = addSprite(assets, *captain.body, {.file = "Common_cher_eyeball.png", .position = def.eyeballPosition});
    // The eyes' shine is drawn over the lids: it goes while they are shut.
    startBlink(services.random, *captain.closedEyes, captain.eyeball);
    captain.face = addSprite(assets, *captain.body, {.file = def.face, .atParentCentre = true});
    captain.bubble = addSprite(assets, *captain.body, {.file = "Common_Cher_bubble_1.png", .position = def.bubblePosition});
    loopThoughtBubbles(assets, *captain.bubble);
    return captain;
}

Boat addBoat(eng::Services& services, eng::Node& layer, const BoatDef& def, const eng::Sprite* snapshotCopy) {
    eng::AssetCatalog& assets = services.assets;
    Boat boat;
    boat.number = def.boat > 0 ? def.boat : WhichBoatSelected;
    const int b = boat.number;

    boat.hull = addSprite(assets, layer, {.file = fileName("Boat_%d_%d.png", b, 1), .position = def.position,
                                          .scaleX = def.scaleX, .scaleY = def.scaleY, .z = def.z,
                                          .anchor = def.hullAnchor});
    eng::Sprite& hull = *boat.hull;

    auto snapshot = eng::Sprite::createWithTexture(snapshotCopy ? snapshotCopy->texture() : nullptr);
    // Captures come out upside down.
    snapshot->setFlippedY(true);
    snapshot->setPosition(centreOf(hull));
    snapshot->setGlobalZOrder(def.snapshotGlobalZ);
    boat.snapshot = hull.addChild(std::move(snapshot), kSnapshotZ);

    boat.upperPart = addSprite(assets, hull, {.file = fileName("Boat_%d_%d.png", b, 3), .atParentCentre = true});
    boat.fan = addSprite(assets, hull, {.file = fileName("Boat_Fan_%d_%d.png", b, 1), .atParentCentre = true});
    boat.flag = addSprite(assets, hull, {.file = fileName("Boat_Flag_%d_%d.png", b, 1), .atParentCentre = true});
    if (def.ripple) {
        boat.ripple = addSprite(assets, hull, {.file = "Water_Ani_1.png", .position = def.ripplePosition, .z = kRippleZ});
        boat.ripple->setGlobalZOrder(def.rippleGlobalZ);
    }
    if (def.captain) boat.captain = addCaptain(services, hull, def.captainDef);
    if (def.package) {
        boat.package = addSprite(assets, hull, {.file = fileName("Taking_Main_object_%d.png", WhichPackate),
                                                .position = kPackageOnDeck, .z = kDeckZ, .visible = def.packageVisible});
    }
    auto addLostChild = [&] {
        if (!def.cargo || !isBroken_Boat_ViewOpen) return;
        boat.lostChild = addLostBoy(services, hull, {.position = kLostChildOnDeck, .scaleX = -1.0f, .z = kDeckZ},
                                    LostBoyFace::Sad);
    };
    auto addFood = [&] {
        if (!def.cargo || !isFoodCollectionViewOpen) return;
        boat.food = addSprite(assets, hull, {.file = fileName("fruit_%d.png", WhichFood), .position = kFoodOnDeck,
                                             .z = kDeckZ});
    };
    if (def.foodBeforeChild) {
        addFood();
        addLostChild();
    } else {
        addLostChild();
        addFood();
    }
    return boat;
}

}  // namespace kit
