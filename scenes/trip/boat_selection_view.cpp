#include "scenes/trip/boat_selection_view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/actions.hpp"
#include "kit/animations.hpp"
#include "kit/sprite_def.hpp"
#include "scenes/trip/sticker_seat.hpp"

namespace {

// The six trip plans: the encounter codes of stops 1 to 6; stop 6 is always the end of the trip.
constexpr int kPlans[6][6] = {
    {2, 7, 4, 5, 1, 10}, {8, 1, 9, 3, 2, 10}, {3, 4, 6, 5, 2, 10},
    {4, 6, 1, 5, 2, 10}, {1, 2, 3, 8, 9, 10}, {8, 1, 9, 7, 2, 10},
};

// The shore behind the fleet, back to front.
const kit::SpriteDef kBackdrop[] = {
    {.file = "Sky_BackGround.png", .position = {512, 384}},
    {.file = "boat_selectiobg.png", .position = {513, 385}},
    {.file = "water_repeat.png", .position = {509, 300}},
};

// Each cloud drifts left off the sky and starts again from where it returns to.
struct CloudDrift {
    eng::Vec2 start;
    eng::Vec2 leaveAt;
    // The time is fixed whatever the distance, so the two together set the speed: the first cloud
    // covers 803 points in 32 s, about 25 a second, the fourth 126 points in 50 s, about 2.5 a
    // second.
    float seconds;
    eng::Vec2 returnTo;
};
// Entry i belongs to cloud_(i + 1).png. startClouds loops over exactly six entries, so a change in
// length must be made there too.
constexpr CloudDrift kClouds[] = {
    {{603, 717}, {-200, 717}, 32, {600, 717}}, {{894, 606}, {-50, 606}, 50, {894, 606}},
    {{417, 666}, {-30, 666}, 35, {417, 666}},  {{116, 610}, {-10, 610}, 50, {116, 610}},
    {{196, 720}, {10, 720}, 42, {196, 720}},   {{507, 674}, {-200, 674}, 40, {507, 674}},
};
constexpr std::uint8_t kCloudOpacity = 180;

constexpr eng::Vec2 kMiddle{497, 488};
// Boats numbered above currentBoat wait here and those below it stand at kGoneLeft. All the
// resting places share the height 488, so every slide is level.
constexpr eng::Vec2 kWaitingRight{1500, 488};
constexpr eng::Vec2 kGoneLeft{-497, 488};
constexpr eng::Vec2 kParadeStart{-500, 488};
constexpr eng::Vec2 kRippleAt{512, 384};
constexpr eng::Vec2 kNextBoatAt{893, 410};
constexpr eng::Vec2 kPreviousBoatAt{93, 410};
constexpr eng::Vec2 kPanelAt{510, 104};
constexpr eng::Vec2 kNextPageAt{854, 140};
constexpr eng::Vec2 kPreviousPageAt{176, 140};
constexpr eng::Vec2 kPaletteSlots[3] = {{334, 138}, {502, 138}, {684, 138}};
constexpr eng::Vec2 kContinueAt{967, 720};
constexpr eng::Vec2 kFarAway{1e8f, 1e8f};

// A child who has not touched for 5 s is shown the next step: tap the boat, drag a sticker
// onto its hull, tap the tick. Long enough to look the boats over; short enough for a child
// who does not know that a boat is picked by tapping it.
constexpr float kHintAfter = 5.0f;
constexpr eng::Vec2 kBoatHintAt{497, 400};      // on the middle boat's hull
constexpr float kFootOfTheSticker = 12.0f;
constexpr int kHintSpotGrid = 8;
constexpr float kLowOnTheTick = 0.2f;

constexpr std::uint8_t kDimmed = 180;
constexpr std::uint8_t kActive = 255;
constexpr eng::Color3B kUnderDimmed{120, 124, 136};
constexpr std::uint8_t kPicked = 254;  // a picked boat cannot be picked again
// The heights depend on each other: placed stickers (2) lie under the ripple (3), and a dragged
// sticker (6) passes over the panel and the palette (5).
constexpr int kRippleZ = 3;
constexpr int kPanelZ = 5;
constexpr int kDraggedZ = 6;
constexpr int kPlacedZ = 2;
constexpr int kCutOutZ = 10;
// Must equal the number of palette slots and agree with the starting range 1 to 3 of paletteFirst
// and paletteLast.
constexpr int kPageSize = 3;

// The length of the parade: boat 1 sets off after 7 s and takes 1.5 s to reach the middle. Change
// it together with the times in paradeFleet.
constexpr float kFirstVisitInput = 8.5f;
constexpr float kLaterVisitInput = 1.2f;
constexpr float kKeyBackDelay = 2.0f;
constexpr float kSlide = 0.8f;
constexpr float kArrowBounce = 0.1f;
constexpr float kPickBounce = 0.3f;
constexpr float kArrowsAway = 0.2f;
constexpr float kPaletteOpens = 0.5f;
constexpr float kRippleFrame = 0.7f;
constexpr float kToPackagePickup = 0.2f;

// The snapshot is the size of every boat file: the hull front's canvas.
constexpr int kSnapshotWidth = 637;
// Crop_Image centres the cut-out at (318.5, 271) on this canvas, so the hull fills it edge to
// edge. A boat file of another size would be cropped or leave a margin.
constexpr int kSnapshotHeight = 542;

bool isActive(const eng::Sprite* s) { return s->isVisible() && s->opacity() == kActive; }

}  // namespace

