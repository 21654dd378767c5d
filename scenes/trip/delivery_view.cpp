#include "scenes/trip/delivery_view.hpp"

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/label.hpp"
#include "kit/animations.hpp"
#include "kit/hand_indication.hpp"
#include "kit/sprite_def.hpp"
#include "scenes/trip/moonlight.hpp"

namespace {

// The row holds the addresses of the snapshot and hand globals, so their values are read when the
// scene is built and not when this constant is initialised. Wendo's cloud comes at 1 s and stays 4
// s, so its time is up at 5 s, when input opens and the first hint is due.
const DeliveryDef kPuppy{
    .className = "Puppy_Delivery_View", .snapshotGlobal = &_sprt_PDV, .handGlobal = &hnd_PDV,
    .hullPosition = {206, 480}, .scenery = nullptr, .sceneryAt = {}, .foreground = "Puppy_bg.png",
    .balloons = nullptr, .balloonsAt = {}, .mail = false,
    .recipient = "Puppy_Cher_boy.png", .recipientAt = {575, 246}, .recipientEyes = "Puppy_Cher_eye_close.png",
    .packageFile = "Puppy_dog.png", .packageScale = 0.8f, .packageEyes = "Puppy_eye_close.png",
    .packageStart = {106, 459}, .deliveredAt = {365, 201}, .hintStart = {115, 412},
    .recipientCloudAt = eng::Vec2{488, 385}, .inputDelay = 5.0f, .openingCloudStays = 4.0f,
    .refuseGrabWhileMoving = false, .celebrationDelay = 7.0f, .sceneEnd = 9.0f};

// The reply in handToRecipient shows at 4 s for 2 s, so a celebration at 6 s starts as the reply
// ends, and sceneEnd at 8 s leaves it 2 s.
const DeliveryDef kFruit{
    .className = "Fruit_Delivery_View", .snapshotGlobal = &_sprt_FDV, .handGlobal = &hnd_FDV,
    .hullPosition = {214, 481}, .scenery = "Dropping_tree.png", .sceneryAt = {580, 525}, .foreground = "Fruit_Home_bg.png",
    .balloons = nullptr, .balloonsAt = {}, .mail = false,
    .recipient = "Fruit_girl.png", .recipientAt = {569, 278}, .recipientEyes = "Fruit_eye_close.png",
    .packageFile = "Taking_Main_object_2.png", .packageScale = 0.9f, .packageEyes = nullptr,
    .packageStart = {123, 421}, .deliveredAt = {454, 155}, .hintStart = {118, 431},
    .recipientCloudAt = eng::Vec2{504, 346}, .inputDelay = 5.0f, .openingCloudStays = 2.0f,
    .refuseGrabWhileMoving = false, .celebrationDelay = 6.0f, .sceneEnd = 8.0f};

const DeliveryDef kGift{
    .className = "Gift_Delivery_View", .snapshotGlobal = &_sprt_GDV, .handGlobal = &hnd_GDV,
    .hullPosition = {206, 480}, .scenery = nullptr, .sceneryAt = {}, .foreground = "Gift_Home_bg.png",
    .balloons = "Gift_balloons.png", .balloonsAt = {796, 646}, .mail = false,
    .recipient = "Gift_House_girl.png", .recipientAt = {687, 279}, .recipientEyes = "Gift_House_eye_close.png",
    .packageFile = "Taking_Main_object_3.png", .packageScale = 1.0f, .packageEyes = nullptr,
    // The gift lands on the lawn by the girl, clear of the water at the shoreline.
    .packageStart = {123, 421}, .deliveredAt = {490, 226}, .hintStart = {102, 415},
    .recipientCloudAt = eng::Vec2{617, 398}, .inputDelay = 5.0f, .openingCloudStays = 4.0f,
    .refuseGrabWhileMoving = true, .celebrationDelay = 7.0f, .sceneEnd = 9.0f};

// With no recipient, init never reads recipientEyes and makes no second cloud. Input opens at 1 s,
// together with Wendo's cloud, so the letter can be dragged while he is still speaking.
const DeliveryDef kMail{
    .className = "Mail_Delivery_View", .snapshotGlobal = &_sprt_MDV, .handGlobal = &hnd_MDV,
    .hullPosition = {206, 480}, .scenery = nullptr, .sceneryAt = {}, .foreground = "Mail_View_bg.png",
    .balloons = nullptr, .balloonsAt = {}, .mail = true,
    .recipient = nullptr, .recipientAt = {}, .recipientEyes = nullptr,
    .packageFile = "Taking_Main_object_4.png", .packageScale = 1.0f, .packageEyes = nullptr,
    .packageStart = {110, 430}, .deliveredAt = {828, 477}, .hintStart = {114, 428},
    .recipientCloudAt = std::nullopt, .inputDelay = 1.0f, .openingCloudStays = 2.0f,
    .refuseGrabWhileMoving = false, .celebrationDelay = 4.0f, .sceneEnd = 6.0f};

constexpr eng::Vec2 kCentre{512, 384};
constexpr eng::Vec2 kStars[] = {{621, 449}, {486, 554}, {366, 717}, {678, 606},
                                {914, 697}, {702, 732}, {307, 679}, {59, 550}};
constexpr eng::Vec2 kDarkClouds[] = {{603, 717}, {894, 606}, {417, 666}, {116, 610}};
constexpr std::uint8_t kCloudOpacity = 180;
constexpr float kHullScale = 0.8f;
constexpr int kFrontZ = 10;
constexpr int kDeliveredZ = 50;
constexpr int kDraggedZ = 100;
// The package rides on deck in front of the boat (z 3) and behind the destination (z 10): drawn
// behind the hull, our boats' tall fronts would hide it from the child who must find it.
constexpr int kOnDeckZ = 4;
constexpr eng::Vec2 kPostHouseAt{900, 381};
// The post keeps a 22 margin round its drawing, so the slot the door covers sits 22 in.
constexpr eng::Vec2 kDoorInHouse{69, 484};
constexpr eng::Vec2 kWendoCloudAt{270, 583};
constexpr eng::Vec2 kCelebrationAt{515, 384};
constexpr float kHintStroke = 1.5f;
constexpr float kHintAgainAfterMiss = 1.0f;
constexpr float kJump = 0.5f;
constexpr float kJumpHeight = 50.0f;

}  // namespace

