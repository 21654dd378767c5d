/*
 * Runs a two-phase mini-game: first a claw clears the sea floor, then a ball dropped into the sea
 * cleans the water. Touches drive it: a drag on the knob schedules Machine_Move per frame, and a
 * release on the grab button starts grab, whose per-frame check hands a hit to takePiece. After
 * each piece isTrashCompleted switches input back on and, once the floor is clear, lets the ball
 * be dragged. dropBall then leads to cleanWater, which calls isTrashCompleted a last time to set
 * the shared completion flag and return to the visit scene.
 */
#include "scenes/missions/bed_sea_cleaning_view.hpp"

#include <initializer_list>

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/actions.hpp"
#include "kit/hand_indication.hpp"
#include "kit/sprite_def.hpp"

namespace {

constexpr eng::Vec2 kCentre{512, 384};

// Where each piece of trash lies on the sea floor, and where it hangs in the claw (machine space).
struct TrashPlace {
    eng::Vec2 seabed;
    eng::Vec2 inClaw;
};
// Ordered by piece number less one: entry 0 is Bed_Sea_Trash_Obj_1.png. The same index ties
// together seabedTrash, clawTrash and isCollected.
constexpr TrashPlace kTrash[Bed_Sea_Cleaning_View::kTrashCount] = {
    {{1024, 264}, {51, 16}}, {{423, 278}, {57, 22}}, {{204, 331}, {59, 21}}, {{307, 268}, {59, 21}},
    {{309, 370}, {64, 18}},  {{680, 353}, {64, 16}}, {{659, 248}, {53, 3}},  {{511, 352}, {68, 1}},
    {{979, 393}, {64, -16}}, {{951, 567}, {66, 16}}, {{322, 571}, {67, -1}}, {{728, 556}, {65, -9}},
    {{797, 289}, {63, -1}},
};
// The bigger pieces are carried smaller, in the claw and on the way to the bin (pieces by number).
constexpr bool smallInClaw(int piece) { return piece == 8 || piece == 9 || piece == 10 || piece == 12; }
// Not the same set as smallInClaw: piece 11 shrinks only in flight, piece 12 only in the claw.
constexpr bool smallInFlight(int piece) { return piece >= 8 && piece <= 11; }
constexpr float kCarriedScale = 0.8f;

constexpr int kTrashZ = 101;
constexpr int kPanelZ = 150;
constexpr int kControlsZ = 500;
// In the layer the machine, at 50, is drawn behind the lying trash at 101. kUpperPartZ and
// kClawTrashZ count among the machine's children instead, so a held piece hangs in front of the
// machine's picture and behind its upper part.
constexpr int kMachineZ = 50;
constexpr int kUpperPartZ = 51;
constexpr int kClawTrashZ = 50;
constexpr int kBallZ = 100;
constexpr int kBallRestingZ = 1;
constexpr int kFishZ = 101;
// Above the panel and dustbin at 150 and the controls at 500, so a thrown piece passes in front of
// them all.
constexpr int kThrownZ = 5000;

constexpr eng::Vec2 kSidePanel{71, 368};
constexpr eng::Vec2 kCraneTool{64, 478};
constexpr eng::Vec2 kBallTool{66, 243};
constexpr eng::Vec2 kGrabButton{782, 144};
constexpr eng::Vec2 kSliderPanel{326, 138};
constexpr eng::Vec2 kKnobRest{328, 140};
constexpr eng::Vec2 kMachineAway{545, 1000};
constexpr eng::Vec2 kHitBoxAway{545, 850};
// The anchor sits near the bottom edge, so the machine's position is roughly that of its lower
// end, and kClawDown says how deep that end reaches.
constexpr eng::Vec2 kMachineAnchor{0.5f, 0.05f};
constexpr float kHitBoxScale = 0.7f;
constexpr eng::Vec2 kBallAway{-500, 138};
constexpr eng::Vec2 kDustbin{69, 471};
constexpr float kDustbinScale = 0.9f;
constexpr eng::Vec2 kBinMouth{74, 544};

// The slider: past these x the knob snaps to a side and drives the machine; between them it
// only follows the finger.
constexpr float kPushRightFrom = 370;
// For example, a finger at x 380 snaps the knob to 390, one at 260 snaps it to 268, and one at 300
// leaves it at 300.
constexpr float kPushLeftFrom = 270;
constexpr eng::Vec2 kKnobRight{390, 142};
constexpr eng::Vec2 kKnobLeft{268, 142};
constexpr float kKnobMiddle = 330;

// The rail: points per half-step, the ends, and the heights of the machine and its hit box.
constexpr float kHalfStep = 1.5f;
// Limits for the machine's x. Machine_Move applies them between its two half-steps, not after the
// second.
constexpr float kRailLeft = 50;
constexpr float kRailRight = 960;
constexpr float kMachineUp = 680;
constexpr float kHitBoxUp = 659;
constexpr float kClawDown = 221;

constexpr float kCraneSoundEvery = 1.1f;
constexpr float kControlsIn = 0.5f;
constexpr float kKnobBack = 0.2f;
constexpr float kClawMove = 0.5f;
constexpr float kClawStaysDown = 1.0f;
constexpr float kBallBack = 0.1f;
// A ball let go higher than this, in the sky, does not count as dropped into the sea.
constexpr float kBallDropMostY = 570;

// One lap of a fish: to `there`, turn, to `back`, turn again. Both targets are absolute, so
// `start` matters for the first lap only. The dirty fish sets out from x 903 but begins later laps
// at 1200; it then covers 1300 points instead of 1003 in the same 18 s and swims faster.
struct FishSwim {
    const char* file;
    eng::Vec2 start;
    eng::Vec2 there;
    float thereIn;
    eng::Vec2 back;
    float backIn;
};
constexpr FishSwim kDirtyFish{"Dirty_fishs.png", {903, 263}, {-100, 263}, 18, {1200, 263}, 15};
constexpr FishSwim kCleanFish[] = {
    {"BS_fish_1.png", {1000, 256}, {-100, 256}, 18, {1000, 256}, 18},
    {"BS_fish_2.png", {1200, 280}, {-100, 280}, 13, {1200, 280}, 15},
    {"BS_fish_3.png", {-50, 300}, {1200, 310}, 15, {-100, 310}, 22},
    {"BS_fish_4.png", {900, 140}, {-100, 140}, 18, {900, 140}, 20},
};

// Hints of the tutorial hand.
constexpr eng::Vec2 kSliderHintFrom{332, 120};
constexpr eng::Vec2 kSliderHintTo{412, 120};
constexpr eng::Vec2 kBallHintFrom{66, 225};
constexpr eng::Vec2 kBallHintTo{608, 372};
constexpr float kHintDelay = 0.5f;

constexpr float kWaterFade = 2.0f;
constexpr float kBackToVisit = 3.0f;

eng::Sprite* addSwimmingFish(eng::AssetCatalog& assets, eng::Node& layer, const FishSwim& fish, bool visible) {
    using namespace eng::act;
    eng::Sprite* sprite = kit::addSprite(assets, layer, {.file = fish.file, .position = fish.start, .z = kFishZ,
                                                         .visible = visible});
    // The flips come between the moves so that the picture faces the way it swims; the second one
    // restores the facing with which the next lap begins. The loop also runs while the sprite is
    // hidden.
    sprite->runAction(repeatForever(seq(moveTo(fish.thereIn, fish.there), flipX(true), moveTo(fish.backIn, fish.back),
                                        flipX(false))));
    return sprite;
}

}  // namespace