std::unique_ptr<Boat_Selection_View> Boat_Selection_View::create(eng::Services& services) {
    return kit::createLayer<Boat_Selection_View>(services);
}

std::unique_ptr<eng::Scene> Boat_Selection_View::createScene(eng::Services& services) {
    return kit::createSceneOf<Boat_Selection_View>(services, "Boat_Selection_View");
}

bool Boat_Selection_View::init() {
    HowMuchLvlComplted = 0;
    isCleningCompleted = false;
    isFishingCompleted = false;

    eng::AssetCatalog& assets = m_services.assets;
    for (const kit::SpriteDef& def : kBackdrop) kit::addSprite(assets, *this, def);
    startClouds();
    buildBoats();
    waterRipple = kit::addSprite(assets, *this, {.file = "Water_Ani_1.png", .position = kRippleAt, .z = kRippleZ});
    nextBoatArrow = kit::addSprite(assets, *this, {.file = "BSV_Btn_next.png", .position = kNextBoatAt, .scaleX = Scale_XY});
    previousBoatArrow =
        kit::addSprite(assets, *this, {.file = "BSV_Btn_previous.png", .position = kPreviousBoatAt, .scaleX = Scale_XY});
    buildPalette();
    // A dimmed arrow would let the shore and the sea show through it. Under each arrow lies an
    // opaque darkened copy of it: the dimmed arrow shows as one flat, greyer picture, and an
    // arrow at full opacity hides its copy.
    for (eng::Sprite* arrow : {nextBoatArrow, previousBoatArrow, nextPaletteArrow, previousPaletteArrow}) {
        eng::Sprite* under = kit::addSprite(assets, *arrow, {.file = arrow->file(), .z = -1, .atParentCentre = true});
        under->setColor(kUnderDimmed);
    }
    continueButton = kit::addSprite(assets, *this, {.file = "ContinueBtn.png", .position = kContinueAt,
                                                    .scaleX = Scale_XY, .visible = false});
    addBackButton();
    WaterAnimation();
    AnimationStart();

    const int plan = static_cast<int>(m_services.random.next32() % 6u);
    for (int stop = 1; stop <= 6; ++stop) WhichLevelScreenOpen[stop] = kPlans[plan][stop - 1];
    pixColor = &m_services.renderer;

    const bool firstVisit = !m_services.store.getBool(app::keys::isFirstTimeOnBoat);
    if (firstVisit) paradeFleet();
    finishInit({.inputDelay = firstVisit ? kFirstVisitInput : kLaterVisitInput, .keyBackDelay = kKeyBackDelay,
                .backButton = false});
    schedule("CheckButtonDisibility", 0.0f, [this](float) { CheckButtonDisibility(); });
    idleHint = kit::addIdleHint(m_services, *this, {.wanted = [this] { return wantedHint(); }});
    return true;
}

