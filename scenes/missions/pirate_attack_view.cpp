#include "scenes/missions/pirate_attack_view.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/game_state.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/label.hpp"
#include "kit/animations.hpp"
#include "kit/hand_indication.hpp"
#include "kit/sprite_def.hpp"
#include "scenes/trip/mission_exit.hpp"

namespace {

constexpr eng::Vec2 kCentre{512, 384};
constexpr eng::Vec2 kSeaAt{512, 387};
constexpr int kDeckZ = 2;
constexpr eng::Vec2 kCannonAt{508, 212};
constexpr int kCannonZ = 7;
// Low enough that the whole cannon is out of sight while the boat is under.
constexpr eng::Vec2 kCannonSunk{508, -120};
constexpr eng::Vec2 kCracksSunk{512, -50};  // in the deck
constexpr float kCracksFade = 1.0f;
constexpr int kCannonUnderZ = 1;  // below the deck
constexpr eng::Vec2 kShipAt{513, 626};
constexpr int kShipFrontZ = 5;
constexpr eng::Vec2 kPirateInShip{100, 112};
constexpr int kPirateZ = 4;
constexpr eng::Vec2 kShipRippleAt{116, 71};
constexpr float kShipRippleScale = 0.5f;
constexpr int kShipRippleZ = 10;
constexpr float kTargetScale = 0.6f;
constexpr eng::Vec2 kRescueWaits{1600, 474};
constexpr eng::Vec2 kRescueStops{673, 474};
constexpr eng::Vec2 kCloudAt{49, 311};
constexpr float kCloudFont = 25;
constexpr eng::Vec2 kAway{1e8f, 1e8f};
constexpr float kOffScreenMargin = 10;

// The balloons: each side's port on the pirate ship and the two places on the deck they come
// down on; one of the two is hard enough to damage the deck picture ("Crack").
struct SideLayout {
    eng::Vec2 launch;
    eng::Vec2 target;
    eng::Vec2 crackTarget;
    int firstDraw;  // the target draw is firstDraw or firstDraw + 1 (the "Crack" place)
    // Key of this side's launch timer. launch() re-arms it under this name, so the two sides run
    // independently and unscheduling the key stops that side's launches.
    const char* timer;
};
constexpr SideLayout kLeft{{440, 560}, {119, 131}, {364, 89}, 1, "Ballon_Attack_Left"};
constexpr SideLayout kRight{{552, 560}, {924, 126}, {711, 126}, 3, "Ballon_Attack_Right"};
constexpr int kBalloonZ = 50;
constexpr float kLaunchScale = 0.1f;
constexpr float kFlight = 2.0f;
constexpr float kLobHeight = 250;
constexpr float kCannonSoundAfter = 0.3f;
constexpr float kLeftEvery = 3.0f;
constexpr int kRightEveryFrom = 4, kRightEveryTo = 6;
constexpr int kLeftStartsFrom = 4, kLeftStartsTo = 8;
// The first balloon waits in the air until the child pops it.
constexpr eng::Vec2 kTutorialAt{685, 446};
constexpr float kTutorialFlight = 1.8f;
constexpr float kTutorialScale = 0.9f;
constexpr float kPopShows = 0.5f;
// A balloon leaves the port a tenth of its size: until it has grown, a touch this close to it
// (a small child's fingertip, in points) still pops it.
constexpr float kFingertip = 60;
constexpr std::uint8_t kCrackStep = 127;
constexpr std::uint8_t kCrackGrowsUpTo = 180;
constexpr int kLandingsToSink = 4;  // more than this on each side
constexpr int kPopsToWin = 10;

constexpr float kShipMoveEvery = 3.0f;
constexpr float kShipMiddle = 513, kShipRight = 720, kShipLeft = 220;
constexpr eng::Vec2 kBallFrom{514, 318};
constexpr eng::Vec2 kBallLands{479, 606};
constexpr float kBallScale = 0.9f, kBallLandScale = 0.2f, kBallShrinks = 1.5f;
constexpr int kBallZ = 6;
constexpr int kTrailZ = kBallZ - 1;  // behind the ball
constexpr float kReload = 2.0f;
constexpr eng::Color3B kBallColour{60, 56, 70};
constexpr std::uint8_t kTrailOpacities[] = {120, 70, 30};
constexpr std::size_t kTrailFramesApart = 3;
constexpr float kTrailOutlives = 0.1f;
constexpr float kFireHintAfter = 0.0f;  // once a mark has been missed
constexpr float kLowOnTheCannon = 0.25f;
constexpr int kHitsToWin = 7;

// The box a touch must hit to pop a balloon: its picture's, at least a fingertip wide and tall.
eng::Rect popBox(const eng::Sprite& balloon) {
    const eng::Rect box = balloon.boundingBox();
    const float w = std::max(box.size.width, kFingertip);
    const float h = std::max(box.size.height, kFingertip);
    // Grown evenly about the picture's middle: a balloon drawn 15 by 20 around (440, 560) gets the
    // box from (410, 530) to (470, 590). A side already longer than 60 keeps its length.
    return {box.midX() - w / 2, box.midY() - h / 2, w, h};
}

// Where the ship has sailed out of the window on the left, keeping its height.
eng::Vec2 awayLeft(const eng::Node& ship) {
    // The ship's middle goes half its drawn width plus the margin left of the edge: 400 points
    // wide at scale 1 gives x = -210, which leaves the right side of a centre-anchored picture at
    // -10.
    return {-ship.contentSize().width * ship.scaleX() / 2 - kOffScreenMargin, ship.position().y};
}

}  // namespace

