#include "scenes/missions/storm_view.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "app/game_state.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/image.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/label.hpp"
#include "kit/animations.hpp"
#include "kit/hand_indication.hpp"
#include "kit/idle_hint.hpp"
#include "kit/rescue_boat.hpp"
#include "kit/sprite_def.hpp"
#include "scenes/trip/mission_exit.hpp"

namespace {

constexpr eng::Vec2 kCentre{512, 384};
constexpr eng::Vec2 kStormCloudAt{512, 702};
constexpr eng::Vec2 kFarWaterAt{512, 544};
constexpr eng::Vec2 kSunRaysAt{445, 467};
constexpr eng::Vec2 kHullAt{526, 231};
constexpr eng::Vec2 kHullAnchor{0.5f, 0.0f};  // the boat rocks about its keel
constexpr eng::Vec2 kNearWaterAt{512, 300};
constexpr eng::Vec2 kNearWaterSpacing{1024, 0};
constexpr eng::Vec2 kNearWaterReentry = kNearWaterAt + kNearWaterSpacing;
constexpr float kNearWaterWrapX = -500;
constexpr float kNearWaterStep = 10;  // points a frame
constexpr eng::Vec2 kRescueStart{1600, 493};
constexpr eng::Vec2 kRescueStops{650, 493};
constexpr eng::Vec2 kLeftArrowAt{155, 377};
constexpr eng::Vec2 kRightArrowAt{916, 383};
constexpr eng::Vec2 kCloudOnHull{430, 264};
constexpr int kRainZ = 100;
constexpr int kStormCloudZ = 105;
constexpr int kNearWaterZ = 10;
constexpr int kBackButtonZ = 1000;
// The arrows stand in front of the near water, which would hide their lower half.
constexpr int kArrowZ = 20;
constexpr float kRainFrame = 0.2f;
// Wendo's cloud rides on the hull, but is read in front of the rain and the storm cloud.
constexpr float kSpeechGlobalZ = 1.0f;

// The hints: a swipe to the left over the left half for the first gust (to the right), and one
// to the right over the right half for the second.
constexpr eng::Vec2 kHintLeftFrom{301, 382}, kHintLeftTo{59, 382};
constexpr eng::Vec2 kHintRightFrom{824, 382}, kHintRightTo{996, 382};
constexpr float kFirstHintDelay = 3.0f;
constexpr float kSecondHintDelay = 1.0f;
// The later gusts have no hint of their own: one the child has not answered 1.5 s after the
// boat began to lean gets the swipe and the arrow again. Sooner, and a child who steers as
// soon as the lean shows would see it flash; later, and the boat is back at its deepest.
constexpr float kLateHintAfter = 1.5f;
constexpr int kGustsWithTheirOwnHint = 2;

// A steer answers a lean to the left on the right of this line, and one to the right left of it.
constexpr float kSteerLine = 465;
// The boat counts as leaning from one degree on.
constexpr float kLeaning = 1;

// The gust, for a lean to the right (to the left the angles are negated).
constexpr float kGustPause = 1.0f;
constexpr float kGustDeepest = 30, kGustBack = 10, kGustRest = 20;
constexpr float kGustIn = 1.0f, kGustBackIn = 0.5f, kGustRestIn = 0.3f;
constexpr float kCapsizeAfter = 13.0f;
constexpr float kCapsizeRoll = 2.0f;

constexpr float kFirstGustAt = 3.0f;
constexpr float kThunderAt = 1.0f;
constexpr float kOpeningLineAt = 1.0f, kOpeningLineStays = 3.0f;
constexpr int kGustsToWin = 7;

// The win.
constexpr float kWinSettle = 2.0f;
constexpr float kWinLineAt = 3.0f, kWinLineStays = 4.0f;
constexpr float kWinStarsAt = 6.0f;
constexpr float kWinLeaveAt = 8.0f;
constexpr float kSkyClears = 2.0f;
// The rescue.
constexpr float kRescueSails = 5.0f;
constexpr float kRightingAt = 6.5f, kRightingRoll = 2.0f;
constexpr float kSceneryFadesAt = 10.0f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr float kUprightEnough = 0.5f;  // the cosine of 60 degrees from upright
constexpr float kRescueLeaveAt = 13.0f;
// The water clears a little as the storm ends, either way.
constexpr float kWaterFadesAt = 1.0f, kFadeTime = 1.0f;
constexpr std::uint8_t kCalmOpacity = 180;

constexpr const char* kSad = "Common_Cher_sad.png";
constexpr const char* kHappy = "Common_Cher_Happy.png";
constexpr const char* kThunder = "Thunder_Sound1.mp3";

}  // namespace