eng::Vec2 Boat_Selection_View::stickerHintSpot() const {
    // A sticker stays only where the hull is drawn: of a grid over the boat's box, the drawn
    // point nearest its middle. Found once for the picked boat.
    if (m_stickerHintSpot) return *m_stickerHintSpot;
    const eng::Sprite& front = *boat(currentBoat);
    const eng::Rect box = front.boundingBox();
    const eng::Vec2 middle{box.midX(), box.midY()};
    eng::Vec2 best = middle;
    float bestDistance = -1;
    for (int i = 1; i < kHintSpotGrid; ++i) {
        for (int j = 1; j < kHintSpotGrid; ++j) {
            const eng::Vec2 p{box.minX() + box.size.width * float(i) / kHintSpotGrid,
                              box.minY() + box.size.height * float(j) / kHintSpotGrid};
            if (!pixColor || !pixColor->spriteCoversPoint(front, p)) continue;
            const float d = std::hypot(p.x - middle.x, p.y - middle.y);
            if (bestDistance < 0 || d < bestDistance) {
                best = p;
                bestDistance = d;
            }
        }
    }
    m_stickerHintSpot = best;
    return best;
}

std::optional<kit::HintGesture> Boat_Selection_View::wantedHint() const {
    using Kind = kit::HintGesture::Kind;
    if (!continueButton->isVisible()) {
        // Not while the fleet parades or a boat slides in.
        if (boat(currentBoat)->position() != kMiddle) return std::nullopt;
        return kit::HintGesture{.kind = Kind::Tap, .at = kBoatHintAt, .step = 0, .idleSeconds = kHintAfter};
    }
    const bool decorated = std::any_of(placedStickers.begin(), placedStickers.begin() + placedCount,
                                       [](const eng::Sprite* s) { return s->position() != kFarAway; });
    if (!decorated) {
        const eng::Sprite* sticker = paletteStickers[static_cast<std::size_t>(paletteFirst - 1)];
        if (!sticker->isVisible()) return std::nullopt;
        // From the sticker's foot, so that the hand leaves it in sight, to a spot the hull covers.
        const eng::Rect box = sticker->boundingBox();
        return kit::HintGesture{.kind = Kind::Drag, .at = {box.midX(), box.minY() + kFootOfTheSticker},
                                .to = stickerHintSpot(), .step = 1, .idleSeconds = kHintAfter};
    }
    return kit::HintGesture{.kind = Kind::Tap, .at = kit::lowOn(continueButton->boundingBox(), kLowOnTheTick),
                            .step = 2, .idleSeconds = kHintAfter};
}

void Boat_Selection_View::startClouds() {
    using namespace eng::act;
    for (int i = 0; i < 6; ++i) {
        const CloudDrift& d = kClouds[i];
        eng::Sprite* cloud =
            kit::addSprite(m_services.assets, *this, {.file = kit::fileName("cloud_%d.png", i + 1), .position = d.start,
                                                      .opacity = kCloudOpacity, .onWholePixels = true});
        // place jumps back without a visible move, and the loop then drifts from returnTo rather
        // than from start. The first cloud therefore begins at x 603 once and at 600 on later
        // rounds.
        cloud->runAction(repeatForever(seq(moveTo(d.seconds, d.leaveAt), place(d.returnTo))));
    }
}

// Each boat is one front sprite with its other layers, fan and flag attached as children, so
// moving or scaling the front carries the whole boat. Boat b is stored at index b - 1, which
// boat() relies on.
void Boat_Selection_View::buildBoats() {
    eng::AssetCatalog& assets = m_services.assets;
    for (int b = 1; b <= kBoats; ++b) {
        const auto i = static_cast<std::size_t>(b - 1);
        eng::Sprite* front = kit::addSprite(assets, *this, {.file = kit::fileName("Boat_%d_%d.png", b, 2),
                                                            .position = b == 1 ? kMiddle : kWaitingRight,
                                                            .scaleX = Scale_XY});
        kit::addSprite(assets, *front, {.file = kit::fileName("Boat_%d_%d.png", b, 1), .z = -1, .atParentCentre = true});
        kit::addSprite(assets, *front, {.file = kit::fileName("Boat_%d_%d.png", b, 2), .z = -1, .atParentCentre = true});
        kit::addSprite(assets, *front, {.file = kit::fileName("Boat_%d_%d.png", b, 3), .z = 0, .atParentCentre = true});
        boatFans[i] = kit::addSprite(assets, *front, {.file = kit::fileName("Boat_Fan_%d_%d.png", b, 1), .z = -1,
                                                      .atParentCentre = true});
        boatFlags[i] = kit::addSprite(assets, *front, {.file = kit::fileName("Boat_Flag_%d_%d.png", b, 1), .z = -1,
                                                       .atParentCentre = true});
        boatFronts[i] = front;
    }
}