// One launch side's state, as references into the scene's members.
struct Pirate_Attack_View::Side {
    // The members below are references, so even a const Side changes the scene's own slots and
    // counters.
    const SideLayout& layout;
    std::array<eng::Sprite*, kSlots>& balloons;
    // The slot the next launch fills, not the one filled last.
    int& slot;
    int& landings;
    eng::Sprite* crack;
};

std::unique_ptr<Pirate_Attack_View> Pirate_Attack_View::create(eng::Services& services) {
    return kit::createLayer<Pirate_Attack_View>(services);
}

std::unique_ptr<eng::Scene> Pirate_Attack_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Pirate_Attack_View>(services, "Pirate_Attack_View", snapshot, _sprt_PAV);
}

bool Pirate_Attack_View::init() {
    eng::AssetCatalog& assets = m_services.assets;
    hand = addHand(hnd_PAV);

    kit::addSprite(assets, *this, {.file = "Sky_BackGround.png", .position = kCentre});
    kit::addSprite(assets, *this, {.file = "water_repeat.png", .position = kSeaAt});
    deck = kit::addSprite(assets, *this, {.file = "Pirate_bg_1.png", .position = kCentre, .z = kDeckZ});
    leftCrack = kit::addSprite(assets, *deck, {.file = "Pirate_crack_1.png", .opacity = 0, .atParentCentre = true});
    rightCrack = kit::addSprite(assets, *deck, {.file = "Pirate_crack_2.png", .opacity = 0, .atParentCentre = true});
    cannon = kit::addSprite(assets, *this, {.file = "Pirate_canon_1.png", .position = kCannonAt, .scaleX = Scale_XY,
                                            .z = kCannonZ});
    kit::addSprite(assets, *cannon, {.file = "Pirate_canon_2.png", .z = kCannonZ, .atParentCentre = true});

    pirateShip = kit::addSprite(assets, *this, {.file = "pirate_ship_1.png", .position = kShipAt});
    kit::addSprite(assets, *pirateShip, {.file = "pirate_ship_2.png", .z = kShipFrontZ, .atParentCentre = true});
    eng::Sprite* pirate = kit::addSprite(assets, *pirateShip, {.file = "Pirate_body.png", .position = kPirateInShip,
                                                               .z = kPirateZ});
    kit::addBlinkingEyes(assets, m_services.random, *pirate, "Pirate_eye_close.png");
    kit::addSprite(assets, *pirate, {.file = "Pirate_happy.png", .atParentCentre = true});
    targetMark = kit::addSprite(assets, *this, {.file = "Pirate_Target.png", .position = kShipAt, .scaleX = kTargetScale,
                                                .scaleY = kTargetScale, .visible = false});
    eng::Sprite* shipRipple = kit::addSprite(assets, *pirateShip, {.file = "Water_Ani_1.png", .position = kShipRippleAt,
                                                                   .scaleX = kShipRippleScale,
                                                                   .scaleY = kShipRippleScale, .z = kShipRippleZ});
    kit::loopWaterRipple(assets, *shipRipple);
    addBackButton();
    cloud = kit::addTalkingCloud(assets, *this, {.side = kit::CloudSide::Left, .position = kCloudAt,
                                                 .text = "I have to get \nrid of him.", .fontSize = kCloudFont,
                                                 .builtScaleX = Scale_XY, .builtScaleY = 1.0f});

    schedule("isLevelCompleted", 0.0f, [this](float) { isLevelCompleted(); });
    Ballon_Attack_Right();
    if (hand) hand->Blink(kTutorialAt, 0, kTutorialFlight, 1.0f, -1);
    kit::speakLine(*this, m_services.audio, cloud, "get_rid_of.wav", 2.0f, 2.0f, Scale_XY, 1.0f);
    finishInit({.inputDelay = 1.0f, .keyBackDelay = 2.0f});
    idleHint = kit::addIdleHint(m_services, *this, {.wanted = [this] { return wantedHint(); }});
    schedule("countMissedMarks", 0.0f, [this](float) { countMissedMarks(); });
    return true;
}