std::unique_ptr<Bed_Sea_Cleaning_View> Bed_Sea_Cleaning_View::create(eng::Services& services) {
    return kit::createLayer<Bed_Sea_Cleaning_View>(services);
}

std::unique_ptr<eng::Scene> Bed_Sea_Cleaning_View::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Bed_Sea_Cleaning_View>(services, "Bed_Sea_Cleaning_View", snapshot, _sprt_BS);
}

bool Bed_Sea_Cleaning_View::init() {
    eng::AssetCatalog& assets = m_services.assets;

    hand = addHand(hnd_BS);
    kit::addSprite(assets, *this, {.file = "Sky_BackGround.png", .position = kCentre});
    dirtySea = kit::addSprite(assets, *this, {.file = "Dirty_Sea_BG.png", .position = kCentre});
    for (int i = 0; i < kTrashCount; ++i) {
        // File numbers start at 1 and the arrays at 0, hence i + 1 here and for the claw's copies
        // below.
        seabedTrash[i] = kit::addSprite(assets, *this, {.file = kit::fileName("Bed_Sea_Trash_Obj_%d.png", i + 1),
                                                        .position = kTrash[i].seabed, .scaleX = Scale_XY, .z = kTrashZ});
    }
    sidePanel = kit::addSprite(assets, *this, {.file = "Fishing_Panel.png", .position = kSidePanel, .scaleX = Scale_XY,
                                               .z = kPanelZ});
    craneTool = kit::addSprite(assets, *this, {.file = "PAnel_Tool_1.png", .position = kCraneTool, .scaleX = Scale_XY,
                                               .z = kPanelZ});
    ballTool = kit::addSprite(assets, *this, {.file = "PAnel_Tool_2.png", .position = kBallTool, .scaleX = Scale_XY,
                                              .z = kPanelZ});
    // The crane's controls wait collapsed until the crane tool is taken.
    grabButton = kit::addSprite(assets, *this, {.file = "grab_button_released.png", .position = kGrabButton,
                                                .scaleX = 0.0f, .scaleY = 0.0f, .z = kControlsZ});
    sliderPanel = kit::addSprite(assets, *this, {.file = "move_button_panel.png", .position = kSliderPanel,
                                                 .scaleX = 0.0f, .scaleY = 0.0f, .z = kControlsZ});
    knob = kit::addSprite(assets, *this, {.file = "move_button.png", .position = kKnobRest, .scaleX = 0.0f,
                                          .scaleY = 0.0f, .z = kControlsZ});

    machine = kit::addSprite(assets, *this, {.file = "Use_machine_open.png", .position = kMachineAway, .z = kMachineZ,
                                             .anchor = kMachineAnchor});
    machineUpperPart = kit::addSprite(assets, *machine, {.file = "machine_UpPartOpen.png", .z = kUpperPartZ,
                                                         .atParentCentre = true});
    // Stays invisible for good: only its bounding box is used, as the area in which the claw
    // catches trash. It is a sibling of the machine, not a child, so each movement of the machine
    // has to be repeated for it.
    hitBox = kit::addSprite(assets, *this, {.file = "Moving_Dummy.png", .position = kHitBoxAway, .scaleX = kHitBoxScale,
                                            .scaleY = kHitBoxScale, .visible = false});
    ball = kit::addSprite(assets, *this, {.file = "ball_Use_white.png", .position = kBallAway, .z = kBallZ,
                                          .visible = false});
    dustbin = kit::addSprite(assets, *this, {.file = "BS_dustbin.png", .position = kDustbin, .scaleX = kDustbinScale,
                                             .scaleY = kDustbinScale, .z = kPanelZ, .visible = false});
    // Each piece exists twice, once on the sea floor and once as a hidden child of the machine. A
    // catch swaps their visibility, and the copy in the claw then rises with the machine by
    // itself.
    for (int i = 0; i < kTrashCount; ++i) {
        const float scale = smallInClaw(i + 1) ? kCarriedScale : 1.0f;
        clawTrash[i] = kit::addSprite(assets, *machine, {.file = kit::fileName("Bed_Sea_Trash_Obj_%d.png", i + 1),
                                                         .position = kTrash[i].inClaw, .scaleX = scale, .scaleY = scale,
                                                         .z = kClawTrashZ, .visible = false});
    }
    dirtyFish = addSwimmingFish(assets, *this, kDirtyFish, true);
    // The clean fish swim from the start though hidden, so cleanWater only has to show them and
    // they appear in mid-swim.
    for (std::size_t i = 0; i < cleanFish.size(); ++i) cleanFish[i] = addSwimmingFish(assets, *this, kCleanFish[i], false);

    // Has to come after the dirty sea is added: with equal z the later sprite is drawn on top.
    // Trash, panel and controls have higher z values and stay in front.
    WaterCleaning();
    if (hand) hand->Blink(kCraneTool, 0, kHintDelay, 1.0f, -1);
    addBackButton();
    finishInit({.inputDelay = 1.0f, .keyBackDelay = 2.0f});
    return true;
}