// Everything here is created hidden, and the panel and arrows also at scale 0, so that pickBoat
// can grow them into view. The fifteen stickers share three slots: stickers 1, 4, 7, 10 and 13 all
// lie in the first, so no more than one page may be visible at a time.
void Boat_Selection_View::buildPalette() {
    eng::AssetCatalog& assets = m_services.assets;
    stickerPanel = kit::addSprite(assets, *this, {.file = "Sticker_Panel.png", .position = kPanelAt, .scaleX = 0.0f,
                                                  .scaleY = 0.0f, .z = kPanelZ, .visible = false});
    nextPaletteArrow = kit::addSprite(assets, *this, {.file = "BSV_Btn_next.png", .position = kNextPageAt, .scaleX = 0.0f,
                                                      .scaleY = 0.0f, .z = kPanelZ, .visible = false});
    previousPaletteArrow = kit::addSprite(assets, *this, {.file = "BSV_Btn_previous.png", .position = kPreviousPageAt,
                                                          .scaleX = 0.0f, .scaleY = 0.0f, .z = kPanelZ, .visible = false,
                                                          .opacity = kDimmed});
    for (int n = 1; n <= kStickers; ++n) {
        eng::Sprite* sticker = kit::addSprite(assets, *this, {.file = kit::fileName("sticker_%d.png", n),
                                                              .position = kPaletteSlots[(n - 1) % kPageSize],
                                                              .scaleX = Scale_XY, .z = kPanelZ, .visible = false});
        // The tag carries the sticker's number to onTouchesBegan, which builds the file name of
        // the dragged copy from it.
        sticker->setTag(n);
        paletteStickers[static_cast<std::size_t>(n - 1)] = sticker;
    }
}

// Plays once per stored profile flag and leaves the fleet as buildBoats placed it, with boat 1 in
// the middle and the others waiting on the right, so browsing needs no special case afterwards.
void Boat_Selection_View::paradeFleet() {
    using namespace eng::act;
    Touch_Disable();
    for (eng::Sprite* front : boatFronts) front->setPosition(kParadeStart);
    // Boat 7 leads the fleet past from left to right, a second apart; boat 1 comes last and stays.
    for (int b = kBoats; b >= 2; --b) {
        // With seven boats the wait is 8 - b seconds: boat 7 leaves after 1 s, boat 2 after 6 s,
        // arriving at 8 s while boat 1 is still on its way.
        boat(b)->runAction(seq(delay(static_cast<float>(kBoats + 1 - b)), moveTo(2.0f, kWaitingRight)));
    }
    boat(1)->runAction(seq(delay(7.0f), moveTo(1.5f, kMiddle)));
    m_services.store.setBool(app::keys::isFirstTimeOnBoat, true);
    m_services.store.flush();
}

void Boat_Selection_View::WaterAnimation() {
    kit::loopFrames(m_services.assets, *waterRipple, kit::frameFiles("Water_Ani_%d.png", 1, 19), kRippleFrame);
}

void Boat_Selection_View::AnimationStart() {
    const auto i = static_cast<std::size_t>(currentBoat - 1);
    // A boat that comes back to the middle still waves from its first visit there; a second
    // loop on the same sprite would make its flag and fan flicker.
    if (boatFlags[i]->numberOfRunningActions() == 0) kit::loopFlag(m_services.assets, *boatFlags[i], currentBoat);
    if (boatFans[i]->numberOfRunningActions() == 0) kit::loopFan(m_services.assets, *boatFans[i], currentBoat);
}

// Only dims; slideBoats lights the opposite arrow again. Going from boat 2 back to 1 lights the
// next arrow, and the following frame dims the previous one. This keeps slideBoats from asking for
// boat 0 or boat 8.
void Boat_Selection_View::CheckButtonDisibility() {
    if (currentBoat <= 1) previousBoatArrow->setOpacity(kDimmed);
    if (currentBoat >= kBoats) nextBoatArrow->setOpacity(kDimmed);
}

// A new sticker is not counted until it is dropped on the boat, so it sits at index placedCount,
// one past the counted ones. An index beyond the list gives null, which both callers check.
eng::Sprite* Boat_Selection_View::draggedSticker() const {
    const int index = isNewSticker ? placedCount : draggedIndex;
    return index < static_cast<int>(placedStickers.size()) ? placedStickers[static_cast<std::size_t>(index)] : nullptr;
}

