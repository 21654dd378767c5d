/*
 * Describes the rescue of the lost boy as one table of data and passes it to Errand_View, which
 * the class extends with nothing but its constructor and factories. The table holds the scenery,
 * the dragged boy, his hidden double on the boat, the spoken lines and the ending. Changes to the
 * scene are therefore made in the table.
 */
#include "scenes/missions/lost_cher_pick_view.hpp"

#include "app/game_state.hpp"

namespace {

using kit::CloudSide;
using kit::LostBoyFace;

constexpr eng::Vec2 kCentre{512, 384};
// The boy's place, the point he returns to and the start of the pointer's stroke all use this, so
// they move together.
constexpr eng::Vec2 kBoyAt{724, 487};
constexpr eng::Vec2 kHullAt{198, 455};
// Shared by both wreck pictures, which must stay aligned for the front to cover the boy's legs.
constexpr eng::Vec2 kWreckAt{854, 442};

// Depth matters here: at rest the boy has z 1, behind the wreck's front at z 2, and while dragged
// z 200, in front of it. His double is a child of the hull, so its position is in hull
// coordinates, unlike kBoyAt.
const ErrandDef kLostBoyPickup{
    .className = "Lost_Cher_Pick_View", .snapshotGlobal = &_sprt_LCPV, .handGlobal = &hnd_LCPV,
    .inputDelay = 5.0f, .backButtonScaleX = std::nullopt, .tapSound = "tap button.mp3",
    .scenery = {
        {.sprite = {.file = "Sky_BackGround.png", .position = kCentre}},
        {.sprite = {.file = "water_repeat.png", .position = kCentre}},
        {.sprite = {.file = "broken_boat.png", .position = kWreckAt}},
        // The front of the wreck hides the boy's legs while he waits.
        {.sprite = {.file = "broken_boat_part.png", .position = kWreckAt, .z = 2}},
    },
    .boat = {.position = kHullAt, .package = true},
    .dragged = {.sprite = {.file = "Lost_Persion_boy.png", .position = kBoyAt}, .lostBoy = LostBoyFace::Sad},
    .drag = {.home = kBoyAt, .restZ = 1, .draggedZ = 200, .returnSeconds = 0.5f, .returnHeight = 50.0f},
    .pickUpSound = "Pick.mp3", .standIn = std::nullopt, .inputOffWhileReturning = true,
    .landed = {.sprite = {.file = "Lost_Persion_boy.png", .position = {215, 265}, .scaleX = -1.0f, .z = 4,
                          .visible = false},
               .parent = ErrandPiece::kHull, .lostBoy = LostBoyFace::Sad},
    .dropOnHull = true,
    .pointer = {.tutorialHand = true, .from = kBoyAt, .to = kHullAt, .wait = 6.0f, .stroke = 1.5f, .strokes = -1},
    .opening = {
        {CloudSide::Right, {654, 551}, "I am lost. Please \nhelp me find the way.", 20, "i_am_lost.wav", 1.0f, 4.0f},
        {CloudSide::Left, {255, 582}, "No problem.Come \ninto the boat.", 22, "no_problem.wav", 5.0f, 4.0f},
    },
    .thanks = std::nullopt,
    .landing = {{{100, 429}, 0.5f}}, .putSound = true, .inputOffAtDrop = false,
    .flagAtDrop = nullptr, .flagValue = false, .count = ErrandCount::Never, .cheerAt = std::nullopt,
    .sailOffTo = std::nullopt, .stickerStop = false, .finale = {.leaveWithout = 2.0f}};

}  // namespace

Lost_Cher_Pick_View::Lost_Cher_Pick_View(eng::Services& services) : Errand_View(services, kLostBoyPickup) {}

std::unique_ptr<Lost_Cher_Pick_View> Lost_Cher_Pick_View::create(eng::Services& services) {
    return kit::createLayer<Lost_Cher_Pick_View>(services);
}

// Takes the name and the snapshot global from the table, so they are written in one place.
std::unique_ptr<eng::Scene> Lost_Cher_Pick_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Lost_Cher_Pick_View>(services, kLostBoyPickup.className, snapshot,
                                                   *kLostBoyPickup.snapshotGlobal);
}
