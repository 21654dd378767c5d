#include "scenes/missions/fishing_near_view.hpp"

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/label.hpp"
#include "kit/animations.hpp"
#include "kit/hand_indication.hpp"
#include "kit/sprite_def.hpp"
#include "scenes/trip/mission_exit.hpp"

namespace {

constexpr eng::Vec2 kCentre{512, 384};
constexpr eng::Vec2 kHull{180, 466};
constexpr float kHullScale = 0.8f;

// The fisherman's house; on the return visit it comes a little closer.
constexpr eng::Vec2 kHouseAt{756, 493};
constexpr eng::Vec2 kHouseAtReturn{777, 497};
constexpr float kHouseScaleReturn = 1.2f;
constexpr eng::Vec2 kFishermanInHouse{22, 160};

constexpr eng::Vec2 kWendoCloudAt{223, 567};
constexpr eng::Vec2 kFishermanCloudAt{537, 517};

// The return visit's baskets.
constexpr eng::Vec2 kBasketOnDeck{487, 274};  // in the hull
constexpr eng::Vec2 kBasketPickUp{317, 460};
// A missed basket comes to rest 29 units left of the first pick-up point and 12 higher in y, so
// the second try starts from a slightly different place.
constexpr eng::Vec2 kBasketHomeAfterMiss{288, 472};
constexpr eng::Vec2 kBasketDelivered{687, 448};
constexpr float kBasketScale = 1.2f;
constexpr int kDraggedZ = 5;
constexpr float kJump = 0.5f;
constexpr float kJumpHeight = 50.0f;

constexpr eng::Vec2 kHintTo{694, 405};
constexpr eng::Vec2 kStarsAt{515, 384};

// First visit: the two lines, then the fishing game.
constexpr float kFishermanSpeaks = 1.3f;
constexpr float kFishermanHolds = 2.5f;
constexpr float kWendoSpeaks = 4.3f;
constexpr float kWendoHolds = 3.0f;
// The fisherman's cloud is open from 1.3 to 3.8 s and Wendo's from 4.3 to 7.3, which leaves 1.7 s
// before the game. Lengthening a line means moving the times after it.
constexpr float kToTheGame = 9.0f;

// Return visit, from the scene's start and then from the delivery.
constexpr float kHintDelay = 1.0f;
constexpr float kHintStroke = 1.0f;
constexpr float kHereAreYourFish = 1.0f;
constexpr float kHereAreYourFishHolds = 2.0f;
constexpr float kThankYou = 1.0f;
constexpr float kThankYouHolds = 2.0f;
constexpr float kStarsAfter = 4.0f;
// Counted from the delivery, the basket lands at 0.5 s, the thanks run from 1.0 to 3.0 and the
// stars follow at 4.0. The earlier of the two exits, at 7.0, must stay behind them all.
constexpr kit::FinaleDef kFinale{.boxAfter = 3.0f, .leaveWithReward = 8.0f, .leaveWithout = 7.0f};

}  // namespace

std::unique_ptr<Fishing_Near_View> Fishing_Near_View::create(eng::Services& services) {
    return kit::createLayer<Fishing_Near_View>(services);
}

std::unique_ptr<eng::Scene> Fishing_Near_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Fishing_Near_View>(services, "Fishing_Near_View", snapshot, _sprt_FNV);
}

bool Fishing_Near_View::init() {
    eng::AssetCatalog& assets = m_services.assets;
    // Read once, so the house, the texts and the course of play agree within one scene.
    const bool returnVisit = isFishingCompleted;

    hand = addHand(hnd_FNV);
    kit::addSprite(assets, *this, {.file = "Sky_BackGround.png", .position = kCentre});
    kit::addSprite(assets, *this, {.file = "water_repeat.png", .position = kCentre});
    buildBoat({.position = kHull, .scaleX = kHullScale, .scaleY = kHullScale, .package = true});
    buildHouse(returnVisit);

    // Both clouds are made for either visit, but the speaking order turns round: the fisherman
    // opens the first visit, while on the return Wendo speaks first and the fisherman only after
    // the delivery.
    wendoCloud = kit::addTalkingCloud(assets, *this, {.side = kit::CloudSide::Left, .position = kWendoCloudAt,
                                                      .text = returnVisit ? "Here are your fish \n friend."
                                                                          : "No problem, I will \ncatch them for you.",
                                                      .fontSize = 22});
    fishermanCloud = kit::addTalkingCloud(assets, *this, {.side = kit::CloudSide::Right, .position = kFishermanCloudAt,
                                                          .text = returnVisit ? "Thank you, Wendo."
                                                                              : "Your boat sound made \nall fish escaped.",
                                                          .fontSize = 20});
    if (returnVisit) {
        playReturnVisit();
    } else {
        playFirstVisit();
    }
    finishInit();
    return true;
}

void Fishing_Near_View::buildHouse(bool returnVisit) {
    eng::AssetCatalog& assets = m_services.assets;
    // The parts below are children of the house, so its scale carries them along. On the return
    // the fisherman's offset of 22, 160 comes out as 26.4, 192 on the layer.
    const float scale = returnVisit ? kHouseScaleReturn : 1.0f;
    house = kit::addSprite(assets, *this, {.file = "Fishing_House_1.png", .position = returnVisit ? kHouseAtReturn : kHouseAt,
                                           .scaleX = scale, .scaleY = scale});
    kit::addSprite(assets, *house, {.file = "Fishing_House_2.png", .atParentCentre = true});
    fisherman = kit::addSprite(assets, *house, {.file = "fishing_body.png", .position = kFishermanInHouse});
    kit::addSprite(assets, *fisherman, {.file = "Fishing_eye_open.png", .atParentCentre = true});
    kit::addBlinkingEyes(assets, m_services.random, *fisherman, "Fishing_eye_close.png");
    // Kept in a field because deliverBasket swaps its texture for the happy face.
    fishermanFace = kit::addSprite(assets, *fisherman, {.file = "Fishing_Ex_sad.png", .atParentCentre = true});
}