void Bed_Sea_Cleaning_View::WaterCleaning() {
    // Zero opacity gives the later fade-in its starting point; the sprite must also be made
    // visible, which cleanWater does before it starts the fade.
    cleanSea = kit::addSprite(m_services.assets, *this, {.file = "bed_Sea_Cleanes_bg.png", .position = kCentre,
                                                         .visible = false, .opacity = 0});
}

bool Bed_Sea_Cleaning_View::isCraneWorking() const {
    // The tool's visibility doubles as the state flag: openCrane hides the tool and nothing here
    // shows it again. The count goes up at the catch, so after the thirteenth piece the controls
    // are dead before the piece has reached the bin.
    return !craneTool->isVisible() && collectedCount < kTrashCount;
}

bool Bed_Sea_Cleaning_View::onTouchesBegan(const eng::Touch& touch) {
    trackTouch(touch);
    if (!isKnobHeld && isCraneWorking() && knob->boundingBox().containsPoint(touchPoint)) {
        if (hand) hand->HideHand();
        eng::SettingsStore& store = m_services.store;
        // The stored flag limits the grab-button hint to the first time the knob is ever held;
        // flushing at once keeps that over a restart.
        if (!store.getBool(app::keys::FirstTimeMove)) {
            if (hand) hand->Blink(kGrabButton, 0, kHintDelay, 1.0f, -1);
            store.setBool(app::keys::FirstTimeMove, true);
            store.flush();
        }
        isKnobHeld = true;
    }
    // The ball may be taken during the crane phase already, but it cannot be dragged until
    // isTrashCompleted allows it. isBallTaken is not reset, so this block runs once per scene.
    if (!isBallTaken && !isWaterClean && ballTool->boundingBox().containsPoint(touchPoint)) {
        m_services.audio.playEffect("Pick.mp3", false, 1.0f, 0.0f, 1.0f);
        if (hand) hand->HideHand();
        isBallHintDone = true;
        isBallTaken = true;
        ball->setVisible(true);
        ball->setLocalZOrder(kBallZ);
    }
    return true;
}

