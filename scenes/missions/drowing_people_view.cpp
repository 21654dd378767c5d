#include "scenes/missions/drowing_people_view.hpp"

#include <cstddef>

#include "app/game_state.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/draw_node.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/animations.hpp"
#include "kit/sprite_def.hpp"
#include "scenes/trip/mission_exit.hpp"

namespace {

constexpr eng::Vec2 kCentre{512, 384};
constexpr eng::Vec2 kClouds[] = {{603, 717}, {894, 606}, {417, 666}, {116, 610}, {196, 720}, {507, 674}};
constexpr std::uint8_t kCloudOpacity = 180;
constexpr eng::Vec2 kSeaAt{512, 382};
constexpr eng::Vec2 kFrontWaterAt{509, 330};
constexpr eng::Vec2 kHullAt{492, 628};
constexpr float kHullScale = 0.5f;

// Wendo, on the hull: drawn at twice the hull's scale, so as big on screen as the people.
constexpr eng::Vec2 kWendoAt{322, 275};
constexpr float kWendoScale = 2.0f;
constexpr eng::Vec2 kBubblesAt{146, 131};
constexpr int kOnDeckZ = 4;

// The people, in the order the scene builds them (3, 1, 2): later ones swim in front.
struct PersonDef {
    int number;
    eng::Vec2 inWater;
    eng::Vec2 ringBehindAt;  // in the swimming picture
    eng::Vec2 ringFrontAt;
    float frameSeconds;      // of the swimming loop
    eng::Vec2 onDeckAt;      // on the hull
    const char* closedEyes;
    const char* happy;
};
constexpr PersonDef kPeople[] = {
    {3, {180, 320}, {126, 82}, {126, 82}, 0.2f, {130, 235}, "Saving_Cher_eye_close_3_1.png", "Saving_Cher_happy_3_1.png"},
    {1, {848, 338}, {111, 96}, {113, 99}, 0.3f, {246, 239}, "Saving_Cher_eye_close1_1.png", "Saving_Cher_Happy_1_1.png"},
    {2, {513, 277}, {108, 88}, {110, 87}, 0.4f, {184, 241}, "Saving_Cher_eye_close_2_1.png", "Saving_Cher_2_1_happy.png"},
};
constexpr const PersonDef& personDef(int number) {
    for (const PersonDef& def : kPeople)
        if (def.number == number) return def;
    return kPeople[0];
}
constexpr int kSwimmingZ = 50;
// The swimming pictures hold their waving hands in 40 rows above the body: the point the game
// places is 100 up from their bottom.
constexpr eng::Vec2 kSwimmingAnchor{0.5f, 100.0f / 240.0f};
constexpr int kRingBehindZ = -1;

// The life ring lies on deck, drawn over everything, and is thrown from there.
constexpr eng::Vec2 kRingOnDeck{510, 593};
constexpr float kRingOnDeckScale = 0.5f;
constexpr float kRingThrownScale = 0.6f;
constexpr float kRingGlobalZ = 3.0f;
constexpr int kStowedRingZ = 2;  // just behind the hull
constexpr float kGoesUnder = 0.3f;
constexpr eng::Vec2 kRopeFrom{520, 604};
constexpr float kRopeRadius = 3.0f;
constexpr eng::Color4F kRopeColour{0.0f, 0.0f, 0.0f, 0.6f};
constexpr int kRopeZ = 40;

// The help cloud opens over person 2 or person 1, and stays until the first throw.
constexpr eng::Vec2 kHelpCloudOverPerson2{513, 377};
constexpr eng::Vec2 kHelpCloudOverPerson1{848, 438};
constexpr float kHelpCloudOpens = 0.2f;
constexpr int kHintZ = 5000;
constexpr float kHintFade = 0.5f;

// A rescue, from the tap: the ring flies for 1 s and lands with a splash; the pull takes 2 s
// and the person shows on deck 0.1 s after it.
constexpr float kFlight = 1.0f;
constexpr float kPullSeconds = 2.0f;
constexpr float kOnDeckAfterPull = 2.1f;
// Equal to the hull's scale. The picture on deck is a child of the hull and is shown at 0.5 too,
// so the swap at the end of the pull does not change the person's size.
constexpr float kPersonOnBoatScale = 0.5f;

// The finale, from the third person showing on deck.
constexpr float kCheerAfter = 4.5f;
constexpr kit::FinaleDef kFinale{.boxAfter = 5.0f, .leaveWithReward = 10.0f, .leaveWithout = 7.0f};
constexpr float kSeaMapFade = 1.0f;

}  // namespace