void Pirate_Attack_View::countMissedMarks() {
    const bool shown = targetMark->isVisible();
    const bool inputOn = m_services.director.eventDispatcher().isEnabled();
    if (shown && !m_markShown) m_markReady = inputOn;
    // A mark that came and went while the cannon was loaded, without a shot.
    if (!shown && m_markShown && m_markReady && inputOn && isCannonPhase) ++m_missedMarks;
    m_markShown = shown;
}

std::optional<kit::HintGesture> Pirate_Attack_View::wantedHint() const {
    // The first shot has the cannon's own hint. Later, a child who let a whole mark go by
    // without firing (3 s at least) is shown the cannon as soon as the next mark shows: the mark
    // stays only a second, and a child who waits for it as the game asks is never shown.
    if (!isCannonPhase || !m_cannonFired || m_missedMarks == 0 || !targetMark->isVisible()) return std::nullopt;
    return kit::HintGesture{.kind = kit::HintGesture::Kind::Tap, .at = kit::lowOn(cannon->boundingBox(), kLowOnTheCannon),
                            .idleSeconds = kFireHintAfter};
}

void Pirate_Attack_View::trailBall(eng::Sprite& ball) {
    using namespace eng::act;
    // A dark ball against the bright sky, with a short trail of fading copies of it, each where
    // the ball was a few frames before: easy to follow to where it comes down.
    ball.setColor(kBallColour);
    auto history = std::make_shared<std::deque<eng::Vec2>>();
    std::vector<eng::Sprite*> trail;
    for (const std::uint8_t opacity : kTrailOpacities) {
        eng::Sprite* copy = kit::addSprite(m_services.assets, *this,
                                           {.file = ball.file(), .position = ball.position(), .scaleX = ball.scaleX(),
                                            .scaleY = ball.scaleY(), .z = kTrailZ, .opacity = opacity});
        copy->setColor(kBallColour);
        // Gone with the ball, and removed only after it, whose timer moves them till then.
        copy->runAction(seq(delay(kReload), hide(), delay(kTrailOutlives), removeSelf()));
        trail.push_back(copy);
    }
    ball.schedule("trail", 0.0f, [&ball, history, trail](float) {
        history->push_front(ball.position());
        if (history->size() > trail.size() * kTrailFramesApart + 1) history->pop_back();
        for (std::size_t i = 0; i < trail.size(); ++i) {
            trail[i]->setPosition((*history)[std::min(history->size() - 1, (i + 1) * kTrailFramesApart)]);
            trail[i]->setScale(ball.scaleX());
        }
    });
}

Pirate_Attack_View::Side Pirate_Attack_View::side(bool left) {
    if (left) return {kLeft, leftBalloons, leftSlot, leftLandings, leftCrack};
    return {kRight, rightBalloons, rightSlot, rightLandings, rightCrack};
}

void Pirate_Attack_View::Ballon_Attack_Left() {
    launch(true);
}

void Pirate_Attack_View::Ballon_Attack_Right() {
    launch(false);
}

