#include "scenes/missions/food_delivered_view.hpp"

#include "app/game_state.hpp"

namespace {

using kit::CloudSide;
using kit::LostBoyFace;

constexpr eng::Vec2 kCentre{512, 384};
constexpr eng::Vec2 kFruitAt{111, 391};
constexpr eng::Vec2 kFruitHomeAt{716, 287};  // in front of the boy
constexpr int kBoy = 4;                      // index in the scenery below
constexpr int kOnRimZ = 4;                   // in front of the boat (z 3)

const ErrandDef kFoodDelivery{
    .className = "Food_Delivered_View", .snapshotGlobal = &_sprt_FDDV2, .handGlobal = &hnd_FDDV2,
    .inputDelay = 5.0f, .backButtonScaleX = std::nullopt, .tapSound = "tap button.mp3",
    .scenery = {
        {.sprite = {.file = "Sky_BackGround.png", .position = kCentre}},
        {.sprite = {.file = "boat_selectiobg.png", .position = {513, 385}}},
        {.sprite = {.file = "water_repeat.png", .position = kCentre}},
        {.sprite = {.file = "lost_person_house.png", .position = {806, 437}, .scaleX = 1.1f, .scaleY = 1.1f}},
        {.sprite = {.file = "Lost_Persion_boy.png", .position = {677, 394}}, .lostBoy = LostBoyFace::Happy},
        // He thinks of the fruit until the child picks it up.
        {.sprite = {.file = "Think_Popup.png", .position = {200, 173}, .scaleX = 0.7f, .scaleY = 0.7f},
         .parent = kBoy, .goneAtPickup = true},
        {.sprite = {.file = "fruit_%d.png", .position = {200, 186}, .scaleX = 0.9f, .scaleY = 0.9f},
         .parent = kBoy, .numberedBy = &WhichFood, .goneAtPickup = true},
    },
    // The package rides on deck as everywhere else; the fruit lies on the boat's rim in front of
    // the hull, since behind it our boats' tall sides would hide it from the child who must find it.
    .boat = {.position = {179, 462}, .package = true},
    .dragged = {.sprite = {.file = "fruit_%d.png", .position = kFruitAt, .z = kOnRimZ}, .numberedBy = &WhichFood},
    .drag = {.home = kFruitAt, .restZ = kOnRimZ, .draggedZ = 100, .returnSeconds = 0.5f, .returnHeight = 50.0f,
              .snapToFinger = false},
    .pickUpSound = nullptr, .standIn = std::nullopt, .inputOffWhileReturning = false,
    .landed = {.sprite = {.file = "fruit_%d.png", .position = kFruitHomeAt, .visible = false},
               .numberedBy = &WhichFood},
    .dropOnHull = false,
    .pointer = {.tutorialHand = false, .from = kFruitAt, .to = kFruitHomeAt, .wait = 5.0f, .stroke = 1.5f,
                .strokes = 1, .shownAtStart = true, .goneAtPickup = true},
    .opening = {
        {CloudSide::Left, {277, 573}, "Here is your delivery, \nfriend.", 20, "here_delivery.wav", 2.0f, 3.0f},
    },
    .thanks = ErrandLine{CloudSide::Right, {611, 463}, "Thank you, Wendo.", 22, "thank_you_wendo.wav", 1.0f, 2.0f},
    .landing = {{kFruitHomeAt, 0.5f}}, .putSound = false, .inputOffAtDrop = false,
    .flagAtDrop = &isFoodCollectionViewOpen, .flagValue = false, .count = ErrandCount::AtExit, .cheerAt = 3.0f,
    .sailOffTo = std::nullopt, .stickerStop = true,
    .finale = {.boxAfter = 5.0f, .leaveWithReward = 10.0f, .leaveWithout = 7.0f}};

}  // namespace

Food_Delivered_View::Food_Delivered_View(eng::Services& services) : Errand_View(services, kFoodDelivery) {}

std::unique_ptr<Food_Delivered_View> Food_Delivered_View::create(eng::Services& services) {
    return kit::createLayer<Food_Delivered_View>(services);
}

std::unique_ptr<eng::Scene> Food_Delivered_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Food_Delivered_View>(services, kFoodDelivery.className, snapshot,
                                                   *kFoodDelivery.snapshotGlobal);
}
