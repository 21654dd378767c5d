/*
 * Runs one drag errand from the table it is given. init builds the scenery, the boat and then the
 * sprites that may hang from it, and starts the hint and the opening lines. The touch methods feed
 * a ZoneDrag: a pick-up swaps the resting figure for the carried copy, a miss sends the copy home,
 * and a hit goes to delivered. That method starts every later step on its own delay from the drop
 * and ends in ReplaceScreen, which picks the way out by how the errand is counted.
 */
#include "scenes/missions/errand_view.hpp"

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/actions.hpp"
#include "kit/animations.hpp"
#include "kit/hand_indication.hpp"
#include "scenes/trip/mission_exit.hpp"

namespace {

constexpr const char* kPointerFile = "Hand_Indication.png";
constexpr int kPointerZ = 5000;
constexpr eng::Vec2 kFingertip{0.3f, 1.0f};
constexpr float kHopHeight = 50.0f;
// The boat's departure after a loading: it turns to face the open sea, then sails.
constexpr float kTurnAfter = 1.0f;
constexpr float kTurn = 0.1f;
// With the two waits the boat starts to turn 1.0 s after the drop, has turned at 1.1, sails from
// 1.6 and arrives at 3.6. An exit timed earlier than that cuts the sail short.
constexpr float kSailAfterTurn = 0.5f;
constexpr float kSail = 2.0f;

}  // namespace

// The table is kept by reference, not copied, so it must outlive the scene.
Errand_View::Errand_View(eng::Services& services, const ErrandDef& def) : kit::SceneLayer(services), m_def(def) {}

bool Errand_View::init() {
    eng::AssetCatalog& assets = m_services.assets;
    if (m_def.handGlobal) hand = addHand(*m_def.handGlobal);

    // Grows as the pieces are made, since a piece's parent number is an index into it. A piece can
    // therefore hang only from one listed before it.
    std::vector<eng::Sprite*> scenery;
    for (const ErrandPiece& piece : m_def.scenery) {
        eng::Sprite* sprite = addPiece(piece, scenery);
        scenery.push_back(sprite);
        if (piece.goneAtPickup) m_goneAtPickup.push_back(sprite);
    }
    buildBoat(m_def.boat);

    draggedSprite = addPiece(m_def.dragged, scenery);
    drag = kit::ZoneDrag(draggedSprite, m_def.drag);
    if (m_def.standIn) standInSprite = addPiece(*m_def.standIn, scenery);
    landedSprite = addPiece(m_def.landed, scenery);
    startPointer();

    for (const ErrandLine& line : m_def.opening) {
        kit::TalkingCloud cloud = kit::addTalkingCloud(assets, *this, {.side = line.side, .position = line.at,
                                                                       .text = line.text, .fontSize = line.fontSize});
        kit::speakLine(*this, m_services.audio, cloud, line.voice, line.wait, line.hold);
        openingClouds.push_back(cloud);
    }
    // The cloud is made now but stays unspoken until delivered runs.
    if (const auto& line = m_def.thanks) {
        thanksCloud = kit::addTalkingCloud(assets, *this, {.side = line->side, .position = line->at,
                                                           .text = line->text, .fontSize = line->fontSize});
    }

    finishInit({.inputDelay = m_def.inputDelay, .keyBackDelay = 2.0f, .backButtonScaleX = m_def.backButtonScaleX});
    return true;
}

eng::Sprite* Errand_View::addPiece(const ErrandPiece& piece, const std::vector<eng::Sprite*>& built) {
    eng::Node* parent = this;
    if (piece.parent == ErrandPiece::kHull) {
        parent = boat().hull;
    } else if (piece.parent >= 0) {
        // Parent 2 means the third scenery piece. A number past those built so far makes at()
        // throw.
        parent = built.at(static_cast<std::size_t>(piece.parent));
    }
    // A copy, because the table is const and the numbered file name is worked out afresh for each
    // scene: with the global at 3, "%d" becomes 3.
    kit::SpriteDef def = piece.sprite;
    if (piece.numberedBy) def.file = kit::fileName(def.file.c_str(), *piece.numberedBy);
    // Returns before the eye overlay is added, so blinkingEyes has no effect on a lost boy piece.
    if (piece.lostBoy) return kit::addLostBoy(m_services, *parent, def, *piece.lostBoy);
    eng::Sprite* sprite = kit::addSprite(m_services.assets, *parent, def);
    if (piece.blinkingEyes) kit::addBlinkingEyes(m_services.assets, m_services.random, *sprite, piece.blinkingEyes);
    return sprite;
}

void Errand_View::startPointer() {
    using namespace eng::act;
    const ErrandPointer& p = m_def.pointer;
    if (p.tutorialHand) {
        if (hand) hand->OneWayMove(p.from, p.to, 0, p.wait, p.stroke, 1.0f, p.strokes);
        // pointerSprite stays null on this path, which is what delivered tests for.
        return;
    }
    // Its fingertip touches the point, as the tutorial hand's does: centred, the hand would cover
    // the very thing it shows.
    pointerSprite = kit::addSprite(m_services.assets, *this, {.file = kPointerFile, .position = p.from, .z = kPointerZ,
                                                              .visible = p.shownAtStart, .anchor = kFingertip});
    // One cycle lasts wait plus stroke: 1 s and 2 s would make 3 s. The jump back to the start is
    // instant, so the pointer rests there through the next wait. The show() in every cycle also
    // brings back a pointer that was hidden at a pick-up but not stopped.
    auto stroke = seq(delay(p.wait), show(), moveTo(p.stroke, p.to), place(p.from));
    // The sign is tested before the cast, as -1 made unsigned would be a huge count.
    pointerSprite->runAction(p.strokes < 0 ? repeatForever(std::move(stroke))
                                           : repeat(std::move(stroke), static_cast<std::uint32_t>(p.strokes)));
}

