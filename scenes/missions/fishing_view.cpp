#include "scenes/missions/fishing_view.hpp"

#include <functional>
#include <vector>

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/draw_node.hpp"
#include "kit/animations.hpp"
#include "kit/hand_indication.hpp"
#include "kit/idle_hint.hpp"
#include "kit/sprite_def.hpp"

namespace {

constexpr eng::Vec2 kCentre{512, 384};
// Small enough that the whole boat, cabin and flag included, shows below the screen's top edge,
// its waterline on the sea's surface as before; mirrored: it faces the open sea on the left.
constexpr eng::Vec2 kHull{860, 621};
constexpr float kHullScale = 0.5f;

constexpr eng::Vec2 kWendoOnDeck{523, 316};  // in the hull
constexpr float kWendoScale = 1.2f;          // mirrored back inside the mirrored hull
constexpr eng::Vec2 kBasketOnDeck{334, 229};
constexpr float kBasketScale = 1.2f;

constexpr eng::Vec2 kPanelAt{69, 371};
constexpr int kPanelZ = 60;
constexpr eng::Vec2 kSlotsInPanel[] = {{86, 441}, {86, 292}, {86, 117}};
constexpr float kPanelFishScale = 0.8f;
// The panel's lower-left corner sits 90 above the screen's bottom edge.
constexpr eng::Vec2 kPanelToScreen{0, 90};
constexpr eng::Vec2 kSparkleAbove{0, 70};

constexpr int kHookZ = 50;
constexpr int kLineZ = 50;
constexpr float kLineRadius = 3.0f;
constexpr eng::Color4F kLineColour{0.0f, 0.0f, 0.0f, 0.6f};
// The rod from Wendo's hands (in the hull's space) out to its tip, drawn over the bow it
// reaches past: wood in the game's dark outline.
constexpr eng::Vec2 kHandsOnDeck{566, 324};
constexpr float kRodRadius = 2.6f, kRodOutline = 1.6f;
constexpr eng::Color4F kRodWood{0.54f, 0.35f, 0.2f, 1.0f};
constexpr eng::Color4F kRodInk{0.18f, 0.14f, 0.27f, 1.0f};
constexpr float kHookOut = 0.6f;
constexpr float kHookBack = 0.5f;
constexpr float kHighestCast = 550.0f;
// A child who has not cast for 5 s is shown where a wanted fish is: long enough to look at the
// panel and the fish first, short enough that the game does not seem to stand still.
constexpr float kCastHintAfter = 5.0f;
constexpr int kPointingDown = 180;

constexpr float kHookedFishScale = 0.8f;
constexpr float kWriggle = 0.8f;
constexpr int kWrongFishZ = 20;
constexpr int kCaughtFishZ = 500;
// A caught fish needs 0.1 + 0.5 + 1.0 = 1.6 s to reach its slot, while the hook is home 0.5 s
// after the catch.
constexpr float kCaughtShrink = 0.1f;
constexpr float kCaughtToRod = 0.5f;
constexpr float kCaughtToSlot = 1.0f;
constexpr float kSparkleDelay = 0.1f;

// The win: each wanted fish jumps from its slot into the basket on deck.
constexpr float kJumpStarts[] = {3.0f, 3.5f, 4.0f};
constexpr float kJumpSeconds = 2.0f;
constexpr float kJumpHeight = 100.0f;
// In the panel's coordinates, since the jumping fish are the panel's children; with kPanelToScreen
// added it is (937, 685) on screen.
constexpr eng::Vec2 kBasketInPanel{937, 595};
constexpr float kJumpFishScale = 0.9f;
// Slot 2 lands at 3.5 + 2.0 = 5.5 s, between the first landing at 5.0 s and the last at 6.0 s.
constexpr int kBasketFullAfterSlot = 2;
// Counted from the win, so 3 s remain after the last landing at 6.0 s.
constexpr float kBackToTheFisherman = 9.0f;

// One step of a fish's swim loop.
struct SwimStep {
    enum Kind { FlipOn, FlipOff, Wait, Move } kind;
    float seconds = 0.0f;
    eng::Vec2 to{};
};
constexpr SwimStep flipOn{SwimStep::FlipOn};
constexpr SwimStep flipOff{SwimStep::FlipOff};
constexpr SwimStep wait(float s) { return {SwimStep::Wait, s}; }
constexpr SwimStep move(eng::Vec2 to, float s) { return {SwimStep::Move, s, to}; }

struct SwimLoop {
    // Only places the fish at the beginning. Later laps go on from the last Move's target: fish 1
    // starts at y 214 but begins its second lap at y 220.
    eng::Vec2 start;
    std::vector<SwimStep> steps;
};

// The fish face left as drawn, except 2, 6 and 8, which start their loops towards the right.
const SwimLoop kSwimLoops[Fishing_View::kFishKinds] = {
    {{1100, 214}, {flipOn, move({15, 214}, 15), flipOff, move({1100, 220}, 12), flipOn}},
    {{-10, 334}, {flipOn, wait(2), move({1017, 334}, 12), flipOff, wait(1), move({10, 334}, 10), flipOn}},
    {{1150, 204}, {flipOn, wait(2), move({-20, 210}, 18), flipOff, move({1110, 210}, 10), flipOn}},
    {{1150, 384}, {flipOn, wait(5), move({-10, 414}, 18), flipOff, move({1500, 428}, 12), flipOn}},
    {{-120, 264}, {wait(10), move({1024, 270}, 19), wait(2), flipOn, move({100, 380}, 11.5f), flipOff}},
    {{1199, 369}, {wait(8), move({100, 378}, 11), flipOn, move({1200, 369}, 10), flipOff}},
    {{1050, 439}, {flipOn, wait(1), move({10, 440}, 15), wait(1), flipOff, move({1013, 330}, 7.5f), flipOn}},
    {{-50, 315}, {flipOn, wait(2), move({1050, 320}, 18), flipOff, move({-100, 320}, 8), flipOn}},
};

// Turns a table row into one endless action. Moves have fixed durations, so speed follows from
// distance: fish 1 first covers 1100 - 15 = 1085 units in 15 s, about 72 a second.
eng::ActionPtr swimLoop(const SwimLoop& loop) {
    using namespace eng::act;
    std::vector<eng::ActionPtr> steps;
    for (const SwimStep& step : loop.steps) {
        switch (step.kind) {
            case SwimStep::FlipOn: steps.push_back(flipX(true)); break;
            case SwimStep::FlipOff: steps.push_back(flipX(false)); break;
            case SwimStep::Wait: steps.push_back(delay(step.seconds)); break;
            case SwimStep::Move: steps.push_back(moveTo(step.seconds, step.to)); break;
        }
    }
    return repeatForever(sequence(std::move(steps)));
}

// Slots count from 1, the array from 0. A caught fish is a child of the layer, not of the panel,
// so it needs the slot in screen coordinates: slot 1 gives (86, 441) + (0, 90) = (86, 531).
eng::Vec2 slotOnScreen(int slot) {
    return kSlotsInPanel[slot - 1] + kPanelToScreen;
}

}  // namespace