// Looks for a palette sticker first and for a placed one only if none was taken. While a drag is
// under way both searches are skipped, so a second finger cannot pick up another sticker.
bool Boat_Selection_View::onTouchesBegan(const eng::Touch& touch) {
    trackTouch(touch);
    if (!isDragging) {
        for (eng::Sprite* sticker : paletteStickers) {
            if (!sticker->isVisible() || !sticker->boundingBox().containsPoint(touchPoint)) continue;
            // Ninety stickers is the most a boat takes, counting those pulled off it again.
            if (placedCount >= kMaxPlaced) break;
            Tap_Sound();
            isDragging = true;
            isNewSticker = true;
            // The palette sticker stays where it is and a copy follows the finger, so the same
            // picture can be used again and again.
            eng::Sprite* taken = kit::addSprite(m_services.assets, *this,
                                                {.file = kit::fileName("sticker_%d.png", sticker->tag()),
                                                 .position = touchPoint, .scaleX = Scale_XY, .z = kDraggedZ});
            // Trims the list to the counted stickers, so that the new one lands at index
            // placedCount, where draggedSticker looks for it.
            placedStickers.resize(static_cast<std::size_t>(placedCount));
            placedStickers.push_back(taken);
            break;
        }
    }
    if (!isDragging) {
        // The search runs from the oldest sticker to the newest, so where two overlap the one
        // placed earlier is taken.
        for (int i = 0; i < placedCount; ++i) {
            eng::Sprite* placed = placedStickers[static_cast<std::size_t>(i)];
            if (!placed->boundingBox().containsPoint(touchPoint)) continue;
            Tap_Sound();
            isDragging = true;
            isNewSticker = false;
            draggedIndex = i;
            placed->setLocalZOrder(kDraggedZ);
            break;
        }
    }
    return true;
}

void Boat_Selection_View::onTouchesMoved(const eng::Touch& touch) {
    trackTouch(touch);
    if (!isDragging) return;
    if (eng::Sprite* sticker = draggedSticker()) sticker->setPosition(touchPoint);
}

// A drag ends before any button is tested, so letting go of a sticker over an arrow does not press
// it. After that the first match wins and a touch does one thing at most. The boat's large box is
// tested ahead of the palette arrows and the continue button, but a picked boat has opacity 254
// and drops out of the chain.
void Boat_Selection_View::onTouchesEnded(const eng::Touch& touch) {
    trackTouch(touch);
    if (isDragging) {
        dropSticker();
        return;
    }
    if (pressBackButtonIfHit()) return;
    // Once a boat is picked the boat arrows are on their way out and browse no more.
    const bool browsing = !continueButton->isVisible();
    if (browsing && isActive(nextBoatArrow) && nextBoatArrow->boundingBox().containsPoint(touchPoint)) {
        slideBoats(+1);
    } else if (browsing && isActive(previousBoatArrow) && previousBoatArrow->boundingBox().containsPoint(touchPoint)) {
        slideBoats(-1);
    } else if (boat(currentBoat)->opacity() == kActive && boat(currentBoat)->boundingBox().containsPoint(touchPoint)) {
        pickBoat();
    } else if (nextPaletteArrow->opacity() == kActive && nextPaletteArrow->boundingBox().containsPoint(touchPoint)) {
        turnPalettePage(+1);
    } else if (previousPaletteArrow->opacity() == kActive &&
               previousPaletteArrow->boundingBox().containsPoint(touchPoint)) {
        turnPalettePage(-1);
    } else if (continueButton->isVisible() && continueButton->boundingBox().containsPoint(touchPoint)) {
        Crop_Image();
        m_services.audio.playEffect("Pick.mp3", false, 1.0f, 0.0f, 1.0f);
    }
}

void Boat_Selection_View::dropSticker() {
    isDragging = false;
    eng::Sprite* sticker = draggedSticker();
    if (!sticker) return;
    const eng::Sprite& front = *boat(currentBoat);
    const bool onBoat = pixColor && pixColor->spriteCoversPoint(front, sticker->position());
    if (onBoat) {
        // It slides the little way to where it lies across the hull face, clear of the others.
        std::vector<eng::Rect> others;
        for (int i = 0; i < placedCount; ++i) {
            const eng::Sprite* placed = placedStickers[static_cast<std::size_t>(i)];
            if (placed != sticker) others.push_back(placed->boundingBox());
        }
        const eng::Rect box = sticker->boundingBox();
        sticker->setPosition(trip::stickerSeat(
            sticker->position(), box.size, [&](eng::Vec2 p) { return pixColor->spriteCoversPoint(front, p); }, others));
        sticker->setLocalZOrder(kPlacedZ);
        if (isNewSticker) ++placedCount;
    } else if (isNewSticker) {
        placedStickers.pop_back();
        sticker->removeFromParent();
    } else {
        // A placed sticker pulled off the boat keeps its place among the ninety, out of sight.
        sticker->setPosition(kFarAway);
    }
}