// Keeps a reference to the row and no copy, so the row must outlive the layer; the four constants
// above do.
Delivery_View::Delivery_View(eng::Services& services, const DeliveryDef& def)
    : kit::SceneLayer(services), m_def(def) {}

bool Delivery_View::init() {
    using namespace eng::act;
    eng::AssetCatalog& assets = m_services.assets;
    eng::Audio& audio = m_services.audio;

    hand = addHand(*m_def.handGlobal);
    kit::addSprite(assets, *this, {.file = "Dark_bg.png", .position = kCentre});
    for (int i = 0; i < 8; ++i) kit::addSprite(assets, *this, {.file = kit::fileName("star_%d.png", i + 1), .position = kStars[i]});
    for (int i = 0; i < 4; ++i) {
        kit::addSprite(assets, *this, {.file = kit::fileName("Black_Cloud_%d.png", i + 1), .position = kDarkClouds[i],
                                       .opacity = kCloudOpacity});
    }
    if (m_def.scenery) kit::addSprite(assets, *this, {.file = m_def.scenery, .position = m_def.sceneryAt});
    const kit::Boat& boat = buildBoat({.position = m_def.hullPosition, .scaleX = kHullScale, .scaleY = kHullScale});
    // The boat has sailed into the night, like the scenery; Wendo keeps his own colours.
    trip::addNightVeils(assets, boat, 255);
    if (boat.ripple) boat.ripple->setColor(trip::kMoonlight);

    kit::addSprite(assets, *this, {.file = m_def.foreground, .position = kCentre, .z = kFrontZ});
    if (m_def.balloons) kit::addSprite(assets, *this, {.file = m_def.balloons, .position = m_def.balloonsAt, .z = kFrontZ});
    if (m_def.mail) {
        eng::Sprite* house = kit::addSprite(assets, *this, {.file = "Mail_post_house.png", .position = kPostHouseAt, .z = kFrontZ});
        mailDoor = kit::addSprite(assets, *house, {.file = "MAil_door_open.png", .position = kDoorInHouse});
    }
    if (m_def.recipient) {
        recipientSprite = kit::addSprite(assets, *this, {.file = m_def.recipient, .position = m_def.recipientAt, .z = kFrontZ});
        kit::addBlinkingEyes(assets, m_services.random, *recipientSprite, m_def.recipientEyes);
    }
    packageSprite = kit::addSprite(assets, *this, {.file = m_def.packageFile, .position = m_def.packageStart,
                                                   .scaleX = m_def.packageScale, .scaleY = m_def.packageScale,
                                                   .z = kOnDeckZ});
    if (m_def.packageEyes) kit::addBlinkingEyes(assets, m_services.random, *packageSprite, m_def.packageEyes);
    packageDrag = kit::ZoneDrag(packageSprite, {.home = m_def.packageStart, .restZ = kOnDeckZ, .draggedZ = kDraggedZ,
                                                .returnSeconds = kJump, .returnHeight = kJumpHeight,
                                                .refuseWhileReturning = m_def.refuseGrabWhileMoving});
    deliveredSprite = kit::addSprite(assets, *this, {.file = m_def.packageFile, .position = m_def.deliveredAt,
                                                     .scaleX = m_def.packageScale, .scaleY = m_def.packageScale,
                                                     .z = kDeliveredZ, .visible = false});
    // The letterbox scene's button is drawn unsqueezed.
    addBackButton(m_def.mail ? std::optional<float>(1.0f) : std::nullopt);

    wendoCloud = kit::addTalkingCloud(assets, *this, {.side = kit::CloudSide::Left, .position = kWendoCloudAt,
                                                      .text = "You have got a \ndelivery. Here it is.", .fontSize = 20});
    if (m_def.recipientCloudAt) {
        recipientCloud = kit::addTalkingCloud(assets, *this, {.side = kit::CloudSide::Right, .position = *m_def.recipientCloudAt,
                                                              .text = "Thank you,Wendo.", .fontSize = 22});
    }

    // The crickets sing for as long as the night lasts: the end-of-trip screen, the back
    // button and the back key stop them.
    kit::playLoopAfter(*this, audio, 0.6f, "Cricket_Sound.mp3");
    kit::playEffectAfter(*this, audio, 1.0f, "got_delivery.wav");
    kit::showTalkingCloud(wendoCloud, 1.0f, m_def.openingCloudStays);
    startHint(m_def.inputDelay);

    // Where input opens at 5 s the scene also closes it again at 1 s, while Wendo speaks.
    finishInit({.inputDelay = m_def.inputDelay, .keyBackDelay = 2.0f, .backButton = false,
                .disableAgainAtOneSecond = m_def.inputDelay > 1.0f});
    return true;
}