// The fishing line: redrawn in the action phase, after the hook (added before it) has moved,
// so the line's end never trails a frame behind the hook.
class Fishing_View::FishingLine : public eng::DrawNode {
public:
    // Empty until the first cast, so no line is drawn before then.
    std::function<void()> redraw;
    void advance(float) override {
        if (redraw) redraw();
    }
};

std::unique_ptr<Fishing_View> Fishing_View::create(eng::Services& services) {
    return kit::createLayer<Fishing_View>(services);
}

std::unique_ptr<eng::Scene> Fishing_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Fishing_View>(services, "Fishing_View", snapshot, _sprt_FV);
}

bool Fishing_View::init() {
    eng::AssetCatalog& assets = m_services.assets;
    eng::Random& random = m_services.random;

    for (int slot = 1; slot <= kSlots; ++slot) wantedFish[slot] = random.range(1, kFishKinds);
    Check_Arry_DUP();

    hand = addHand(hnd_FV);
    kit::addSprite(assets, *this, {.file = "Sky_BackGround.png", .position = kCentre});
    kit::addSprite(assets, *this, {.file = "Fishing_bg1.png", .position = kCentre});
    buildBoat({.position = kHull, .scaleX = -kHullScale, .scaleY = kHullScale, .captain = false, .package = true});
    wendo = kit::addSprite(assets, *m_boat.hull, {.file = "Fishing_Cher_body.png", .position = kWendoOnDeck,
                                                  .scaleX = -kWendoScale, .scaleY = kWendoScale, .z = 4});
    kit::addBlinkingEyes(assets, random, *wendo, "Fishing_Cher_eye_close.png");
    wendoFace = kit::addSprite(assets, *wendo, {.file = "Fishing_cher_happy.png", .atParentCentre = true});
    basket = kit::addSprite(assets, *m_boat.hull, {.file = "fish_store_empty.png", .position = kBasketOnDeck,
                                                   .scaleX = -kBasketScale, .scaleY = kBasketScale});

    panel = kit::addSprite(assets, *this, {.file = "Fishing_Panel.png", .position = kPanelAt, .z = kPanelZ});
    for (int slot = 1; slot <= kSlots; ++slot) {
        const kit::SpriteDef inSlot{.position = kSlotsInPanel[slot - 1], .scaleX = kPanelFishScale,
                                    .scaleY = kPanelFishScale};
        kit::SpriteDef shadow = inSlot;
        shadow.file = kit::fileName("Fish_Shadow_%d.png", wantedFish[slot]);
        kit::addSprite(assets, *panel, shadow);
        kit::SpriteDef caught = inSlot;
        caught.file = kit::fileName("Panel_Inner_Fish_%d.png", wantedFish[slot]);
        caught.visible = false;
        panelFish[slot] = kit::addSprite(assets, *panel, caught);
    }

    hook = kit::addSprite(assets, *this, {.file = "Fishing_Node.png", .position = kRodTip, .z = kHookZ,
                                          .anchor = eng::Vec2{0.5f, 1.0f}});
    for (int n = 1; n <= kFishKinds; ++n) {
        swimmingFish[n] = kit::addSprite(assets, *this, {.file = kit::fileName("Fish_%d.png", n),
                                                         .position = kSwimLoops[n - 1].start, .scaleX = -Scale_XY});
    }
    // A wrong fish hangs by its mouth from the hook's lower-left corner.
    for (int n = 1; n <= kFishKinds; ++n) {
        hookedFish[n] = kit::addSprite(assets, *hook, {.file = kit::fileName("Fish_%d.png", n), .scaleX = -kHookedFishScale,
                                                       .scaleY = kHookedFishScale, .visible = false});
    }
    auto rod = std::make_unique<eng::DrawNode>();
    const eng::Vec2 hands = m_boat.hull->convertToWorldSpace(kHandsOnDeck);
    rod->drawSegment(hands, kRodTip, kRodRadius + kRodOutline, kRodInk);
    rod->drawSegment(hands, kRodTip, kRodRadius, kRodWood);
    addChild(std::move(rod), kLineZ);
    m_line = addChild(std::make_unique<FishingLine>(), kLineZ);
    fishingLine = m_line;

    FishAnimation();
    finishInit({.backButtonScaleX = 1.0f});
    schedule("isLevelCompleted", 0.0f, [this](float) { isLevelCompleted(); });
    idleHint = kit::addIdleHint(m_services, *this, {.wanted = [this] { return wantedHint(); }});
    return true;
}