// Direction is +1 or -1. The caller has checked that the pressed arrow is active, so currentBoat +
// direction stays within 1 to 7; nothing here checks it again.
void Boat_Selection_View::slideBoats(int direction) {
    using namespace eng::act;
    eng::Sprite* pressed = direction > 0 ? nextBoatArrow : previousBoatArrow;
    (direction > 0 ? previousBoatArrow : nextBoatArrow)->setOpacity(kActive);
    Tap_Sound();
    // No second press while the boats are moving.
    Touch_Disable();
    pressed->runAction(seq(scaleTo(kArrowBounce, 0.9f * Scale_XY, 0.9f), scaleTo(kArrowBounce, Scale_XY, 1.0f)));
    boat(currentBoat)->runAction(easeBackIn(moveTo(kSlide, direction > 0 ? kGoneLeft : kWaitingRight)));
    // Touches return when the arriving boat reaches the middle, 0.8 s after the press. The leaving
    // boat takes the same time, so both are at rest by then.
    boat(currentBoat + direction)->runAction(
        seq(easeBackIn(moveTo(kSlide, kMiddle)), callFunc([this] { Touch_Enable(); })));
    // Changed only after both moves have been started with the old number; AnimationStart then
    // works on the boat that is arriving.
    currentBoat += direction;
    AnimationStart();
}

// Switches from browsing to decorating, with no way back in this scene. Showing the continue
// button is also what onTouchesEnded reads as the end of browsing.
void Boat_Selection_View::pickBoat() {
    using namespace eng::act;
    m_services.audio.playEffect("Pick.mp3", false, 1.0f, 0.0f, 1.0f);
    WhichBoatSelected = currentBoat;
    continueButton->setVisible(true);
    eng::Sprite* picked = boat(currentBoat);
    picked->setOpacity(kPicked);
    picked->runAction(seq(scaleTo(kPickBounce, 0.9f * Scale_XY, 0.9f), scaleTo(kPickBounce, Scale_XY, 1.0f)));
    for (eng::Sprite* arrow : {nextBoatArrow, previousBoatArrow}) arrow->runAction(seq(scaleTo(kArrowsAway, 0.0f), hide()));
    stickerPanel->setVisible(true);
    stickerPanel->runAction(scaleTo(kPaletteOpens, 1.0f));
    for (eng::Sprite* arrow : {nextPaletteArrow, previousPaletteArrow}) {
        arrow->setVisible(true);
        arrow->runAction(scaleTo(kPaletteOpens, Scale_XY, 1.0f));
    }
    // Paging stops at the page that holds the last unlocked sticker, which may be the first.
    if (HowMuchStikerUnlock <= paletteLast) nextPaletteArrow->setOpacity(kDimmed);
    // The stickers cannot grow with the panel, as they are already at full scale, so they appear
    // when it has finished opening. The callback reads the page range when it runs, so it shows
    // whichever page is current then.
    runAction(seq(delay(kPaletteOpens), callFunc([this] { showPalettePage(true); })));
}

// Expects the range to lie within 1 to 15, as it indexes the array directly; the dimmed arrows
// keep it there.
void Boat_Selection_View::showPalettePage(bool shown) {
    for (int n = paletteFirst; n <= paletteLast; ++n) paletteStickers[static_cast<std::size_t>(n - 1)]->setVisible(shown);
}

// The old page is hidden before the range moves, because showPalettePage knows only the current
// range and the old stickers would otherwise stay in the shared slots.
void Boat_Selection_View::turnPalettePage(int direction) {
    showPalettePage(false);
    if (direction > 0) {
        previousPaletteArrow->setOpacity(kActive);
        paletteFirst += kPageSize;
        paletteLast += kPageSize;
        // With 7 stickers unlocked, page 4 to 6 leaves the arrow lit (7 > 6) and page 7 to 9 dims
        // it (7 <= 9). The second test stops at the last page, 13 to 15, however many are
        // unlocked.
        if (HowMuchStikerUnlock <= paletteLast || paletteLast > kStickers - 2) nextPaletteArrow->setOpacity(kDimmed);
    } else {
        nextPaletteArrow->setOpacity(kActive);
        paletteFirst -= kPageSize;
        paletteLast -= kPageSize;
        if (paletteFirst < 2) previousPaletteArrow->setOpacity(kDimmed);
    }
    showPalettePage(true);
}