bool Delivery_View::onTouchesBegan(const eng::Touch& touch) {
    trackTouch(touch);
    // A touch that does not take hold of the package is still reported as handled, but makes no
    // sound and leaves the hint running.
    if (!packageDrag.pickUp(touchPoint)) return true;
    Tap_Sound();
    if (hand) hand->HideHand();
    return true;
}

void Delivery_View::onTouchesMoved(const eng::Touch& touch) {
    trackTouch(touch);
    packageDrag.follow(touchPoint);
}

// Lifting the finger first tries the back button and then ends the drag. NotDragging must stay
// apart from Miss: a tap beside the package would otherwise restart the hint.
void Delivery_View::onTouchesEnded(const eng::Touch& touch) {
    trackTouch(touch);
    pressBackButtonIfHit();
    switch (packageDrag.drop(deliveredSprite->boundingBox())) {
        case kit::ZoneDrag::Drop::NotDragging:
            return;
        case kit::ZoneDrag::Drop::Miss:
            startHint(kHintAgainAfterMiss);
            return;
        case kit::ZoneDrag::Drop::Hit:
            break;
    }
    // Input closes before the count goes up, since the ending runs for several seconds and another
    // drop in that time would count the same trip again.
    Touch_Disable();
    // The sea map prints this number on its trip counter.
    ++HowMuchtimeTravale;
    if (m_def.mail) {
        postLetter();
    } else {
        handToRecipient();
    }
}

void Delivery_View::ReplaceScreen() {
    app::replaceSceneByName(m_services, "LevelComplete", 0.5f);
}

void Delivery_View::startHint(float delay) {
    // Used for the first hint and again 1 s after a miss. Each use of the hand tests it for null,
    // so the scene also plays without one, then lacking hint and celebration.
    if (hand) hand->OneWayMove(m_def.hintStart, m_def.deliveredAt, 0, delay, kHintStroke, 1.0f, -1);
}