void Bed_Sea_Cleaning_View::onTouchesMoved(const eng::Touch& touch) {
    trackTouch(touch);
    if (isKnobHeld) {
        // Only x follows the finger; the height stays on the track. A snap below overrides this
        // position.
        knob->setPosition(touchPoint.x, knob->position().y);
        bool pushed = false;
        if (touchPoint.x >= kPushRightFrom) {
            knobDirection = 1.0f;
            knob->setPosition(kKnobRight);
            pushed = true;
        } else if (touchPoint.x <= kPushLeftFrom) {
            knobDirection = -1.0f;
            knob->setPosition(kKnobLeft);
            pushed = true;
        }
        // Scheduled once and left running until the release, so a finger held still keeps the
        // machine moving. Moving back to the middle does not unschedule it; Machine_Move works out
        // the result from the knob's position.
        if (pushed && !isScheduled("Machine_Move")) schedule("Machine_Move", 0.0f, [this](float) { Machine_Move(); });
    }
    if (isBallTaken && isBallDraggable && !isWaterClean && ball->isVisible()) {
        // Back from a drop that missed, the ball rests behind its tool; on the finger it is in front.
        ball->setLocalZOrder(kBallZ);
        ball->setPosition(touchPoint);
        // Tells a real drag from a mere tap on the tool; dropBall depends on it.
        isBallDragged = true;
    }
}