std::optional<kit::HintGesture> Fishing_View::wantedHint() const {
    if (m_hookOut || panel->opacity() != kCastingOpacity) return std::nullopt;
    const float width = m_services.director.winSize().width;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const eng::Sprite* fish = swimmingFish[static_cast<std::size_t>(wantedFish[slot])];
        if (!fish || !fish->isVisible() || fish->opacity() != kCatchableOpacity) continue;
        // The hook hangs below the point cast to: a tap just over the fish's back still hooks
        // it, and the hand points down at it from above, in the water it leaves clear.
        const eng::Rect box = fish->boundingBox();
        const eng::Vec2 at{box.midX(), box.maxY() + hook->boundingBox().size.height / 2};
        if (at.x < 0 || at.x > width || at.y > kHighestCast || panel->boundingBox().containsPoint(at)) continue;
        return kit::HintGesture{.kind = kit::HintGesture::Kind::Tap, .at = at, .angle = kPointingDown,
                                .idleSeconds = kCastHintAfter};
    }
    return std::nullopt;
}

// Starts over after each redraw, since the new number may clash with a slot already compared. With
// 5, 5, 2, slot 2 is redrawn; if it becomes 2, the next pass finds it equal to slot 3 and redraws
// that one. Four numbers for three slots always leave a free one. The slots must differ because
// there is just one swimming fish of each kind to catch.
void Fishing_View::Check_Arry_DUP() {
    for (bool again = true; again;) {
        again = false;
        for (int a = 1; a <= kSlots && !again; ++a) {
            for (int b = a + 1; b <= kSlots && !again; ++b) {
                if (wantedFish[a] != wantedFish[b]) continue;
                Change_DUP_Val(b);
                again = true;
            }
        }
    }
}

