#pragma once

#include <optional>
#include <vector>

#include "kit/lost_boy.hpp"
#include "kit/scene_layer.hpp"
#include "kit/sprite_def.hpp"
#include "kit/talking_cloud.hpp"
#include "kit/zone_drag.hpp"

class Hand_Indication;

// One sprite of an errand's layout table.
struct ErrandPiece {
    // Where a piece goes: the scene layer, the boat's hull, or (0 and up) an earlier scenery piece.
    static constexpr int kLayer = -1;
    static constexpr int kHull = -2;

    kit::SpriteDef sprite;
    int parent = kLayer;
    const int* numberedBy = nullptr;             // "%d" in the file takes this global (WhichFood, WhichPackate)
    std::optional<kit::LostBoyFace> lostBoy{};    // the lost boy figure, dressed with this face
    const char* blinkingEyes = nullptr;           // a closed-eyes overlay that blinks, or null
    bool goneAtPickup = false;                    // hidden for good when the child first picks up
};

// A line of dialogue: the voice plays as the cloud opens; the cloud closes `hold` later.
struct ErrandLine {
    kit::CloudSide side;
    eng::Vec2 at;
    const char* text;
    float fontSize;
    const char* voice;
    float wait;  // from the end of init, or from the drop for the thanks
    float hold;
};

// Where the drag shows the child to go: the tutorial hand's stroke, or the plain pointer
// picture ("Hand_Indication.png", its fingertip on the point) that waits, shows and moves.
struct ErrandPointer {
    bool tutorialHand;
    eng::Vec2 from;
    eng::Vec2 to;
    float wait;    // before the hand's first stroke; before each stroke of the plain pointer
    float stroke;
    int strokes;   // -1: until picked up
    bool shownAtStart = true;   // plain pointer: visible before its first stroke
    bool goneAtPickup = true;   // else only hidden until its next stroke
};

// One jump (height 50) of the dragged sprite on its way in after a hit.
struct ErrandHop {
    eng::Vec2 to;
    float seconds;
};

// Whether the errand wins a mission, and where it is counted.
enum class ErrandCount {
    Never,   // a pickup: back to the sea map uncounted
    AtDrop,  // counted at the drop; the exit only decides where to go
    AtExit,  // counted by the mission exit rule when the scene leaves
};

// What differs between the errand scenes: the child drags someone or something between
// Wendo's boat and the shore.
struct ErrandDef {
    const char* className;
    eng::Sprite** snapshotGlobal;
    Hand_Indication** handGlobal;        // the tutorial hand's global (built even where a plain pointer hints), or null
    float inputDelay;
    std::optional<float> backButtonScaleX;  // unset: Scale_XY
    const char* tapSound;                // the back button's

    std::vector<ErrandPiece> scenery;    // in build order, before the boat
    kit::BoatDef boat;

    ErrandPiece dragged;
    kit::ZoneDragDef drag;
    const char* pickUpSound;             // or null
    // Who rests where the dragged copy waits hidden; he hides while the finger carries the copy.
    std::optional<ErrandPiece> standIn;
    bool inputOffWhileReturning;         // after a miss, until the sprite is home
    ErrandPiece landed;                  // shown where the sprite ends up
    bool dropOnHull;                     // the zone: the hull's box, or else the (hidden) landed sprite's
    ErrandPointer pointer;

    std::vector<ErrandLine> opening;
    std::optional<ErrandLine> thanks;

    std::vector<ErrandHop> landing;      // after a hit, then the sprite hides and `landed` shows
    bool putSound;                       // "Put.mp3" as it lands
    bool inputOffAtDrop;
    bool* flagAtDrop;                    // set to flagValue at the drop, or null
    bool flagValue;
    ErrandCount count;
    std::optional<float> cheerAt;
    std::optional<eng::Vec2> sailOffTo;  // the boat turns and sails there
    bool stickerStop;                    // offers the sticker on the second and fourth encounter
    kit::FinaleDef finale;               // leaveWithout alone for the errands without a sticker
};

// The errands: a figure or a fruit dragged across to the boat or from it to the shore. A miss
// sends it back; a hit is final and plays the scene's landing, thanks, cheer and exit.
class Errand_View : public kit::SceneLayer {
public:
    Errand_View(eng::Services& services, const ErrandDef& def);
    bool init() override;
    bool onTouchesBegan(const eng::Touch& touch) override;
    void onTouchesMoved(const eng::Touch& touch) override;
    void onTouchesEnded(const eng::Touch& touch) override;
    void Tap_Sound() override;

    // Leaves: the sea map for a pickup, else the mission exit rule.
    void ReplaceScreen();

    eng::Sprite* draggedSprite = nullptr;
    eng::Sprite* standInSprite = nullptr;
    eng::Sprite* landedSprite = nullptr;
    eng::Sprite* pointerSprite = nullptr;  // the plain pointer, or null
    Hand_Indication* hand = nullptr;
    std::vector<kit::TalkingCloud> openingClouds;
    kit::TalkingCloud thanksCloud;
    kit::ZoneDrag drag;

private:
    eng::Sprite* addPiece(const ErrandPiece& piece, const std::vector<eng::Sprite*>& built);
    void startPointer();
    void pickedUp();
    void delivered();

    const ErrandDef& m_def;
    std::vector<eng::Sprite*> m_goneAtPickup;
};
