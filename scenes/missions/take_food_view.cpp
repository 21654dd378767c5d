#include "scenes/missions/take_food_view.hpp"

#include "app/game_state.hpp"

namespace {

using kit::CloudSide;

constexpr eng::Vec2 kCentre{512, 384};
constexpr std::uint8_t kCloudOpacity = 180;
constexpr float kHullScale = 0.8f;
constexpr eng::Vec2 kPointerAt{715, 332};
// Counted from zero: the sky is 0, the clouds are 1 to 6 and the water is 7. The boy names this
// entry as his parent, so a piece added ahead of the house must raise the number.
constexpr int kFruitHouse = 8;  // index in the scenery below

const ErrandDef kFoodPickup{
    .className = "Take_Food_View", .snapshotGlobal = &_sprt_TF, .handGlobal = nullptr,
    .inputDelay = 7.0f, .backButtonScaleX = std::nullopt, .tapSound = "tap button.mp3",
    .scenery = {
        {.sprite = {.file = "Sky_BackGround.png", .position = kCentre}},
        {.sprite = {.file = "cloud_1.png", .position = {603, 717}, .opacity = kCloudOpacity}},
        {.sprite = {.file = "cloud_2.png", .position = {894, 606}, .opacity = kCloudOpacity}},
        {.sprite = {.file = "cloud_3.png", .position = {417, 666}, .opacity = kCloudOpacity}},
        {.sprite = {.file = "cloud_4.png", .position = {116, 610}, .opacity = kCloudOpacity}},
        {.sprite = {.file = "cloud_5.png", .position = {196, 720}, .opacity = kCloudOpacity}},
        {.sprite = {.file = "cloud_6.png", .position = {507, 674}, .opacity = kCloudOpacity}},
        {.sprite = {.file = "water_repeat.png", .position = {512, 330}}},
        {.sprite = {.file = "fruit_house.png", .position = {775, 459}}},
        {.sprite = {.file = "Food_Cher_boy.png", .position = {223, 228}}, .parent = kFruitHouse,
         .blinkingEyes = "Food_Cher_boy_eye_close.png"},
    },
    .boat = {.position = {180, 459}, .scaleX = kHullScale, .scaleY = kHullScale, .package = true},
    .dragged = {.sprite = {.file = "fruit_%d.png", .position = {728, 359}}, .numberedBy = &WhichFood},
    // A miss lands the fruit a little below where it first lay.
    .drag = {.home = {723, 331}, .restZ = 0, .draggedZ = 10, .returnSeconds = 0.2f, .returnHeight = 50.0f,
              .snapToFinger = false},
    .pickUpSound = "Pick.mp3", .standIn = std::nullopt, .inputOffWhileReturning = false,
    .landed = {.sprite = {.file = "fruit_%d.png", .position = {246, 206}, .z = 4, .visible = false},
               .parent = ErrandPiece::kHull, .numberedBy = &WhichFood},
    .dropOnHull = true,
    .pointer = {.tutorialHand = false, .from = kPointerAt, .to = {179, 397}, .wait = 7.0f, .stroke = 1.2f,
                .strokes = -1, .shownAtStart = false, .goneAtPickup = false},
    .opening = {
        {CloudSide::Right, {575, 494}, "Hi Wendo. Can \nyou drop this fruit\n for me?", 20, "drop_this_fruit.wav",
         1.0f, 4.0f},
        {CloudSide::Left, {238, 549}, "Sure, happy to do it.", 20, "happy_to_do_it.wav", 5.0f, 2.0f},
    },
    .thanks = std::nullopt,
    // Over the boat's side and down onto the deck.
    .landing = {{{126, 520}, 0.2f}, {{126, 420}, 0.2f}}, .putSound = true, .inputOffAtDrop = true,
    .flagAtDrop = &isFoodCollectionViewOpen, .flagValue = true, .count = ErrandCount::Never, .cheerAt = std::nullopt,
    .sailOffTo = eng::Vec2{-300, 459}, .stickerStop = false, .finale = {.leaveWithout = 4.0f}};

}  // namespace

Take_Food_View::Take_Food_View(eng::Services& services) : Errand_View(services, kFoodPickup) {}

std::unique_ptr<Take_Food_View> Take_Food_View::create(eng::Services& services) {
    return kit::createLayer<Take_Food_View>(services);
}

// The class name and the snapshot global come from the same table the constructor uses. The
// pointer is dereferenced without a check, so the table must name a global.
std::unique_ptr<eng::Scene> Take_Food_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Take_Food_View>(services, kFoodPickup.className, snapshot, *kFoodPickup.snapshotGlobal);
}