Storm_View::Storm_View(eng::Services& services) : kit::SceneLayer(services) {}

std::unique_ptr<Storm_View> Storm_View::create(eng::Services& services) {
    return kit::createLayer<Storm_View>(services);
}

std::unique_ptr<eng::Scene> Storm_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Storm_View>(services, "Storm_View", snapshot, _sprt_SV);
}

bool Storm_View::init() {
    using namespace eng::act;
    eng::AssetCatalog& assets = m_services.assets;
    eng::Audio& audio = m_services.audio;

    hand = addHand(hnd_SV);
    sky = kit::addSprite(assets, *this, {.file = "Storm_BG.png", .position = kCentre});
    rain = kit::addSprite(assets, *this, {.file = "SV_Rain_1.png", .position = kCentre, .z = kRainZ});
    Rain_Animation();
    stormCloud = kit::addSprite(assets, *this, {.file = "Storm_cloud.png", .position = kStormCloudAt,
                                                .z = kStormCloudZ});
    farWater = kit::addSprite(assets, *this, {.file = "Storm_water_repeat.png", .position = kFarWaterAt});
    sunRays = kit::addSprite(assets, *this, {.file = "Storm_rays.png", .position = kSunRaysAt, .visible = false});

    const kit::Boat& boat = buildBoat({.position = kHullAt, .hullAnchor = kHullAnchor, .ripple = false,
                                       .captainDef = {.face = kSad}, .package = true});
    boatHull = boat.hull;
    captainFace = boat.captain.face;
    // The boat turns nearly all the time here, and a turned picture is drawn texel by texel:
    // the snapshot keeps only its painted part (the same picture, handed on as it is).
    if (const eng::TexturePtr& whole = boat.snapshot->texture(); whole && !whole->isCropped()) {
        auto painted = std::make_shared<eng::Texture>(*whole);
        eng::cropToVisible(*painted);
        boat.snapshot->setTexture(std::move(painted));
    }

    waterA = kit::addSprite(assets, *this, {.file = "Storm_water_repeat.png", .position = kNearWaterAt,
                                            .z = kNearWaterZ});
    waterB = kit::addSprite(assets, *this, {.file = "Storm_water_repeat.png", .position = kNearWaterReentry,
                                            .z = kNearWaterZ});
    rescueBoat = kit::addRescueBoat(m_services, *this, {.position = kRescueStart}).boat;
    leftArrow = kit::addSprite(assets, *this, {.file = "SV_Left_Arrow.png", .position = kLeftArrowAt, .z = kArrowZ,
                                               .visible = false});
    rightArrow = kit::addSprite(assets, *this, {.file = "SV_Right_Arrow.png", .position = kRightArrowAt, .z = kArrowZ,
                                                .visible = false});
    cloud = kit::addTalkingCloud(assets, *boatHull, {.side = kit::CloudSide::Left, .position = kCloudOnHull,
                                                     .text = "I have to control \nmy boat carefully.", .fontSize = 20});
    cloud.cloud->setGlobalZOrder(kSpeechGlobalZ);

    // The storm drowns the tune; the sea map brings it back.
    audio.pauseBackgroundMusic();
    schedule("WaterMoving_Animation", 0.0f, [this](float) { WaterMoving_Animation(); });
    schedule("isLevelComleted", 0.0f, [this](float) { isLevelComleted(); });
    if (hand) hand->OneWayMove(kHintLeftFrom, kHintLeftTo, 0, kFirstHintDelay, 1.0f, 1.0f, -1);

    runAction(seq(delay(kThunderAt), callFunc([&audio] { audio.playEffect(kThunder, true, 1.0f, 0.0f, 1.0f); })));
    kit::speakLine(*this, audio, cloud, "control_boat.wav", kOpeningLineAt, kOpeningLineStays, Scale_XY, 1.0f);
    scheduleOnce("Boat_Move_Right", kFirstGustAt, [this] { Boat_Move_Right(); });
    leftArrow->runAction(seq(delay(kFirstGustAt), show()));

    finishInit({.inputDelay = 1.0f, .keyBackDelay = 2.0f, .backButtonZ = kBackButtonZ});
    idleHint = kit::addIdleHint(m_services, *this, {.wanted = [this] { return wantedHint(); },
                                                    .onShown = [this](bool shown) { showHintArrow(shown); }});
    return true;
}

