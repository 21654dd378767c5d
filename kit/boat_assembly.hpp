#pragma once

#include <optional>
#include <string>

#include "engine/core/geometry.hpp"

namespace eng {
class Node;
class Sprite;
struct Services;
}  // namespace eng

namespace kit {

// Wendo standing on deck. Everything but the body is a child of the body, at scale 1.
struct CaptainDef {
    eng::Vec2 position{312, 291};   // of the body, in its parent (the hull)
    int z = 4;
    float scaleX = 1.0f;            // of the body
    float scaleY = 1.0f;
    eng::Vec2 eyeballPosition{108, 137};
    eng::Vec2 bubblePosition{146, 131};
    std::string face = "Common_Cher_Happy.png";  // the face the captain starts with
};

struct Captain {
    eng::Sprite* body = nullptr;        // "Common_Cher_BODY.png"
    eng::Sprite* closedEyes = nullptr;  // "Common_cher_eye_close.png", hidden, blinking
    eng::Sprite* eyeball = nullptr;     // "Common_cher_eyeball.png"
    eng::Sprite* face = nullptr;        // CaptainDef::face
    eng::Sprite* bubble = nullptr;      // "Common_Cher_bubble_1.png", cycling
};

// Builds the captain into `parent`: body, closed eyes (blink pauses drawn now), eyeball, face
// and thought bubbles (animated).
Captain addCaptain(eng::Services& services, eng::Node& parent, const CaptainDef& def = {});

// The boat: the hull on the scene layer carries every other piece as a child.
struct BoatDef {
    eng::Vec2 position{};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int z = 3;
    std::optional<eng::Vec2> hullAnchor{};  // unset: the hull's centre
    int boat = 0;                        // boat number; 0 takes WhichBoatSelected
    float snapshotGlobalZ = 0.0f;        // global z of the snapshot on the hull (0: none)
    bool ripple = true;
    eng::Vec2 ripplePosition{273, 158};
    float rippleGlobalZ = 0.0f;
    bool captain = true;
    CaptainDef captainDef{};
    bool package = false;                // "Taking_Main_object_%d.png" with WhichPackate on deck
    bool packageVisible = true;
    // The passengers of the errands: the lost child while isBroken_Boat_ViewOpen, the food
    // while isFoodCollectionViewOpen.
    bool cargo = false;
    // Both stand at deck z: the one built later draws in front. The sea map builds the child
    // first, the sea-cleaning visit the food.
    bool foodBeforeChild = false;
};

struct Boat {
    eng::Sprite* hull = nullptr;       // "Boat_%d_%d.png" (b, 1)
    eng::Sprite* snapshot = nullptr;   // the boat snapshot's texture, flipped vertically, z 5
    eng::Sprite* upperPart = nullptr;  // (b, 3)
    eng::Sprite* fan = nullptr;        // "Boat_Fan_%d_%d.png" (b, 1)
    eng::Sprite* flag = nullptr;       // "Boat_Flag_%d_%d.png" (b, 1)
    eng::Sprite* ripple = nullptr;     // "Water_Ani_1.png", z 10 (not animated here)
    Captain captain;
    eng::Sprite* package = nullptr;
    eng::Sprite* lostChild = nullptr;  // mirrored, with eyes and a sad face
    eng::Sprite* food = nullptr;       // "fruit_%d.png" with WhichFood
    int number = 0;                    // the boat number used
};

// Builds the boat onto `layer` (hull at z `def.z`) with the texture of `snapshotCopy` (may be
// null: no picture on the hull). Pieces left out by `def` stay null.
Boat addBoat(eng::Services& services, eng::Node& layer, const BoatDef& def, const eng::Sprite* snapshotCopy);

}  // namespace kit