// The low two bits give 0 to 3, so the result is 1 to 4; it may equal the old number, which the
// caller's next pass notices.
void Fishing_View::Change_DUP_Val(int slot) {
    wantedFish[slot] = 1 + static_cast<int>(m_services.random.next32() & 3u);
}

void Fishing_View::FishAnimation() {
    for (int n = 1; n <= kFishKinds; ++n) swimmingFish[n]->runAction(swimLoop(kSwimLoops[n - 1]));
}

bool Fishing_View::onTouchesBegan(const eng::Touch& touch) {
    using namespace eng::act;
    trackTouch(touch);
    // One cast at a time: a caught fish switches touch back on when it reaches the panel,
    // which may be while a later cast is still out.
    if (m_hookOut || panel->opacity() != kCastingOpacity) return true;
    // A tap on the panel or above y 550 is accepted as a touch but casts nothing.
    if (panel->boundingBox().containsPoint(touchPoint) || touchPoint.y > kHighestCast) return true;

    m_hookOut = true;
    Touch_Disable();
    // The hit test sits between the two moves, so it sees the hook at the tapped point. The way
    // back follows whether or not a fish was hit.
    hook->runAction(seq(moveTo(kHookOut, touchPoint), callFunc([this] { CheckInterSectOrnot(); }),
                        moveTo(kHookBack, kRodTip), callFunc([this] {
                            m_hookOut = false;
                            Touch_Enable();
                        })));
    // Set before the hit test can run, which is 0.6 s away, so it does not overwrite the 2 of a
    // catch.
    castResult = 1;
    // From the first cast on, every frame.
    m_line->redraw = [this] { DrawLine(); };
    return true;
}

void Fishing_View::DrawLine() {
    // Without this, each frame would add a segment to those already drawn.
    fishingLine->clear();
    fishingLine->drawSegment(kRodTip, hook->position(), kLineRadius, kLineColour);
}

// Fish are tested in the order of their numbers and the first hit ends the search, so one cast
// affects one fish at most. If fish 3 and 5 both touch the hook and only 5 is wanted, 3 is hung on
// the hook and 5 swims on.
void Fishing_View::CheckInterSectOrnot() {
    const eng::Rect hookBox = hook->boundingBox();
    for (int n = 1; n <= kFishKinds; ++n) {
        eng::Sprite* fish = swimmingFish[n];
        // Skips fish hidden while their double hangs on the hook, and fish already caught.
        if (!fish->isVisible() || fish->opacity() != kCatchableOpacity) continue;
        if (!fish->boundingBox().intersectsRect(hookBox)) continue;
        m_services.audio.playEffect("water_drop.mp3", false, 1.0f, 0.0f, 1.0f);
        for (int slot = 1; slot <= kSlots; ++slot) {
            if (wantedFish[slot] == n) {
                catchFish(n, slot);
                return;
            }
        }
        wriggle(n);
        return;
    }
}