bool Storm_View::leansIntoGust() const {
    const float r = boatHull->rotation();
    return (tiltToSteer == Side::Left && r <= -kLeaning) || (tiltToSteer == Side::Right && r >= kLeaning);
}

std::optional<kit::HintGesture> Storm_View::wantedHint() const {
    if (tiltCount <= kGustsWithTheirOwnHint || !leansIntoGust()) return std::nullopt;
    const bool right = tiltToSteer == Side::Right;
    return kit::HintGesture{.kind = kit::HintGesture::Kind::Drag, .at = right ? kHintLeftFrom : kHintRightFrom,
                            .to = right ? kHintLeftTo : kHintRightTo, .step = tiltCount,
                            .idleSeconds = kLateHintAfter, .timedFromWanted = true};
}

void Storm_View::showHintArrow(bool shown) {
    // The arrow on the side to touch, as the first two gusts show it.
    eng::Sprite* arrow = tiltToSteer == Side::Left ? rightArrow : leftArrow;
    if (shown) {
        arrow->setVisible(true);
        m_hintArrow = arrow;
    } else if (m_hintArrow) {
        m_hintArrow->setVisible(false);
        m_hintArrow = nullptr;
    }
}

bool Storm_View::onTouchesBegan(const eng::Touch& touch) {
    trackTouch(touch);
    touchStartPoint = touchPoint;
    return true;
}

void Storm_View::onTouchesMoved(const eng::Touch& touch) {
    trackTouch(touch);
}

void Storm_View::onTouchesEnded(const eng::Touch& touch) {
    trackTouch(touch);
    if (pressBackButtonIfHit()) {
        // The button has stopped the thunder already; stopping the effects again would cut its
        // tap sound.
        m_services.audio.resumeBackgroundMusic();
        return;
    }
    // Only the gust still waiting for its steer, once the boat really leans into it: a tap
    // while it is level, or while it swings back from a steer already counted, does nothing.
    const float r = boatHull->rotation();
    const bool leansLeft = tiltToSteer == Side::Left && r <= -kLeaning;
    const bool leansRight = tiltToSteer == Side::Right && r >= kLeaning;
    const bool steersLeft = touchPoint.x >= kSteerLine && touchStartPoint.x <= touchPoint.x;
    const bool steersRight = touchPoint.x <= kSteerLine && touchStartPoint.x >= touchPoint.x;
    if (leansLeft && steersLeft) steer(Side::Left);
    if (leansRight && steersRight) steer(Side::Right);
    // A steer before the boat leans counts for nothing; the child who tried is shown at once,
    // as the lean begins, what to do then.
    const bool early = (tiltToSteer == Side::Left && steersLeft) || (tiltToSteer == Side::Right && steersRight);
    if (idleHint && early && !leansIntoGust() && tiltCount > kGustsWithTheirOwnHint) idleHint->rush();
}