// Starts one flight and, once the attack is on, arms the next launch of the same side, so each
// side is a chain that runs until its timer is unscheduled.
void Pirate_Attack_View::launch(bool left) {
    using namespace eng::act;
    eng::Random& random = m_services.random;
    const Side s = side(left);
    const int colour = random.range(1, 7);
    kit::playEffectAfter(*this, m_services.audio, kCannonSoundAfter, "Cannon_Sound.mp3");
    eng::Sprite* balloon = kit::addSprite(m_services.assets, *this,
                                          {.file = kit::fileName("Pirate_Ballon_%d.png", colour),
                                           .position = s.layout.launch, .scaleX = kLaunchScale,
                                           .scaleY = kLaunchScale, .z = kBalloonZ});
    // The tag keeps the colour for pop(), which picks the splash picture of the same number.
    balloon->setTag(colour);
    // Copied because the landing callback runs 2 s later, when s.slot already points at the next
    // balloon's place.
    const int slot = s.slot;
    s.balloons[static_cast<std::size_t>(slot)] = balloon;
    // An even chance: the left side draws 1 or 2 and 2 means "Crack", the right side draws 3 or 4
    // and 4 does. land() later tells the two kinds apart by the name.
    const bool crack = random.range(s.layout.firstDraw, s.layout.firstDraw + 1) == s.layout.firstDraw + 1;
    if (crack) balloon->setName("Crack");

    if (!left && !isAttackStarted) {
        // No landing callback follows, so this balloon hangs in the air and cannot damage the
        // deck. Returning here also leaves the slot index at 0, for the launch that follows its
        // pop.
        balloon->runAction(all(jumpTo(kTutorialFlight, kTutorialAt, kLobHeight, 1), scaleTo(kFlight, kTutorialScale)));
        return;
    }
    balloon->runAction(seq(all(jumpTo(kFlight, crack ? s.layout.crackTarget : s.layout.target, kLobHeight, 1),
                               scaleTo(kFlight, 1.0f)),
                           callFunc([this, left, slot] {
                               if (left) {
                                   ResetValue(slot);
                               } else {
                                   ResetValue2(slot);
                               }
                           })));
    // Runs 0, 1, ... 39, then 1 again, so slot 0 serves only the first lap. By the time an index
    // returns, its earlier flight of 2 s is long over.
    s.slot = s.slot >= kLastSlot ? 1 : s.slot + 1;

    const float again = left ? kLeftEvery : static_cast<float>(random.range(kRightEveryFrom, kRightEveryTo));
    scheduleOnce(s.layout.timer, again, [this, left] { launch(left); });
}

bool Pirate_Attack_View::onTouchesBegan(const eng::Touch& touch) {
    trackTouch(touch);
    bool popped = false;
    for (const bool left : {true, false}) {
        // The Side is a temporary, but its balloons member refers to the scene's array, so the
        // loop walks and clears the real slots.
        for (eng::Sprite*& slot : side(left).balloons) {
            if (!slot || !popBox(*slot).containsPoint(touchPoint)) continue;
            eng::Sprite* balloon = slot;
            // Must come before pop(): popping the first balloon launches the next one into this
            // same slot, and clearing it afterwards would lose that balloon to touches and to
            // land().
            slot = nullptr;
            pop(*balloon, left);
            popped = true;
        }
    }
    if (popped) playEffect("Balloon_Pop.mp3");
    if (isCannonPhase && cannon->boundingBox().containsPoint(touchPoint)) fire();
    return true;
}

void Pirate_Attack_View::pop(eng::Sprite& balloon, bool left) {
    using namespace eng::act;
    if (!isAttackStarted && hand) hand->HideHand();
    // Drops the flight together with the landing callback at its end, so a popped balloon never
    // counts as a landing.
    balloon.stopAllActions();
    balloon.setTexture(m_services.assets, kit::fileName("Pirate_Ballon_Splace_%d.png", balloon.tag()));
    // The pop counts only after the splash has shown for half a second, so the tenth pop opens the
    // cannon phase with that delay.
    balloon.runAction(seq(delay(kPopShows), hide(), callFunc([this] { ++poppedCount; }), removeSelf()));
    if (left || isAttackStarted) return;
    // Set before the launch below, which would otherwise send another waiting balloon instead of
    // starting the chain.
    isAttackStarted = true;
    Ballon_Attack_Right();
    scheduleOnce(kLeft.timer, static_cast<float>(m_services.random.range(kLeftStartsFrom, kLeftStartsTo)),
                 [this] { Ballon_Attack_Left(); });
}

void Pirate_Attack_View::ResetValue(int slot) {
    land(true, slot);
}

void Pirate_Attack_View::ResetValue2(int slot) {
    land(false, slot);
}