void Bed_Sea_Cleaning_View::onTouchesEnded(const eng::Touch& touch) {
    trackTouch(touch);
    // Cuts the running crane sound when the finger lifts. It comes first, so that the sounds
    // started by the steps below are not cut as well.
    m_services.audio.stopAllEffects();
    if (pressBackButtonIfHit()) return;
    if (isBallTaken && !isWaterClean) dropBall();
    if (craneTool->isVisible() && craneTool->boundingBox().containsPoint(touchPoint)) openCrane();
    // Must come before the grab: releaseKnob queues a timer that switches input on, and grab has
    // to be able to cancel it.
    if (isKnobHeld) releaseKnob();
    // The running-action test refuses a grab while the machine is still coming down after
    // openCrane or moving through an earlier grab.
    if (isCraneWorking() && grabButton->boundingBox().containsPoint(touchPoint) && machine->numberOfRunningActions() == 0)
        grab();
}

// Called at each release once the ball is taken, also during the crane phase, when it just sends
// the ball to its tool.
void Bed_Sea_Cleaning_View::dropBall() {
    using namespace eng::act;
    // The drag flag matters for a tap that takes the ball when dragging is already allowed: the
    // ball still waits at (-500, 138), below the height limit and clear of the side panel, and
    // would otherwise count as dropped into the sea.
    const bool intoTheSea = ball->isVisible() && ball->position().y <= kBallDropMostY &&
                            !ball->boundingBox().intersectsRect(sidePanel->boundingBox()) && isBallDraggable &&
                            isBallDragged;
    if (intoTheSea) {
        cleanWater();
        return;
    }
    // Lower than the tool's z of 150, so the ball disappears behind it when it arrives.
    ball->setLocalZOrder(kBallRestingZ);
    ball->runAction(moveTo(kBallBack, ballTool->position()));
}

// Runs only after the floor is clear, since dropBall requires isBallDraggable. From the drop, the
// seas cross-fade for 2 s, isTrashCompleted follows at 2.5 s and the scene change at 5.5 s.
void Bed_Sea_Cleaning_View::cleanWater() {
    using namespace eng::act;
    isBallHintDone = true;
    // Set at once, not after the fade, so that no further touch can move or drop the ball.
    isWaterClean = true;
    cleanSea->setVisible(true);
    m_services.audio.playEffect("WaterPut.mp3", false, 1.0f, 0.0f, 1.0f);
    ball->runAction(seq(delay(1.0f), hide()));
    cleanSea->runAction(fadeIn(kWaterFade));
    dirtySea->runAction(fadeOut(kWaterFade));
    dirtyFish->setVisible(false);
    for (eng::Sprite* fish : cleanFish) fish->runAction(seq(delay(kWaterFade), show()));
    scheduleOnce("isTrashCompleted", kWaterFade + 0.5f, [this] { isTrashCompleted(); });
}

void Bed_Sea_Cleaning_View::openCrane() {
    using namespace eng::act;
    if (hand) {
        hand->HideHand();
        hand->OneWayMove(kSliderHintFrom, kSliderHintTo, 0, kHintDelay, 0.5f, 1.0f, -1);
    }
    m_services.audio.playEffect("Pick.mp3", false, 1.0f, 0.0f, 1.0f);
    // From here on isCraneWorking is true and the knob and the grab button respond.
    craneTool->setVisible(false);
    dustbin->setVisible(true);
    for (eng::Sprite* control : {grabButton, sliderPanel, knob}) control->runAction(scaleTo(kControlsIn, Scale_XY, 1.0f));
    // The hit box is not lowered with the machine; the first step along the rail, or a grab,
    // brings it into place.
    machine->runAction(moveTo(kControlsIn, {kMachineAway.x, kMachineUp}));
}