Boat_Selection_View::Decoration Boat_Selection_View::unsqueezeDecoration() {
    // The boats are shown squeezed to Scale_XY while the child decorates, but the snapshot is
    // cut with the hull front's own canvas and shown on hulls drawn at their own size. So the
    // boats go to 1 x 1 before the capture, and every placed sticker is carried along in the
    // middle boat's space: it keeps its spot on the hull and covers the same part of it.
    eng::Sprite* middle = boat(currentBoat);
    Decoration before;
    for (eng::Sprite* front : boatFronts) before.boatScales.emplace_back(front->scaleX(), front->scaleY());
    std::vector<std::pair<eng::Vec2, eng::Vec2>> onHull;
    for (int i = 0; i < placedCount; ++i) {
        eng::Sprite* s = placedStickers[static_cast<std::size_t>(i)];
        before.stickers.push_back({s->position(), {s->scaleX(), s->scaleY()}});
        // Taken while the hull is still squeezed. A sticker with the same scale as the hull gets
        // the ratio 1, so it ends up at its own full size once the hull does.
        onHull.push_back({middle->convertToNodeSpace(s->position()),
                          {s->scaleX() / middle->scaleX(), s->scaleY() / middle->scaleY()}});
    }
    for (eng::Sprite* front : boatFronts) front->setScale(1.0f, 1.0f);
    before.middlePosition = middle->position();
    // The middle front straddles a pixel at (497, 488); with its canvas on whole pixels the
    // capture and the cut copy the hull's pixels as they are instead of blurring them twice.
    const eng::Size size = middle->contentSize();
    // With the 637 x 542 canvas the left edge lies at 497 - 318.5 = 178.5 and rounds to 179, which
    // moves the centre to 497.5. The lower edge, 488 - 271 = 217, is whole already, so the height
    // stays.
    middle->setPosition({std::round(before.middlePosition.x - size.width * 0.5f) + size.width * 0.5f,
                         std::round(before.middlePosition.y - size.height * 0.5f) + size.height * 0.5f});
    for (int i = 0; i < placedCount; ++i) {
        eng::Sprite* s = placedStickers[static_cast<std::size_t>(i)];
        const auto& [local, relativeScale] = onHull[static_cast<std::size_t>(i)];
        // Has to follow the scaling and the shift of the boat, since the conversion uses the
        // boat's present state. If the hull was squeezed to 0.8, a sticker 80 points right of its
        // centre moves to 100 points.
        s->setPosition(middle->convertToWorldSpace(local));
        s->setScale(relativeScale.x * middle->scaleX(), relativeScale.y * middle->scaleY());
    }
    return before;
}

// Writes the saved values back instead of reversing the conversion, so no rounding creeps in, even
// for stickers parked at kFarAway. Both sticker lists were filled in the same order, and
// Crop_Image does not change placedStickers in between.
void Boat_Selection_View::restoreDecoration(const Decoration& before) {
    boat(currentBoat)->setPosition(before.middlePosition);
    for (std::size_t i = 0; i < boatFronts.size() && i < before.boatScales.size(); ++i)
        boatFronts[i]->setScale(before.boatScales[i].first, before.boatScales[i].second);
    for (std::size_t i = 0; i < before.stickers.size(); ++i) {
        placedStickers[i]->setPosition(before.stickers[i].position);
        placedStickers[i]->setScale(before.stickers[i].scale.x, before.stickers[i].scale.y);
    }
}