// Ends a flight that was not popped: counts it for its side, damages the deck, frees the slot and
// has CrackBoat() look at the totals shortly after.
void Pirate_Attack_View::land(bool left, int slot) {
    const Side s = side(left);
    eng::Sprite*& balloon = s.balloons[static_cast<std::size_t>(slot)];
    if (!balloon) return;
    ++s.landings;
    if (balloon->name() == "Crack") {
        // A sinking deck plays its own pictures.
        if (!isSinking) deck->setTexture(m_services.assets, "Pirate_bg_2.png");
    } else if (s.crack->opacity() <= kCrackGrowsUpTo) {
        // Two steps at most: 0 becomes 127, then 254, which is past the limit of 180. A third step
        // would give 381, which does not fit in eight bits and would wrap to 125, making the crack
        // paler.
        s.crack->setOpacity(static_cast<std::uint8_t>(s.crack->opacity() + kCrackStep));
    }
    balloon->stopAllActions();
    balloon->removeFromParent();
    balloon = nullptr;
    scheduleOnce("CrackBoat", 0.1f, [this] { CrackBoat(); });
}

void Pirate_Attack_View::CrackBoat() {
    using namespace eng::act;
    // Both sides must pass the limit: 9 landings on the left and 4 on the right keep the boat
    // afloat, and the fifth on the right sinks it. isSinking lets later landings through without a
    // second sinking.
    if (isSinking || leftLandings <= kLandingsToSink || rightLandings <= kLandingsToSink) return;
    isSinking = true;
    unschedule(kLeft.timer);
    unschedule(kRight.timer);
    stopFighting();
    deck->runAction(animate(m_services.assets, kit::frameFiles("Pirate_bg_%d.png", 2, 6), 0.5f));
    // The cracks lie on the planks, which the water closes over: they fade as they go down.
    rightCrack->runAction(seq(delay(0.5f), all(moveTo(3.0f, kCracksSunk), fadeOut(kCracksFade))));
    leftCrack->runAction(seq(delay(1.0f), all(moveTo(3.0f, kCracksSunk), fadeOut(kCracksFade))));
    // Behind the deck while it goes under and comes up, so the water covers it too.
    eng::Sprite* gun = cannon;
    cannon->runAction(seq(delay(1.0f), callFunc([gun] { gun->setLocalZOrder(kCannonUnderZ); }), moveTo(2.0f, kCannonSunk)));
    // Its seven frames are only ever needed after a sinking; it waits off screen until called.
    rescueBoat = kit::addRescueBoat(m_services, *this, {.position = kRescueWaits, .ripple = true});
    // By then the sinking moves are done: the cannon is down after 3 s, the right crack after 3.5
    // s and the left one after 4 s.
    scheduleOnce("Rescue_Boat", 5.0f, [this] { Rescue_Boat(); });
}

void Pirate_Attack_View::stopFighting() {
    unschedule("isLevelCompleted");
    unschedule("PirateBoatMove");
    isCannonPhase = false;
    pirateShip->stopAllActions();
    // Stopping the actions can catch the ship in the middle of a hit's rocking, so it is set level
    // by hand.
    pirateShip->setRotation(0);
    targetMark->setVisible(false);
    if (hand) hand->HideHand();
}

void Pirate_Attack_View::Rescue_Boat() {
    using namespace eng::act;
    rescueBoat.boat->runAction(moveTo(3.0f, kRescueStops));
    pirateShip->runAction(moveTo(2.0f, awayLeft(*pirateShip)));
    eng::Sprite* gun = cannon;
    cannon->runAction(seq(delay(7.0f), moveTo(2.0f, kCannonAt), callFunc([gun] { gun->setLocalZOrder(kCannonZ); })));
    std::vector<std::string> up = kit::frameFiles("Pirate_bg_%d.png", 1, 6);
    // Reversed, the deck rises through the sinking pictures and ends on number 1, the whole deck
    // that init() showed.
    std::reverse(up.begin(), up.end());
    deck->runAction(seq(delay(6.0f), animate(m_services.assets, up, 0.5f)));
    // Leaves a second to spare: the cannon is back in place 9 s after this call (7 s of waiting
    // and 2 s of moving).
    scheduleOnce("ReplaceScreen", 10.0f, [this] { ReplaceScreen(); });
}

void Pirate_Attack_View::isLevelCompleted() {
    // At least, not exactly: one touch can pop several balloons, so the count may jump from 9 to
    // 11 between two checks.
    if (poppedCount < kPopsToWin) return;
    isCannonPhase = true;
    unschedule("isLevelCompleted");
    // Stops new launches only. Balloons already in the air fly on, can still be popped, and can
    // still sink the boat during the cannon phase.
    unschedule(kLeft.timer);
    unschedule(kRight.timer);
    schedule("PirateBoatMove", kShipMoveEvery, [this](float) { PirateBoatMove(); });
    if (hand) hand->Blink(kCannonAt, 0, 1.0f, 1.0f, -1);
}