void Bed_Sea_Cleaning_View::releaseKnob() {
    using namespace eng::act;
    isKnobHeld = false;
    // Input stays off for the 0.2 s the knob needs to slide back, so a touch cannot catch it
    // halfway and fight the running action.
    Touch_Disable();
    scheduleOnce("KnobReleased", kKnobBack, [this] { Touch_Enable(); });
    knob->runAction(moveTo(kKnobBack, kKnobRest));
    unschedule("Machine_Move");
}

// Lowers the claw, waits and raises it, 0.5 + 1 + 0.5 = 2 s in all, with input off. On a miss both
// sequences run to their end, and their last steps reset the button and switch input on. On a hit
// takePiece stops both, so it has to see to those two things itself.
void Bed_Sea_Cleaning_View::grab() {
    using namespace eng::act;
    eng::AssetCatalog& assets = m_services.assets;
    Touch_Disable();
    // A knob let go on the grab button would switch input on in the middle of the grab.
    unschedule("KnobReleased");
    if (hand) hand->HideHand();
    grabButton->setTexture(assets, "grab_button_pressed.png");
    // Checked on each frame, because the claw can meet a piece anywhere on its way and not just at
    // the bottom.
    schedule("CheckInterSectORNot", 0.0f, [this](float) { CheckInterSectORNot(); });
    const float x = machine->position().x;
    eng::Sprite* button = grabButton;
    machine->runAction(seq(moveTo(kClawMove, {x, kClawDown}), delay(kClawStaysDown), moveTo(kClawMove, {x, kMachineUp}),
                           callFunc([&assets, button] { button->setTexture(assets, "grab_button_released.png"); })));
    // Moves in step with the machine but rises to its own height, 659 instead of 680.
    hitBox->runAction(seq(moveTo(kClawMove, {x, kClawDown}), delay(kClawStaysDown), moveTo(kClawMove, {x, kHitBoxUp}),
                          callFunc([this] { Touch_Enable(); })));
}

// Two half-steps make one frame's travel. Pushed right, the machine gains 1.5 + 1.5 = 3 points.
// With the knob then drawn back to x 300, knobDirection is still 1 while the second half-step
// turns to -1.5, so the two cancel and the machine stands. At x 350 both still point right and it
// keeps going.
void Bed_Sea_Cleaning_View::Machine_Move() {
    Crane_Sound();
    stepMachine(knobDirection * kHalfStep);
    const float x = machine->position().x;
    // The box is reset along with the machine so the two stay together, and the sound is silenced
    // because the machine gets no further.
    if (x <= kRailLeft || x >= kRailRight) {
        const float end = x <= kRailLeft ? kRailLeft : kRailRight;
        machine->setPosition(end, machine->position().y);
        hitBox->setPosition(end, kHitBoxUp);
        m_services.audio.stopAllEffects();
    }
    // The second half-step follows the knob's side of the track; with the limits applied in
    // between, a machine pushed against an end rests half a step past it.
    stepMachine(knob->position().x <= kKnobMiddle ? -kHalfStep : kHalfStep);
}

// The hit box is set one step ahead of the machine in the direction of travel: from 545 with step
// 1.5 the machine goes to 546.5 and the box to 548.
void Bed_Sea_Cleaning_View::stepMachine(float step) {
    const float x = machine->position().x + step;
    machine->setPosition(x, machine->position().y);
    hitBox->setPosition(x + step, kHitBoxUp);
}

