/*
 * Plays the scene where a randomly drawn package is dragged from the pier onto the boat.
 * WhichPackate, drawn in init, selects the pictures, the boy's line, its sound and the resting
 * place on deck. Touches drive the package on the pier: a release over the boat goes to load, any
 * other release to sendBack. After load the rest runs by itself through action callbacks:
 * Boat_Rotation sails the boat out and Replace_Screen opens the sea map.
 */
#include "scenes/trip/package_taking_view.hpp"

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/actions.hpp"
#include "kit/animations.hpp"
#include "kit/hand_indication.hpp"
#include "kit/sprite_def.hpp"

namespace {

constexpr int kHandZ = 50000000;
constexpr eng::Vec2 kSky{512, 384};
constexpr eng::Vec2 kWater{512, 255};
constexpr eng::Vec2 kHull{910, 410};
constexpr eng::Vec2 kRippleOnHull{332, 139};
constexpr eng::Vec2 kEyeballInBody{110, 137};
constexpr eng::Vec2 kHouse{83, 451};
constexpr eng::Vec2 kBoy{416, 472};
constexpr eng::Vec2 kDock{260, 364};
constexpr eng::Vec2 kBoyCloud{472, 568};
constexpr eng::Vec2 kWendoCloud{780, 538};
constexpr eng::Vec2 kHintFrom{289, 319};
constexpr eng::Vec2 kHintTo{970, 325};
constexpr eng::Vec2 kSailedOut{1600, 410};
// These three values form one stack: the package at 6 is drawn over the hull front at 5, and
// dropping it to 4 tucks it behind that front.
constexpr float kFrontGlobalZ = 5.0f;    // the hull front, the ripple and the package's shadow
constexpr float kPackageGlobalZ = 6.0f;  // the package over everything while on the pier
constexpr float kBehindHullGlobalZ = 4.0f;
constexpr float kInputDelay = 8.0f;
constexpr float kHop = 0.2f;
constexpr float kHopHeight = 10.0f;

// What the boy says, by package.
const char* const kBoyLines[] = {
    "Hi Wendo. Please take this \n Puppy and deliver it",
    "Hi Wendo. Please take this \n Fruits and deliver it",
    "Hi Wendo. Please take this \n Gift and deliver it",
    "Hi Wendo. Please take this \n Letter and deliver it",
};

// Where the package lands on the deck and where it comes to rest: the fruit basket sits lower.
eng::Vec2 landingPoint() { return WhichPackate == 2 ? eng::Vec2{1010, 382} : eng::Vec2{1010, 450}; }
// The fruit basket lands and rests at the same point, so its second move goes nowhere; the others
// settle from y 450 to 400.
eng::Vec2 restingPoint() { return WhichPackate == 2 ? eng::Vec2{1010, 382} : eng::Vec2{1010, 400}; }

}  // namespace

std::unique_ptr<Package_Taking_View> Package_Taking_View::create(eng::Services& services) {
    return kit::createLayer<Package_Taking_View>(services);
}

std::unique_ptr<eng::Scene> Package_Taking_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Package_Taking_View>(services, "Package_Taking_View", snapshot, _sprt_pass);
}

bool Package_Taking_View::init() {
    eng::AssetCatalog& assets = m_services.assets;
    eng::Audio& audio = m_services.audio;
    // The package decides half of what is built here, so it is drawn first.
    WhichPackate = m_services.random.range(1, 4);

    hand = addHand(hnd_PTV, kHandZ);
    kit::addSprite(assets, *this, {.file = "Sky_BackGround.png", .position = kSky});
    kit::addSprite(assets, *this, {.file = "water_repeat.png", .position = kWater});
    // The boat starts mirrored, and its own copy of the package starts hidden until load shows it.
    const kit::Boat& boat = buildBoat({.position = kHull, .scaleX = -1.0f, .scaleY = 1.0f,
                                       .snapshotGlobalZ = kFrontGlobalZ, .ripplePosition = kRippleOnHull,
                                       .rippleGlobalZ = kFrontGlobalZ,
                                       .captainDef = {.scaleX = 1.2f * Scale_XY, .scaleY = 1.2f,
                                                      .eyeballPosition = kEyeballInBody},
                                       .package = true, .packageVisible = false});
    boatHull = boat.hull;
    boatSnapshotCopy = boat.snapshot;
    deckPackage = boat.package;
    Fan_Animation();
    Flag_Animation();

    kit::addSprite(assets, *this, {.file = "Package_Taking_house.png", .position = kHouse});
    boy = kit::addSprite(assets, *this, {.file = "Tracking_BOY.png", .position = kBoy, .scaleX = Scale_XY});
    kit::addBlinkingEyes(assets, m_services.random, *boy, "Tracking_eye_close.png");

    dockPackage = kit::addSprite(assets, *this, {.file = kit::fileName("Taking_Main_object_%d.png", WhichPackate),
                                                 .position = kDock, .scaleX = Scale_XY});
    dockPackage->setGlobalZOrder(kPackageGlobalZ);
    packageShadow = kit::addSprite(assets, *dockPackage, {.file = kit::fileName("Taking_obj_Shadow_%d.png", WhichPackate),
                                                          .atParentCentre = true});
    // The shadow is a child of the package and follows it, so it needs its own global order to be
    // drawn beneath it.
    packageShadow->setGlobalZOrder(kFrontGlobalZ);
    kit::addBlinkingEyes(assets, m_services.random, *dockPackage, kit::fileName("Taking_obj_eye_close_%d.png", WhichPackate));

    addBackButton();
    // Package numbers start at 1 and the lines at 0: package 3 reads index 2, the gift. A number
    // outside 1 to 4 falls back to the first line instead of reading outside the array.
    const int line = WhichPackate >= 1 && WhichPackate <= 4 ? WhichPackate - 1 : 0;
    boyCloud = kit::addTalkingCloud(assets, *this, {.side = kit::CloudSide::Left, .position = kBoyCloud,
                                                    .text = kBoyLines[line], .fontSize = 17});
    wendoCloud = kit::addTalkingCloud(assets, *this, {.side = kit::CloudSide::Right, .position = kWendoCloud,
                                                      .text = "Sure, happy to do it.", .fontSize = 22});

    // The boy's 1.5 and 6.5 seconds add up to the 8 of kInputDelay, where Wendo's answer starts.
    kit::showTalkingCloud(boyCloud, 1.5f, 6.5f);
    kit::playEffectAfter(*this, audio, 1.5f, kit::fileName("Taking_Sound_%d.wav", WhichPackate));
    kit::showTalkingCloud(wendoCloud, kInputDelay, 3.2f);
    kit::playEffectAfter(*this, audio, kInputDelay, "happy_to_do_it.wav");
    // The hint's delay counts from now, so its first stroke comes with the touches.
    if (hand) hand->OneWayMove(kHintFrom, kHintTo, 0, kInputDelay, 1.5f, 1.0f, -1);

    finishInit({.inputDelay = kInputDelay, .keyBackDelay = 2.0f, .backButton = false});
    return true;
}