// All steps are started at once and run on delays counted from the drop: landing at 0.5 s, thanks
// at 1 s, Wendo's answer at 4 s, then the celebration and the scene change at the row's times, 7 s
// and 9 s for the puppy.
void Delivery_View::handToRecipient() {
    using namespace eng::act;
    eng::Audio& audio = m_services.audio;
    packageSprite->runAction(seq(jumpTo(kJump, m_def.deliveredAt, kJumpHeight, 1), hide()));
    // The copy appears at 0.5 s, just as the jump ends and the package hides. Picture, place and
    // scale are the same, so the change is not noticed, and the object now rests at z 50 in front
    // of the destination.
    deliveredSprite->runAction(seq(delay(kJump), show()));
    kit::playEffectAfter(*this, audio, 0.5f, "Put.mp3");

    kit::playEffectAfter(*this, audio, 1.0f, "thank_you_wendo.wav");
    kit::showTalkingCloud(recipientCloud, 1.0f, 2.0f);

    eng::Label* wendoLine = wendoCloud.label;
    // Wendo's cloud from the opening is used again, so its text has to change at 4 s, when the
    // cloud is shown a second time. The label pointer is copied into the lambda and tested, as the
    // cloud may have none.
    runAction(seq(delay(4.0f), callFunc([wendoLine] {
                      if (wendoLine) wendoLine->setString("No problem.");
                  })));
    kit::playEffectAfter(*this, audio, 4.0f, "no_problem.wav");
    kit::showTalkingCloud(wendoCloud, 4.0f, 2.0f);

    if (hand) hand->Particle(kCelebrationAt, m_def.celebrationDelay, true);
    scheduleOnce("ReplaceScreen", m_def.sceneEnd, [this] { ReplaceScreen(); });
}

void Delivery_View::postLetter() {
    using namespace eng::act;
    packageSprite->runAction(seq(jumpTo(kJump, m_def.deliveredAt, kJumpHeight, 1), hide()));
    kit::playEffectAfter(*this, m_services.audio, 0.5f, "Put.mp3");
    // The letter shows at the slot, slides in and is gone.
    deliveredSprite->runAction(seq(delay(0.5f), show(), delay(0.7f), moveBy(0.2f, {20, 0}), hide()));
    eng::AssetCatalog& assets = m_services.assets;
    eng::Sprite* door = mailDoor;
    // The letter is gone at 0.5 + 0.7 + 0.2 = 1.4 s, so the door closes 0.1 s later. `assets` is
    // itself a reference, so the capture refers to the catalogue in m_services and stays valid
    // after this function returns.
    runAction(seq(delay(1.5f), callFunc([&assets, door] {
                      if (door) door->setTexture(assets, "Mail_door_closed.png");
                  })));
    if (hand) hand->Particle(kCelebrationAt, m_def.celebrationDelay, true);
    scheduleOnce("ReplaceScreen", m_def.sceneEnd, [this] { ReplaceScreen(); });
}

// The class adds no behaviour of its own: the row decides everything, and createScene must take
// name and snapshot slot from the same row as the constructor.
Puppy_Delivery_View::Puppy_Delivery_View(eng::Services& services) : Delivery_View(services, kPuppy) {}
std::unique_ptr<Puppy_Delivery_View> Puppy_Delivery_View::create(eng::Services& services) {
    return kit::createLayer<Puppy_Delivery_View>(services);
}
std::unique_ptr<eng::Scene> Puppy_Delivery_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Puppy_Delivery_View>(services, kPuppy.className, snapshot, *kPuppy.snapshotGlobal);
}

Fruit_Delivery_View::Fruit_Delivery_View(eng::Services& services) : Delivery_View(services, kFruit) {}
std::unique_ptr<Fruit_Delivery_View> Fruit_Delivery_View::create(eng::Services& services) {
    return kit::createLayer<Fruit_Delivery_View>(services);
}
std::unique_ptr<eng::Scene> Fruit_Delivery_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Fruit_Delivery_View>(services, kFruit.className, snapshot, *kFruit.snapshotGlobal);
}

Gift_Delivery_View::Gift_Delivery_View(eng::Services& services) : Delivery_View(services, kGift) {}
std::unique_ptr<Gift_Delivery_View> Gift_Delivery_View::create(eng::Services& services) {
    return kit::createLayer<Gift_Delivery_View>(services);
}
std::unique_ptr<eng::Scene> Gift_Delivery_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Gift_Delivery_View>(services, kGift.className, snapshot, *kGift.snapshotGlobal);
}

// The row's mail flag, not this type, selects the letterbox, its door and postLetter.
Mail_Delivery_View::Mail_Delivery_View(eng::Services& services) : Delivery_View(services, kMail) {}
std::unique_ptr<Mail_Delivery_View> Mail_Delivery_View::create(eng::Services& services) {
    return kit::createLayer<Mail_Delivery_View>(services);
}
std::unique_ptr<eng::Scene> Mail_Delivery_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Mail_Delivery_View>(services, kMail.className, snapshot, *kMail.snapshotGlobal);
}