std::unique_ptr<Drowing_People_View> Drowing_People_View::create(eng::Services& services) {
    return kit::createLayer<Drowing_People_View>(services);
}

std::unique_ptr<eng::Scene> Drowing_People_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Drowing_People_View>(services, "Drowing_People_View", snapshot, _sprt_DPV);
}

bool Drowing_People_View::init() {
    using namespace eng::act;
    eng::AssetCatalog& assets = m_services.assets;
    eng::Random& random = m_services.random;

    kit::addSprite(assets, *this, {.file = "Sky_BackGround.png", .position = kCentre});
    for (int i = 0; i < 6; ++i) {
        kit::addSprite(assets, *this, {.file = kit::fileName("cloud_%d.png", i + 1), .position = kClouds[i],
                                       .opacity = kCloudOpacity});
    }
    kit::addSprite(assets, *this, {.file = "water_repeat2.png", .position = kSeaAt});

    buildBoat({.position = kHullAt, .scaleX = kHullScale, .scaleY = kHullScale, .captain = false, .package = true});
    eng::Sprite& hull = *m_boat.hull;
    // Body and face are separate sprites, so that a rescue can change the expression by swapping
    // the face's texture alone.
    wendo = kit::addSprite(assets, hull, {.file = "Drowing_Cher_body.png", .position = kWendoAt, .scaleX = kWendoScale,
                                          .scaleY = kWendoScale, .z = kOnDeckZ});
    kit::addBlinkingEyes(assets, random, *wendo, "Drowing_Cher_eye_close.png");
    wendoFace = kit::addSprite(assets, *wendo, {.file = "Drowing_Cher_SAD.png", .atParentCentre = true});
    kit::loopThoughtBubbles(assets, *kit::addSprite(assets, *wendo, {.file = "Common_Cher_bubble_1.png", .position = kBubblesAt}));

    // Has to run before Water_Part.png is added further down: both use z 50, and with equal z the
    // later one is drawn in front.
    buildPeople();

    lifeRing = kit::addSprite(assets, *this, {.file = "Ring_Full_.png", .position = kRingOnDeck,
                                              .scaleX = kRingOnDeckScale, .scaleY = kRingOnDeckScale});
    lifeRing->setGlobalZOrder(kRingGlobalZ);

    // The lowest random bit serves as a coin toss; a set bit puts the cloud over person 2.
    const bool overPerson2 = (random.next32() & 1u) != 0;
    helpCloud = kit::addTalkingCloud(assets, *this, {.side = kit::CloudSide::Right,
                                                     .position = overPerson2 ? kHelpCloudOverPerson2 : kHelpCloudOverPerson1,
                                                     .text = "Help!", .fontSize = 20});
    helpCloud.cloud->runAction(scaleTo(kHelpCloudOpens, 1.0f));

    for (const PersonDef& def : kPeople) {
        // The rescued versions wait hidden on the hull from the start; pull merely shows the right
        // one.
        eng::Sprite* onDeck = kit::addSprite(assets, hull, {.file = kit::fileName("Saving_Cher_Front_%d_%d.png", def.number, 1),
                                                           .position = def.onDeckAt, .z = kOnDeckZ, .visible = false});
        kit::addBlinkingEyes(assets, random, *onDeck, def.closedEyes);
        kit::addSprite(assets, *onDeck, {.file = def.happy, .atParentCentre = true});
        personAt(def.number).onDeck = onDeck;
    }

    auto line = eng::DrawNode::create();
    // The raw pointer is taken before the move empties `line`; the layer owns the node from then
    // on.
    rope = line.get();
    addChild(std::move(line), kRopeZ);
    // The sea in front of the people: they are in it to the waist.
    kit::addSprite(assets, *this, {.file = "Water_Part.png", .position = kFrontWaterAt, .z = kSwimmingZ});

    addBackButton();
    // The hint points at person 1 only, but any waiting swimmer may be tapped first. It fades in
    // and out once per second until the first throw.
    hintHand = kit::addSprite(assets, *this, {.file = "Hand_Indication.png", .position = personDef(1).inWater,
                                              .scaleX = Scale_XY, .z = kHintZ, .opacity = 0});
    hintHand->runAction(repeatForever(seq(fadeIn(kHintFade), fadeOut(kHintFade))));

    // Two calls with separately drawn periods, so they do not keep a fixed rhythm.
    // ChagneCherExpression ends both with stopAllActions once two people have been rescued.
    kit::repeatEffect(*this, m_services.audio, static_cast<float>(random.range(2, 4)), "help.wav");
    kit::repeatEffect(*this, m_services.audio, static_cast<float>(random.range(3, 5)), "please_help.wav");

    finishInit({.inputDelay = 1.0f});
    return true;
}