void Fishing_Near_View::playFirstVisit() {
    eng::Audio& audio = m_services.audio;
    kit::speakLine(*this, audio, fishermanCloud, "fish_escape.wav", kFishermanSpeaks, kFishermanHolds, Scale_XY);
    kit::speakLine(*this, audio, wendoCloud, "no_problem_I_catch.wav", kWendoSpeaks, kWendoHolds, Scale_XY);
    // Nothing the child does is needed here; this timer alone leads on to the game.
    scheduleOnce("replaceScreen", kToTheGame, [this] { replaceScreen(); });
}

void Fishing_Near_View::playReturnVisit() {
    eng::AssetCatalog& assets = m_services.assets;
    deckBasket = kit::addSprite(assets, *m_boat.hull, {.file = "fish_store_full.png", .position = kBasketOnDeck,
                                                       .scaleX = kBasketScale, .scaleY = kBasketScale});
    draggedBasket = kit::addSprite(assets, *this, {.file = "fish_store_full.png", .position = kBasketPickUp,
                                                   .scaleX = kBasketScale, .scaleY = kBasketScale, .z = kDraggedZ,
                                                   .visible = false});
    deliveredBasket = kit::addSprite(assets, *this, {.file = "fish_store_full.png", .position = kBasketDelivered,
                                                     .scaleX = kBasketScale, .scaleY = kBasketScale, .visible = false});
    basketDrag = kit::ZoneDrag(draggedBasket, {.home = kBasketHomeAfterMiss, .restZ = kDraggedZ, .draggedZ = kDraggedZ,
                                               .returnSeconds = kJump, .returnHeight = kJumpHeight,
                                               .snapToFinger = false});

    if (hand) hand->OneWayMove(kBasketPickUp, kHintTo, 0, kHintDelay, kHintStroke, 1.0f, -1);
    kit::speakLine(*this, m_services.audio, wendoCloud, "here_are_your_fish.wav", kHereAreYourFish,
                   kHereAreYourFishHolds, Scale_XY);
}

bool Fishing_Near_View::onTouchesBegan(const eng::Touch& touch) {
    trackTouch(touch);
    // The dragged basket is hidden while it rests, but its box is where the child picks it up.
    if (!basketDrag.pickUp(touchPoint)) return true;
    // From here on the baskets are used without a null check, which holds because only
    // playReturnVisit gives the drag a sprite to pick up.
    m_services.audio.playEffect("Pick.mp3", false, 1.0f, 0.0f, 1.0f);
    if (hand) hand->HideHand();
    deckBasket->setVisible(false);
    draggedBasket->setVisible(true);
    return true;
}

void Fishing_Near_View::onTouchesMoved(const eng::Touch& touch) {
    trackTouch(touch);
    basketDrag.follow(touchPoint);
}

void Fishing_Near_View::onTouchesEnded(const eng::Touch& touch) {
    trackTouch(touch);
    // Comes before the basket check, so the back button works on the first visit too.
    pressBackButtonIfHit();
    // Null on the first visit, when there is no box to drop on.
    if (!deliveredBasket) return;
    // The callback runs when a missed basket has jumped home, after this method has returned, so
    // it captures the two pointers by value.
    eng::Sprite* onDeck = deckBasket;
    eng::Sprite* dragged = draggedBasket;
    const auto drop = basketDrag.drop(deliveredBasket->boundingBox(), [onDeck, dragged] {
        dragged->setVisible(false);
        onDeck->setVisible(true);
    });
    // A miss needs nothing more here, as the drag itself sends the basket back.
    if (drop == kit::ZoneDrag::Drop::Hit) deliverBasket();
}

void Fishing_Near_View::deliverBasket() {
    using namespace eng::act;
    eng::Audio& audio = m_services.audio;
    // The jump and the delay below share kJump, so the copy hides just as the delivered basket
    // appears in the same spot. Both are children of the layer, which lets one's position serve as
    // the other's target.
    draggedBasket->runAction(seq(jumpTo(kJump, deliveredBasket->position(), kJumpHeight, 1), hide()));
    deliveredBasket->runAction(seq(delay(kJump), show()));
    // Changes at once, half a second before the basket lands.
    fishermanFace->setTexture(m_services.assets, "Fishing_Exp_happy.png");
    if (hand) hand->Particle(kStarsAt, kStarsAfter, true);
    kit::playEffectAfter(*this, audio, kJump, "Put.mp3");
    kit::speakLine(*this, audio, fishermanCloud, "thank_you_wendo.wav", kThankYou, kThankYouHolds, Scale_XY);
    rewardThenLeave(kFinale, [this] { replaceScreen(); });
}

void Fishing_Near_View::replaceScreen() {
    // The flag is read again at the exit: still false on the first visit, it leads to the game,
    // and once true it ends the mission instead.
    if (isFishingCompleted) {
        missionExitRule(m_services, m_boat.snapshot);
        return;
    }
    app::replaceSceneByName(m_services, "Fishing_View", 0.0f, m_boat.snapshot);
}