// Flies the swimming fish itself to the panel, by way of the rod tip. The new opacity takes it out
// of later hit tests while it is still visible in flight.
void Fishing_View::catchFish(int n, int slot) {
    using namespace eng::act;
    castResult = 2;
    wendoFace->setTexture(m_services.assets, "Fishing_cher_happy.png");
    eng::Sprite* fish = swimmingFish[n];
    fish->setOpacity(kCaughtOpacity);
    fish->setLocalZOrder(kCaughtFishZ);
    // The swim loop has to end before the flight begins, or both would set the fish's position.
    fish->stopAllActions();
    Touch_Disable();
    fish->runAction(seq(scaleTo(kCaughtShrink, kHookedFishScale),
                        moveTo(kCaughtToRod, kRodTip), moveTo(kCaughtToSlot, slotOnScreen(slot)),
                        callFunc([this, slot] {
                            Fishing_Particle(slot);
                            ShowPanelFish(slot);
                            Touch_Enable();
                        })));
    // Counts at the catch, not at the landing, so the win can begin while the third fish is still
    // flying.
    ++caughtCount;
}

// Swaps the swimmer for its double on the hook for 0.8 s. Wendo's sad face stays until the next
// wanted fish is caught.
void Fishing_View::wriggle(int n) {
    using namespace eng::act;
    wendoFace->setTexture(m_services.assets, "Fishing_Cher_sad.png");
    eng::Sprite* fish = swimmingFish[n];
    fish->setLocalZOrder(kWrongFishZ);
    fish->setVisible(false);
    // Its swim loop goes on meanwhile, so it shows again further along its way.
    fish->runAction(seq(delay(kWriggle), show()));
    // The double is the hook's child, so it rides back with it for 0.5 s and hangs at the rod tip
    // for the remaining 0.3 s.
    hookedFish[n]->runAction(seq(show(), delay(kWriggle), hide()));
}

void Fishing_View::Fishing_Particle(int slot) {
    if (hand) hand->Particle(kSlotsInPanel[slot - 1] + kSparkleAbove, kSparkleDelay, false);
}

// Replaces the fish that flew in with the panel's own picture of it.
void Fishing_View::ShowPanelFish(int slot) {
    swimmingFish[wantedFish[slot]]->setVisible(false);
    panelFish[slot]->setVisible(true);
}

void Fishing_View::isLevelCompleted() {
    if (caughtCount < kSlots) return;
    // Stops the per-frame check first, so the win is started once.
    unschedule("isLevelCompleted");
    Touch_Disable();
    // The third cast's hook and fish still call Touch_Enable after this point. The changed opacity
    // is what makes onTouchesBegan refuse further casts.
    panel->setOpacity(kWonOpacity);
    fillTheBasket();
    isFishingCompleted = true;
    scheduleOnce("ReplaceScreen", kBackToTheFisherman, [this] { ReplaceScreen(); });
}

// Sends a copy of each wanted fish from its slot to the basket. The earliest starts 3 s after the
// win, when the third catch, 1.6 s in flight, has already reached the panel.
void Fishing_View::fillTheBasket() {
    using namespace eng::act;
    eng::AssetCatalog& assets = m_services.assets;
    eng::Audio& audio = m_services.audio;
    for (int slot = 1; slot <= kSlots; ++slot) {
        eng::Sprite* jumper = kit::addSprite(assets, *panel, {.file = kit::fileName("Panel_Inner_Fish_%d.png", wantedFish[slot]),
                                                              .position = kSlotsInPanel[slot - 1], .scaleX = kJumpFishScale,
                                                              .scaleY = kJumpFishScale, .visible = false});
        eng::Sprite* basketOnDeck = basket;
        const bool fillsIt = slot == kBasketFullAfterSlot;
        jumper->runAction(seq(delay(kJumpStarts[slot - 1]), show(), jumpTo(kJumpSeconds, kBasketInPanel, kJumpHeight, 1),
                              callFunc([&assets, &audio, basketOnDeck, fillsIt] {
                                  audio.playEffect("WaterPut.mp3", false, 1.0f, 0.0f, 1.0f);
                                  if (fillsIt) basketOnDeck->setTexture(assets, "fish_store_full.png");
                              }),
                              hide()));
    }
}

// Hands the boat's snapshot on to the fisherman's scene, which finds isFishingCompleted already
// set.
void Fishing_View::ReplaceScreen() {
    app::replaceSceneByName(m_services, "Fishing_Near_View", 0.0f, m_boat.snapshot);
}