bool Errand_View::onTouchesBegan(const eng::Touch& touch) {
    trackTouch(touch);
    if (drag.pickUp(touchPoint)) pickedUp();
    return true;
}

void Errand_View::onTouchesMoved(const eng::Touch& touch) {
    trackTouch(touch);
    drag.follow(touchPoint);
}

void Errand_View::onTouchesEnded(const eng::Touch& touch) {
    trackTouch(touch);
    pressBackButtonIfHit();
    // Read at release, so the zone is wherever the sprite stands by then. A hidden landed sprite
    // still supplies its box.
    const eng::Rect zone = m_def.dropOnHull ? boat().hull->boundingBox() : landedSprite->boundingBox();
    switch (drag.drop(zone, [this] {
        // Runs once a missed sprite is home. It undoes the swap made in pickedUp and gives back
        // the input that the Miss case below took away.
        if (standInSprite) {
            draggedSprite->setVisible(false);
            standInSprite->setVisible(true);
        }
        if (m_def.inputOffWhileReturning) Touch_Enable();
    })) {
        case kit::ZoneDrag::Drop::NotDragging:
            return;
        case kit::ZoneDrag::Drop::Miss:
            if (m_def.inputOffWhileReturning) Touch_Disable();
            return;
        case kit::ZoneDrag::Drop::Hit:
            delivered();
            return;
    }
}

void Errand_View::Tap_Sound() {
    m_services.audio.playEffect(m_def.tapSound, false, 1.0f, 0.0f, 1.0f);
}

void Errand_View::ReplaceScreen() {
    eng::Sprite* snapshot = boat().snapshot;
    switch (m_def.count) {
        case ErrandCount::Never:
            app::replaceSceneByName(m_services, "Level_Screen", 0.0f, snapshot);
            return;
        case ErrandCount::AtDrop:
            // False because delivered has already raised the counter; true would count the errand
            // a second time.
            missionExitRule(m_services, snapshot, 0.0f, false);
            return;
        case ErrandCount::AtExit:
            missionExitRule(m_services, snapshot, 0.0f, true);
            return;
    }
}

void Errand_View::pickedUp() {
    if (m_def.pickUpSound) m_services.audio.playEffect(m_def.pickUpSound, false, 1.0f, 0.0f, 1.0f);
    if (m_def.pointer.tutorialHand) {
        if (hand) hand->HideHand();
    } else {
        // Without this stop the cycle runs on, and its next show() makes the pointer visible
        // again.
        if (m_def.pointer.goneAtPickup) pointerSprite->stopAllActions();
        pointerSprite->setVisible(false);
    }
    for (eng::Sprite* sprite : m_goneAtPickup) sprite->setVisible(false);
    if (standInSprite) {
        standInSprite->setVisible(false);
        draggedSprite->setVisible(true);
    }
}

void Errand_View::delivered() {
    using namespace eng::act;
    eng::Audio& audio = m_services.audio;
    if (m_def.inputOffAtDrop) Touch_Disable();
    if (m_def.flagAtDrop) *m_def.flagAtDrop = m_def.flagValue;
    if (m_def.count == ErrandCount::AtDrop) ++HowMuchLvlComplted;
    // A pointer still cycling would point at an errand already done.
    if (pointerSprite) {
        pointerSprite->stopAllActions();
        pointerSprite->setVisible(false);
    }

    // Hops of 0.5 and 0.3 s give landed = 0.8, the moment the dragged sprite hides, the landed one
    // shows and the sound plays. With no hops all three come at once.
    std::vector<eng::ActionPtr> hops;
    float landed = 0.0f;
    for (const ErrandHop& hop : m_def.landing) {
        hops.push_back(jumpTo(hop.seconds, hop.to, kHopHeight, 1));
        landed += hop.seconds;
    }
    hops.push_back(hide());
    draggedSprite->runAction(sequence(std::move(hops)));
    landedSprite->runAction(seq(delay(landed), show()));
    if (m_def.putSound) kit::playEffectAfter(*this, audio, landed, "Put.mp3");

    // The wait counts from the drop, not from the landing, so the thanks can begin while the
    // sprite is still in the air. The cheer and the boat are timed the same way.
    if (const auto& line = m_def.thanks) kit::speakLine(*this, audio, thanksCloud, line->voice, line->wait, line->hold);
    if (m_def.cheerAt) scheduleOnce("particle", *m_def.cheerAt, [this] { particle(); });
    if (m_def.sailOffTo) {
        const kit::BoatDef& b = m_def.boat;
        // The negative x scale mirrors the hull, keeping its size: 0.8 goes to -0.8.
        boat().hull->runAction(seq(delay(kTurnAfter), scaleTo(kTurn, -b.scaleX, b.scaleY), delay(kSailAfterTurn),
                                   moveTo(kSail, *m_def.sailOffTo)));
    }
    auto leave = [this] { ReplaceScreen(); };
    if (m_def.stickerStop) {
        rewardThenLeave(m_def.finale, leave);
    } else {
        scheduleOnce("ReplaceScreen", m_def.finale.leaveWithout, leave);
    }
}