void Storm_View::onKeyReleased(int keyCode) {
    if (keyCode == eng::kKeyBack) leaveForMenu();
    kit::SceneLayer::onKeyReleased(keyCode);
}

void Storm_View::leaveForMenu() {
    // The thunder would roll on into the menu, and the tune this scene paused would stay away.
    m_services.audio.stopAllEffects();
    m_services.audio.resumeBackgroundMusic();
}

void Storm_View::Rain_Animation() {
    kit::loopFrames(m_services.assets, *rain, kit::frameFiles("SV_Rain_%d.png", 1, 2), kRainFrame);
}

void Storm_View::WaterMoving_Animation() {
    for (eng::Sprite* water : {waterA, waterB}) water->setPosition(water->position() - eng::Vec2{kNearWaterStep, 0});
    // A copy comes back right behind the other, so the two always join edge to edge.
    if (waterA->position().x <= kNearWaterWrapX) waterA->setPosition(waterB->position() + kNearWaterSpacing);
    if (waterB->position().x <= kNearWaterWrapX) waterB->setPosition(waterA->position() + kNearWaterSpacing);
}

void Storm_View::Boat_Move_Right() {
    startGust(Side::Right);
}

void Storm_View::Boat_Move_Left() {
    startGust(Side::Left);
}

void Storm_View::startGust(Side side) {
    using namespace eng::act;
    if (isStormOver) return;
    ++tiltCount;
    tiltToSteer = side;
    const float s = side == Side::Right ? 1.0f : -1.0f;
    boatHull->runAction(repeatForever(seq(delay(kGustPause), callFunc([this] { setFace(kSad); }),
                                          rotateTo(kGustIn, kGustDeepest * s), rotateTo(kGustBackIn, kGustBack * s),
                                          rotateTo(kGustRestIn, kGustRest * s))));
    // On the boat itself, so that a steer (which stops the boat's actions) calls it off.
    boatHull->runAction(seq(delay(kCapsizeAfter), callFunc([this] { Touch_Disable(); }),
                            rotateTo(kCapsizeRoll, 180 * s), callFunc([this] {
                                boatHull->stopAllActions();
                                tiltToSteer = Side::None;
                                if (hand) hand->HideHand();
                                // No arrow asks for a steer while the rescue comes.
                                for (eng::Sprite* arrow : {leftArrow, rightArrow}) {
                                    arrow->stopAllActions();
                                    arrow->setVisible(false);
                                }
                                ComeRescueBoat();
                            })));
}

void Storm_View::steer(Side side) {
    using namespace eng::act;
    tiltToSteer = Side::None;
    if (hand) hand->HideHand();
    eng::Sprite* touched = side == Side::Left ? rightArrow : leftArrow;
    touched->stopAllActions();
    touched->setVisible(false);
    setFace(kHappy);

    boatHull->stopAllActions();
    ContinouslyBoatRotate();
    boatHull->runAction(seq(delay(0.5f), rotateTo(0.8f, 0)));

    if (side == Side::Right && !isFirstSteerDone) {
        // The second gust always comes from the other side, with its own hint.
        scheduleOnce("Boat_Move_Left", static_cast<float>(tiltDelay), [this] { Boat_Move_Left(); });
        if (hand) hand->OneWayMove(kHintRightFrom, kHintRightTo, 0, kSecondHintDelay, 1.0f, 1.0f, -1);
        rightArrow->runAction(seq(delay(1.0f), show()));
        isFirstSteerDone = true;
        return;
    }
    const int k = m_services.random.range(1, 2);
    if (isStormOver) return;
    tiltDelay = m_services.random.range(1, 3);
    Boat_Rotate(tiltDelay);
    if (k == 1) {
        scheduleOnce("Boat_Move_Right", static_cast<float>(tiltDelay), [this] { Boat_Move_Right(); });
    } else {
        scheduleOnce("Boat_Move_Left", static_cast<float>(tiltDelay), [this] { Boat_Move_Left(); });
    }
}