void Bed_Sea_Cleaning_View::Crane_Sound() {
    // The flag, cleared by the timer, keeps the per-frame calls from starting the effect over on
    // each frame.
    if (isCraneSoundBusy) return;
    isCraneSoundBusy = true;
    m_services.audio.playEffect("Crane_Move.mp3", false, 1.0f, 0.0f, 1.0f);
    scheduleOnce("Crane_Sound", kCraneSoundEvery, [this] { isCraneSoundBusy = false; });
}

// Takes at most one piece per grab: the lowest index that overlaps the box wins, and takePiece
// unschedules the check. A miss does not end it.
void Bed_Sea_Cleaning_View::CheckInterSectORNot() {
    const eng::Rect claw = hitBox->boundingBox();
    for (int i = 0; i < kTrashCount; ++i) {
        if (isCollected[i] || !seabedTrash[i]->isVisible()) continue;
        if (!seabedTrash[i]->boundingBox().intersectsRect(claw)) continue;
        takePiece(i);
        return;
    }
}

void Bed_Sea_Cleaning_View::takePiece(int i) {
    using namespace eng::act;
    eng::AssetCatalog& assets = m_services.assets;
    eng::Sprite* piece = seabedTrash[i];
    m_services.audio.playEffect("Obj_Put.mp3", false, 1.0f, 0.0f, 1.0f);
    piece->setLocalZOrder(kThrownZ);
    ++collectedCount;
    // Needed besides the visibility test: input returns at 1.7 s while the piece is visible in
    // flight until 2.2 s, and a new grab could otherwise count it twice.
    isCollected[i] = true;
    machineUpperPart->setVisible(true);
    machine->setTexture(assets, "Use_machine_open.png");
    // Stops the grab where the claw met the piece, and drops the callbacks at the end of both
    // sequences.
    hitBox->stopAllActions();
    machine->stopAllActions();
    piece->setVisible(false);
    clawTrash[i]->setVisible(true);
    unschedule("CheckInterSectORNot");

    const eng::Vec2 up{machine->position().x, kMachineUp};
    // The hidden sea-floor piece rises as well, so that its throw starts from the claw's raised
    // position and not from the sea floor.
    for (eng::Node* rising : std::initializer_list<eng::Node*>{hitBox, machine, piece})
        rising->runAction(seq(delay(kClawMove), moveTo(kClawMove, up)));
    // Stands in for the ending that the stopped grab no longer reaches: button released, input on.
    clawTrash[i]->runAction(seq(delay(1.5f), hide(), delay(0.2f), callFunc([this, &assets] {
                                    machine->setTexture(assets, "Use_machine_close.png");
                                    machineUpperPart->setVisible(false);
                                    grabButton->setTexture(assets, "grab_button_released.png");
                                    isTrashCompleted();
                                })));
    piece->runAction(seq(delay(1.6f), show(), jumpTo(0.6f, kBinMouth, 10.0f, 1), hide()));
    if (smallInFlight(i + 1)) piece->setScale(kCarriedScale);
}

// Reached in two ways: from takePiece, usually with trash left, when only the first line matters,
// and from cleanWater, when the floor is already clear and the mission ends.
void Bed_Sea_Cleaning_View::isTrashCompleted() {
    Touch_Enable();
    if (collectedCount < kTrashCount) return;
    for (eng::Sprite* crane : {grabButton, sliderPanel, knob, machine}) crane->setVisible(false);
    isBallDraggable = true;
    // Left out if the player has already taken the ball from its tool during the crane phase.
    if (!isBallHintDone && hand) hand->OneWayMove(kBallHintFrom, kBallHintTo, 0, kHintDelay, 1.0f, 1.0f, -1);
    if (isWaterClean) {
        // Set before the scene change, because the visit scene reads it while being built to
        // choose its return variant.
        isCleningCompleted = true;
        scheduleOnce("ReplaceScreen", kBackToVisit, [this] { ReplaceScreen(); });
    }
}

void Bed_Sea_Cleaning_View::ReplaceScreen() {
    app::replaceSceneByName(m_services, "Bed_Sea_Cleaning_Near_view", 0.0f, snapshotCopy());
}