void Pirate_Attack_View::PirateBoatMove() {
    using namespace eng::act;
    pirateShip->stopAllActions();
    pirateShip->setRotation(0);
    // Draws 2 and 4 both fall to the default case, so the middle comes up half the time and each
    // side a quarter.
    const int k = m_services.random.range(1, 4);
    targetMark->setVisible(false);
    const float y = pirateShip->position().y;
    eng::Sprite* mark = targetMark;
    switch (k) {
        case 1:
            pirateShip->runAction(seq(delay(1.0f), moveTo(2.0f, {kShipRight, y})));
            break;
        case 3:
            pirateShip->runAction(seq(delay(1.0f), moveTo(2.0f, {kShipLeft, y})));
            break;
        default:
            // The ship arrives after 2 s of the 3 s between orders, so the target mark shows for
            // about a second before the next order hides it.
            pirateShip->runAction(seq(delay(1.0f), moveTo(1.0f, {kShipMiddle, y}), callFunc([mark] { mark->setVisible(true); })));
            break;
    }
}

void Pirate_Attack_View::fire() {
    using namespace eng::act;
    if (hand) hand->HideHand();
    Touch_Disable();
    playEffect("Cannon_Sound.mp3");
    eng::Sprite* ball = kit::addSprite(m_services.assets, *this,
                                       {.file = kit::fileName("Pirate_Ballon_%d.png", m_services.random.range(1, 7)),
                                        .position = kBallFrom, .scaleX = kBallScale, .scaleY = kBallScale, .z = kBallZ});
    ball->runAction(seq(all(jumpTo(kReload, kBallLands, kLobHeight, 1), scaleTo(kBallShrinks, kBallLandScale)),
                        callFunc([this, ball] { PirateBoatIntersect(*ball); }), removeSelf()));
    trailBall(*ball);
    m_cannonFired = true;
    m_missedMarks = 0;
    m_markReady = false;
    // Once the pirate is beaten the child has nothing left to do but watch.
    scheduleOnce("Touch_Enable", kReload, [this] {
        if (shipHits < kHitsToWin) Touch_Enable();
    });
}

void Pirate_Attack_View::PirateBoatIntersect(const eng::Sprite& ball) {
    using namespace eng::act;
    // A shot still in the air when the boat sank changes nothing.
    if (isSinking || !ball.boundingBox().intersectsRect(pirateShip->boundingBox())) return;
    ++shipHits;
    const bool beaten = shipHits >= kHitsToWin;
    // Only the last hit ends the sailing, and it does so before the rocking is added, which would
    // be stopped too. Earlier hits rock the ship while it sails on.
    if (beaten) pirateShip->stopAllActions();
    pirateShip->runAction(seq(rotateTo(0.2f, 10), rotateTo(0.1f, 0), rotateTo(0.2f, -10), rotateTo(0.2f, 0)));
    if (beaten) beatPirate();
}

void Pirate_Attack_View::beatPirate() {
    using namespace eng::act;
    targetMark->setPosition(kAway);
    targetMark->setVisible(false);
    // Another sailing order would stop the ship's departure below and send it back to one of its
    // three places.
    unschedule("PirateBoatMove");
    Touch_Disable();
    isCannonPhase = false;
    // The wait lets the 0.7 s of rocking from the last hit play out before the ship leaves.
    pirateShip->runAction(seq(delay(2.0f), moveTo(2.0f, awayLeft(*pirateShip))));
    cloud.label->setString("Yes. The pirate \nis gone now.");
    // The result picks between the two closings below; the spoken line pirate_gone.wav belongs to
    // the one without a reward.
    const bool reward = rewardThenLeave({.boxAfter = 8.0f, .leaveWithReward = 12.0f, .leaveWithout = 10.0f},
                                        [this] { ReplaceScreen(); });
    if (reward) {
        if (hand) hand->Particle(kCentre, 5.5f, true);
        kit::showTalkingCloud(cloud, 3.0f, 4.0f);
    } else {
        if (hand) hand->Particle(kCentre, 8.0f, true);
        kit::showTalkingCloud(cloud, 2.0f, 4.0f);
        kit::playEffectAfter(*this, m_services.audio, 3.0f, "pirate_gone.wav");
    }
}

void Pirate_Attack_View::ReplaceScreen() {
    playEffect("get_rid_of.wav");
    missionExitRule(m_services, snapshotCopy());
}

void Pirate_Attack_View::playEffect(const char* file) {
    m_services.audio.playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