void Storm_View::Boat_Rotate(int seconds) {
    using namespace eng::act;
    // Quarters in whole seconds: for the pauses of 1 to 3 s the first three steps take no time.
    const auto quarter = static_cast<float>(seconds / 4);
    boatHull->runAction(seq(rotateTo(quarter, -5), rotateTo(quarter, 0), rotateTo(quarter, 5),
                            rotateTo(static_cast<float>(seconds), 0)));
}

void Storm_View::ContinouslyBoatRotate() {
    using namespace eng::act;
    boatHull->runAction(seq(rotateBy(0.2f, -5), rotateBy(0.2f, 0), rotateBy(0.2f, 5), rotateBy(0.2f, 0)));
}

void Storm_View::isLevelComleted() {
    if (tiltCount > kGustsToWin) win();
}

void Storm_View::win() {
    using namespace eng::act;
    isStormOver = true;
    tiltToSteer = Side::None;
    sunRays->setVisible(true);
    Touch_Disable();
    unschedule("isLevelComleted");
    unschedule("Boat_Move_Right");
    unschedule("Boat_Move_Left");
    setFace(kHappy);
    boatHull->stopAllActions();
    boatHull->runAction(rotateTo(kWinSettle, 0));
    rain->stopAllActions();
    rain->setVisible(false);

    if (cloud.label) cloud.label->setString("Thank god. The \nboat is safe now.");
    kit::speakLine(*this, m_services.audio, cloud, "boat_safe.wav", kWinLineAt, kWinLineStays);
    // The sky clears as Wendo says the boat is safe: the dark cloud and its lightning go.
    stormCloud->runAction(seq(delay(kWinLineAt), fadeOut(kSkyClears)));
    if (hand) hand->Particle(kCentre, kWinStarsAt, true);
    calmNearWater();
    scheduleOnce("replaceScreen", kWinLeaveAt, [this] { replaceScreen(); });
}

void Storm_View::ComeRescueBoat() {
    using namespace eng::act;
    // Upside down the boat hangs under the near water, which clears a second later: Wendo
    // would show through it head down. The boat stays hidden until the righting roll has
    // brought it nearly upright.
    boatHull->setVisible(false);
    schedule("showRightedBoat", 0.0f, [this](float) {
        if (std::cos(boatHull->rotation() * kDegrees) < kUprightEnough) return;
        boatHull->setVisible(true);
        unschedule("showRightedBoat");
    });
    setFace(kHappy);
    rescueBoat->runAction(moveTo(kRescueSails, kRescueStops));
    const float upright = boatHull->rotation() <= -kLeaning ? -360.0f : 360.0f;
    boatHull->runAction(seq(delay(kRightingAt), rotateTo(kRightingRoll, upright)));
    for (eng::Sprite* scenery : {sky, farWater, stormCloud}) {
        scenery->runAction(seq(delay(kSceneryFadesAt), fadeTo(kFadeTime, kCalmOpacity)));
    }
    calmNearWater();
    scheduleOnce("replaceScreen", kRescueLeaveAt, [this] { replaceScreen(); });
}

void Storm_View::calmNearWater() {
    using namespace eng::act;
    // Both copies: one clear and one dark would show a hard edge sliding past the boat.
    for (eng::Sprite* water : {waterA, waterB}) {
        water->runAction(seq(delay(kWaterFadesAt), fadeTo(kFadeTime, kCalmOpacity)));
    }
}

void Storm_View::replaceScreen() {
    m_services.audio.stopAllEffects();
    missionExitRule(m_services, boat().snapshot);
}

void Storm_View::setFace(const char* file) {
    if (captainFace) captainFace->setTexture(m_services.assets, file);
}
