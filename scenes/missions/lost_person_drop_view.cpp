/*
 * Describes the lost boy's homecoming as one table of data for Errand_View; the class adds only
 * its constructor and factories. The boy appears as three sprites: one riding in the hull, a
 * hidden copy for the finger and a hidden one at the house. The errand is set to count at the
 * drop, before the cheer and the exit.
 */
#include "scenes/missions/lost_person_drop_view.hpp"

#include "app/game_state.hpp"

namespace {

using kit::CloudSide;
using kit::LostBoyFace;

constexpr eng::Vec2 kCentre{512, 384};
// In screen coordinates, while the boy aboard is placed in the hull's own; if the boat or the boy
// aboard moves, this has to be adjusted by hand.
constexpr eng::Vec2 kPickUpAt{92, 464};  // over the boy aboard
// Used for the boy at the house, the pointer's end and the landing, so all three stay together.
constexpr eng::Vec2 kHomeAt{677, 394};
constexpr float kHullScale = 0.8f;

// The boy aboard has scale 1.2 inside a hull of scale 0.8, which shows him at 0.96, close to the
// copy's 1.0, so the change at pickup hardly shows. Both are mirrored; the boy at the house is
// not, and his face changes from sad to happy.
const ErrandDef kLostBoyDropOff{
    .className = "Lost_Person_Drop_View", .snapshotGlobal = &_sprt_LPDV1, .handGlobal = &hnd_LPDV1,
    .inputDelay = 2.0f, .backButtonScaleX = 1.0f, .tapSound = "Pick.mp3",
    .scenery = {
        {.sprite = {.file = "Sky_BackGround.png", .position = kCentre}},
        {.sprite = {.file = "boat_selectiobg.png", .position = {513, 385}}},
        {.sprite = {.file = "water_repeat.png", .position = kCentre}},
        {.sprite = {.file = "lost_person_house.png", .position = {758, 463}}},
    },
    .boat = {.position = {179, 462}, .scaleX = kHullScale, .scaleY = kHullScale, .package = true},
    // The boy the finger carries is a copy, hidden until he is picked up over the boy aboard.
    .dragged = {.sprite = {.file = "Lost_Persion_boy.png", .position = kPickUpAt, .scaleX = -1.0f, .visible = false},
                .lostBoy = LostBoyFace::Sad},
    .drag = {.home = kPickUpAt, .restZ = 1, .draggedZ = 20, .returnSeconds = 0.5f, .returnHeight = 50.0f},
    .pickUpSound = "Pick.mp3",
    .standIn = ErrandPiece{.sprite = {.file = "Lost_Persion_boy.png", .position = {211, 275}, .scaleX = -1.2f,
                                      .scaleY = 1.2f, .z = 4},
                           .parent = ErrandPiece::kHull, .lostBoy = LostBoyFace::Sad},
    .inputOffWhileReturning = false,
    .landed = {.sprite = {.file = "Lost_Persion_boy.png", .position = kHomeAt, .visible = false},
               .lostBoy = LostBoyFace::Happy},
    .dropOnHull = false,
    .pointer = {.tutorialHand = false, .from = {82, 450}, .to = kHomeAt, .wait = 0.0f, .stroke = 1.5f, .strokes = -1,
                .shownAtStart = true, .goneAtPickup = true},
    .opening = {
        {CloudSide::Left, {234, 568}, "Here you go.", 25, "here_you_go.wav", 2.0f, 2.0f},
    },
    .thanks = ErrandLine{CloudSide::Right, {611, 463}, "Thank you,Wendo.", 22, "thank_you_wendo.wav", 1.0f, 2.0f},
    .landing = {{kHomeAt, 0.5f}}, .putSound = true, .inputOffAtDrop = true,
    .flagAtDrop = &isBroken_Boat_ViewOpen, .flagValue = false, .count = ErrandCount::AtDrop, .cheerAt = 4.0f,
    .sailOffTo = std::nullopt, .stickerStop = true,
    .finale = {.boxAfter = 4.0f, .leaveWithReward = 10.0f, .leaveWithout = 6.0f}};

}  // namespace

Lost_Person_Drop_View::Lost_Person_Drop_View(eng::Services& services) : Errand_View(services, kLostBoyDropOff) {}

std::unique_ptr<Lost_Person_Drop_View> Lost_Person_Drop_View::create(eng::Services& services) {
    return kit::createLayer<Lost_Person_Drop_View>(services);
}

// Reads the name and the snapshot global from the table, so a change there carries over to this
// factory.
std::unique_ptr<eng::Scene> Lost_Person_Drop_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Lost_Person_Drop_View>(services, kLostBoyDropOff.className, snapshot,
                                                     *kLostBoyDropOff.snapshotGlobal);
}