// Works in two renders: the whole layer is captured and cut to the hull's shape, then the cut-out
// alone is captured on the snapshot canvas. The decoration must stay unsqueezed until the second
// capture is done.
void Boat_Selection_View::Crop_Image() {
    eng::Renderer& renderer = m_services.renderer;
    const eng::Size window = m_services.director.winSize();
    // Capturing the squeezed boat would cut a wider mask out of a narrower hull; see
    // unsqueezeDecoration.
    const Decoration shown = unsqueezeDecoration();
    // Read after unsqueezeDecoration, which may have shifted the boat by half a point; the mask
    // must lie exactly where the hull is in the capture.
    const eng::Vec2 hullAt = boat(currentBoat)->position();

    // The ripple is drawn above the placed stickers and would otherwise be baked into the hull
    // picture.
    waterRipple->setVisible(false);
    auto screen = std::make_shared<eng::Texture>();
    screen->image = renderer.capture({this}, static_cast<int>(window.width), static_cast<int>(window.height));
    waterRipple->setVisible(true);

    auto picture = eng::Sprite::createWithTexture(screen);
    // Captures come out upside down.
    picture->setFlippedY(true);
    // Centred in the window, the picture has its lower left corner at the origin, so its
    // coordinates match the screen's. maskedSpriteWithSprite counts on that.
    picture->setPosition({window.width * 0.5f, window.height * 0.5f});
    auto mask = eng::Sprite::create(m_services.assets, kit::fileName("Boat_%d_%d.png", currentBoat, 2));
    mask->setPosition(hullAt);
    mask->setScale(1.0f, 1.0f);

    auto cutOut = maskedSpriteWithSprite(*picture, *mask, 0.0f, 0.0f);
    // Centred on the snapshot's canvas to the half point, so it is copied pixel for pixel.
    cutOut->setPosition({kSnapshotWidth * 0.5f, kSnapshotHeight * 0.5f});
    eng::Sprite* added = addChild(std::move(cutOut), kCutOutZ);
    auto boatPicture = std::make_shared<eng::Texture>();
    boatPicture->image = renderer.capture({added}, kSnapshotWidth, kSnapshotHeight);
    // The cut-out remains a child of the layer, so it is hidden to keep it from showing while the
    // scene fades.
    added->setVisible(false);
    // The fade out shows the boat as the child decorated it.
    restoreDecoration(shown);

    auto snapshot = eng::Sprite::createWithTexture(boatPicture);
    // The pointer is only lent: snapshot owns the sprite and destroys it when this function
    // returns.
    app::replaceSceneByName(m_services, "Package_Taking_View", kToPackagePickup, snapshot.get());
}

std::unique_ptr<eng::Sprite> Boat_Selection_View::maskedSpriteWithSprite(eng::Sprite& picture, eng::Sprite& mask,
                                                                         float dx, float dy) {
    const eng::Vec2 picturePlace = picture.position();
    const eng::Vec2 maskPlace = mask.position();
    const eng::Size p = picture.contentSize();
    const eng::Size m = mask.contentSize();
    // The mask fills its own canvas and the picture moves by the same amount. For a 1024 x 768
    // picture and a mask at (497.5, 488) sized 637 x 542, the picture's centre goes to x 512 -
    // 497.5 + 318.5 = 333 and y 384 - 488 + 271 = 167.
    mask.setPosition({m.width * 0.5f, m.height * 0.5f});
    // The part of the picture that lay under the mask falls onto the mask.
    picture.setPosition({p.width * 0.5f - maskPlace.x + m.width * 0.5f - dx,
                         p.height * 0.5f - maskPlace.y + m.height * 0.5f + dy});

    // The mask writes its own colours and alpha; the picture then shows only where it is opaque.
    const eng::BlendFunc maskBlend = mask.blendFunc();
    const eng::BlendFunc pictureBlend = picture.blendFunc();
    mask.setBlendFunc({eng::BlendFactor::One, eng::BlendFactor::Zero});
    // Multiplies the picture by the alpha already on the canvas and discards what was there: alpha
    // 0 leaves nothing, and alpha 0.5 on the hull's soft edge halves the picture's colour and
    // alpha.
    picture.setBlendFunc({eng::BlendFactor::DstAlpha, eng::BlendFactor::Zero});
    // The mask's texture is the boat front every boat selection draws: sharp for this cut only.
    const eng::TexturePtr maskTexture = mask.texture();
    const bool wasNearest = maskTexture && maskTexture->nearest;
    if (maskTexture) maskTexture->nearest = true;
    auto image = std::make_shared<eng::Texture>();
    // The order matters: the mask has to be on the canvas before the picture reads its alpha.
    image->image = m_services.renderer.capture({&mask, &picture}, static_cast<int>(m.width), static_cast<int>(m.height));
    if (maskTexture) maskTexture->nearest = wasNearest;

    // Both sprites belong to the caller, so their blending and positions are put back as they
    // were.
    mask.setBlendFunc(maskBlend);
    picture.setBlendFunc(pictureBlend);
    picture.setPosition(picturePlace);
    mask.setPosition(maskPlace);
    auto result = eng::Sprite::createWithTexture(image);
    result->setFlippedY(true);
    result->setPosition(maskPlace);
    return result;
}