// k is the person's number and must be 1 to 3; the array counts from 0, so person 3 is people[2].
Drowing_People_View::Person& Drowing_People_View::personAt(int k) {
    return people[static_cast<std::size_t>(k - 1)];
}

void Drowing_People_View::buildPeople() {
    eng::AssetCatalog& assets = m_services.assets;
    for (const PersonDef& def : kPeople) {
        Person& person = personAt(def.number);
        person.swimming = kit::addSprite(assets, *this, {.file = kit::fileName("Saving_Cher_Back_%d_%d.png", def.number, 1),
                                                         .position = def.inWater, .z = kSwimmingZ,
                                                         .anchor = kSwimmingAnchor});
        person.swimming->setTag(kWaiting);
        person.ringBehind = kit::addSprite(assets, *person.swimming, {.file = "Ring_lifebou_1.png", .position = def.ringBehindAt,
                                                                      .z = kRingBehindZ, .visible = false});
        person.ringFront = kit::addSprite(assets, *person.swimming, {.file = "Ring_lifebou_2.png", .position = def.ringFrontAt,
                                                                     .visible = false});
    }
    Cher1BodyAnimation();
    Cher2BodyAnimation();
    Cher3BodyAnimation();
}

// Each person paddles at their own pace.
void Drowing_People_View::Cher1BodyAnimation() {
    loopSwimming(1);
}
void Drowing_People_View::Cher2BodyAnimation() {
    loopSwimming(2);
}
void Drowing_People_View::Cher3BodyAnimation() {
    loopSwimming(3);
}

void Drowing_People_View::loopSwimming(int k) {
    // Only the picture changes, not the position, so the ring can aim at the swimmer's place at
    // the moment of the throw. Nothing stops the loop during the pull.
    kit::loopFrames(m_services.assets, *personAt(k).swimming,
                    kit::frameFiles("Saving_Cher_Back_%d_%d.png", k, 1, 4), personDef(k).frameSeconds);
}

bool Drowing_People_View::onTouchesBegan(const eng::Touch& touch) {
    trackTouch(touch);
    // A person already thrown to keeps their ring: a tap on them, in the water or hidden on
    // the boat, throws nothing.
    for (int k = 1; k <= 3; ++k) {
        eng::Sprite& swimming = *personAt(k).swimming;
        if (swimming.tag() == kWaiting && swimming.boundingBox().containsPoint(touchPoint)) {
            throwRingTo(k);
            // One throw per touch: where two swimmers overlap, the lower number gets the ring.
            break;
        }
    }
    return true;
}