bool Package_Taking_View::onTouchesBegan(const eng::Touch& touch) {
    trackTouch(touch);
    // While a drag is running, a further touch can't pick the package up again.
    if (!isDragging && dockPackage->boundingBox().containsPoint(touchPoint)) {
        if (hand) hand->HideHand();
        m_services.audio.playEffect("Pick.mp3", false, 1.0f, 0.0f, 1.0f);
        // Caught on its way back to the pier: the hop would pull it from the finger, and the
        // shadow would come back under a package in the air.
        dockPackage->stopAllActions();
        packageShadow->stopAllActions();
        dockPackage->setGlobalZOrder(kPackageGlobalZ);
        packageShadow->setVisible(false);
        isDragging = true;
    }
    return true;
}

void Package_Taking_View::onTouchesMoved(const eng::Touch& touch) {
    trackTouch(touch);
    // No grab offset is kept: the package's position becomes the finger's point.
    if (isDragging) dockPackage->setPosition(touchPoint);
}

void Package_Taking_View::onTouchesEnded(const eng::Touch& touch) {
    trackTouch(touch);
    // Checked before the drag test, so a tap that picked nothing up still reaches the back button.
    pressBackButtonIfHit();
    if (!isDragging) return;
    isDragging = false;
    // Any overlap of the two boxes counts as delivered; the package need not be wholly over the
    // boat.
    if (dockPackage->boundingBox().intersectsRect(boatHull->boundingBox())) {
        load();
    } else {
        sendBack();
    }
}

void Package_Taking_View::load() {
    using namespace eng::act;
    // Touches go off first: another pick-up would stop the package's actions, and the call to
    // Boat_Rotation waits at the end of that sequence.
    Touch_Disable();
    kit::playEffectAfter(*this, m_services.audio, 0.3f, "Put.mp3");
    eng::Sprite* package = dockPackage;
    package->runAction(seq(jumpTo(kHop, landingPoint(), kHopHeight, 1),
                           callFunc([package] { package->setGlobalZOrder(kBehindHullGlobalZ); }),
                           moveTo(kHop, restingPoint()), hide(), delay(3.0f), callFunc([this] { Boat_Rotation(); })));
    // The pier's package hides after two hops of 0.2 seconds; showing the deck's copy at 0.4 makes
    // the swap look like one package.
    if (deckPackage) deckPackage->runAction(seq(delay(0.4f), show()));
}

void Package_Taking_View::sendBack() {
    using namespace eng::act;
    dockPackage->runAction(seq(jumpTo(kHop, kDock, kHopHeight, 1), moveTo(kHop, kDock)));
    kit::playEffectAfter(*this, m_services.audio, 0.3f, "Put.mp3");
    packageShadow->runAction(seq(delay(0.4f), show()));
}

// Resetting the scale undoes the mirroring from init, turning the boat round before it leaves. It
// waits 2 seconds, in step with the sound, sails from x 910 to 1600 in 3, and the scene changes
// half a second later.
void Package_Taking_View::Boat_Rotation() {
    using namespace eng::act;
    boatHull->setScale(1.0f, 1.0f);
    kit::playEffectAfter(*this, m_services.audio, 2.0f, "Boat-Sound.mp3");
    boatHull->runAction(seq(delay(2.0f), moveTo(3.0f, kSailedOut), delay(0.5f), callFunc([this] { Replace_Screen(); })));
}

void Package_Taking_View::Replace_Screen() {
    // Goes to the sea map directly and not through missionExitRule, so HowMuchLvlComplted is left
    // unchanged here.
    app::replaceSceneByName(m_services, "Level_Screen", 0.5f, boatSnapshotCopy);
}