void Drowing_People_View::throwRingTo(int k) {
    using namespace eng::act;
    Person& person = personAt(k);
    helpCloud.cloud->stopAllActions();
    helpCloud.cloud->setScale(0.0f);
    hintHand->stopAllActions();
    hintHand->setVisible(false);
    Touch_Disable();
    person.swimming->setTag(kRingThrown);
    ++rescueCount;

    stowRing(false);
    scheduleOnce("Droppping_Sound", kFlight, [this] { Droppping_Sound(); });
    schedule("DrawLine", 0.0f, [this](float) { DrawLine(); });
    lifeRing->runAction(seq(all(moveTo(kFlight, person.swimming->position()), scaleTo(kFlight, kRingThrownScale)), hide()));
    person.ringBehind->runAction(seq(delay(kFlight), show()));
    person.ringFront->runAction(seq(delay(kFlight), show(), callFunc([this, k] {
                                        if (k == 1) PullCheracter();
                                        if (k == 2) PullCheracter2();
                                        if (k == 3) PullCheracter3();
                                    })));
}

void Drowing_People_View::stowRing(bool stowed) {
    lifeRing->setGlobalZOrder(stowed ? 0.0f : kRingGlobalZ);
    lifeRing->setLocalZOrder(stowed ? kStowedRingZ : 0);
}

void Drowing_People_View::Droppping_Sound() {
    m_services.audio.playEffect("boat_water.mp3", false, 1.0f, 0.0f, 1.0f);
}

// Redraws the rope from scratch to wherever the ring is now, visible or not. With the ring back on
// deck at (510, 593) only a stub of about 15 points is left from (520, 604).
void Drowing_People_View::DrawLine() {
    rope->clear();
    rope->drawSegment(kRopeFrom, lifeRing->position(), kRopeRadius, kRopeColour);
}

void Drowing_People_View::PullCheracter() {
    pull(1);
}
void Drowing_People_View::PullCheracter2() {
    pull(2);
}
void Drowing_People_View::PullCheracter3() {
    pull(3);
}

void Drowing_People_View::pull(int k) {
    using namespace eng::act;
    Person& person = personAt(k);
    wendoFace->setTexture(m_services.assets, "Drowing_Cher_happy.png");
    person.swimming->runAction(seq(all(moveTo(kPullSeconds, kRingOnDeck), scaleTo(kPullSeconds, kPersonOnBoatScale)), hide()));
    // Pulled over the open sea the swimmer would fly above it, legs and all: the figure goes
    // under at once and the child follows the rings on the rope, until the person is aboard.
    person.swimming->runAction(fadeOut(kGoesUnder));
    // The hidden ring comes back with the person, so the rope pulls them in; back aboard it is
    // stowed behind the hull, where it hides none of the faces on deck.
    lifeRing->runAction(seq(moveTo(kPullSeconds, kRingOnDeck), show(), callFunc([this] { stowRing(true); })));
    eng::Sprite* onDeck = person.onDeck;
    scheduleOnce("OnDeck", kOnDeckAfterPull, [this, onDeck] {
        onDeck->setVisible(true);
        ChagneCherExpression();
    });
}

// Runs 0.1 s after each pull ends and decides by the count: with one or two rescued the game goes
// on, with three it closes.
void Drowing_People_View::ChagneCherExpression() {
    if (rescueCount == 2) {
        // The last one left in the water calls on alone, and more often.
        stopAllActions();
        kit::repeatEffect(*this, m_services.audio, static_cast<float>(m_services.random.range(1, 2)), "help.wav");
    }
    // Wendo looks sad again while someone is still in the water; after the third rescue this is
    // skipped and the happy face from pull stays.
    if (rescueCount < 3) {
        Touch_Enable();
        wendoFace->setTexture(m_services.assets, "Drowing_Cher_SAD.png");
        return;
    }
    Touch_Disable();
    // Ends the last cry for help, and does so before the finale is set up so that nothing started
    // below is caught by it.
    stopAllActions();
    // Counted from the third person's arrival on deck, so the cheer comes 3.1 + 4.5 = 7.6 s after
    // the last tap, half a second ahead of kFinale's boxAfter.
    scheduleOnce("particle", kCheerAfter, [this] { particle(); });
    rewardThenLeave(kFinale, [this] { ReplaceScreen(); });
}

void Drowing_People_View::ReplaceScreen() {
    missionExitRule(m_services, m_boat.snapshot, kSeaMapFade);
}
