#include "scenes/trip/boat_selection_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "app/game_state.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene.hpp"
#include "scenes/trip/package_taking_view.hpp"
#include "tests/support/game_harness.hpp"

namespace {

// Each row lists the screens of stops 1 to 6 in order. A drawn plan must match a whole row, so a
// mix of two rows fails.
constexpr std::array<std::array<int, 6>, 6> kTripPlans = {{
    {2, 7, 4, 5, 1, 10}, {8, 1, 9, 3, 2, 10}, {3, 4, 6, 5, 2, 10},
    {4, 6, 1, 5, 2, 10}, {1, 2, 3, 8, 9, 10}, {8, 1, 9, 7, 2, 10},
}};

// Stops count from 1 in the global array, so stop 1 lands in plan[0] and stop 6 in plan[5]. Entry
// 0 of the global is not read.
std::array<int, 6> planInState() {
    std::array<int, 6> plan{};
    for (int stop = 1; stop <= 6; ++stop) plan[static_cast<std::size_t>(stop - 1)] = WhichLevelScreenOpen[stop];
    return plan;
}

// A point of the boat front's canvas (y up from its bottom) on the screen.
eng::Vec2 onFront(const eng::Sprite& front, float x, float y) {
    // Goes through the node's own transform, so the same canvas point stays right after the front
    // has been moved or stretched. Take it after the palette has opened, since picking the boat
    // changes the front's scale.
    return front.convertToWorldSpace({x, y});
}

// The alpha of the front's picture under a point of its canvas.
std::uint32_t alphaAt(const eng::Sprite& front, float x, float y) {
    const eng::Texture& picture = *front.texture();
    // Texture rows run from the top while y runs up from the bottom, hence the flip: in a picture
    // 542 high, y = 170 reads row 541 - 170 = 371. The shift leaves the top byte, the alpha.
    return picture.texelAt(static_cast<int>(x), picture.height() - 1 - static_cast<int>(y)) >> 24;
}

// The harness is a member, so every test starts with a newly launched game. The helpers bundle a
// touch with the frames the view needs to answer it.
class BoatSelectionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.launchToMainMenu()); }

    // Opens boat selection as a later visit (no parade), or as the first visit ever.
    Boat_Selection_View& open(bool firstVisit = false) {
        // The stored flag is true once the boats have been visited, the reverse of what its name
        // suggests, so a first visit stores false. It has to be written before the view is opened.
        game.memoryStore().setBool(app::keys::isFirstTimeOnBoat, !firstVisit);
        EXPECT_TRUE(game.open("Boat_Selection_View"));
        return view();
    }
    Boat_Selection_View& view() {
        // The view is the first child of the running scene. The reference is good only while that
        // scene runs, so take a new one after opening the view again.
        return *dynamic_cast<Boat_Selection_View*>(game.driver().runningScene()->children().front().get());
    }
    // Opens a later visit and waits until touches are on.
    Boat_Selection_View& openReady() {
        Boat_Selection_View& v = open();
        // Input comes on at 1.2 s on a later visit; stopping just past that keeps the first touch
        // from being lost.
        game.runToSceneTime(1.25);
        return v;
    }
    bool inputOn() { return game.services().director.eventDispatcher().isEnabled(); }
    void tap(const eng::Node& node) {
        game.tapCentre(node);
        game.driver().step(2);
    }
    void tapAt(eng::Vec2 p) {
        game.driver().tap(p);
        game.driver().step(2);
    }
    // Down, move and lift each get a frame of their own, so the view sees three separate events as
    // from a real finger.
    void drag(eng::Vec2 from, eng::Vec2 to) {
        host::HeadlessDriver& d = game.driver();
        d.touchDown(from);
        d.step(1);
        d.touchMove(to);
        d.step(1);
        d.touchUp(to);
        d.step(2);
    }
    int effects(const std::string& file) {
        int n = 0;
        // Counts over the whole recorded log, not since the last call. Compare with an earlier
        // count where the sound may already have played.
        for (const auto& e : game.driver().audio().events()) n += e.call == "playEffect" && e.file == file ? 1 : 0;
        return n;
    }
    // Picks the middle boat and waits for the palette to open.
    void pickMiddleBoat(Boat_Selection_View& v) {
        tap(*v.boatFronts[static_cast<std::size_t>(v.currentBoat - 1)]);
        // Input and the palette's nodes are still animating right after the pick; a sticker
        // dragged sooner could start from the wrong place.
        game.driver().runFor(0.7);
    }
    eng::Sprite& front(Boat_Selection_View& v) { return *v.boatFronts[static_cast<std::size_t>(v.currentBoat - 1)]; }
    // Drags palette sticker `number` (on the page shown) to `to`.
    void placeSticker(Boat_Selection_View& v, int number, eng::Vec2 to) {
        // The drag starts at the sticker's present centre on screen, so its page must be the one
        // shown.
        drag(support::worldCentre(*v.paletteStickers[static_cast<std::size_t>(number - 1)]), to);
    }

    support::Game game;
};

TEST_F(BoatSelectionTest, BuildResetsTheTripAndDrawsOneOfTheSixPlans) {
    // Every value starts away from its reset state, so the checks at the end can tell what a build
    // clears from what it leaves alone.
    HowMuchLvlComplted = 3;
    isCleningCompleted = true;
    isFishingCompleted = true;
    isCompleted = true;
    isBroken_Boat_ViewOpen = true;
    isFoodCollectionViewOpen = true;
    WhichFood = 5;
    std::set<std::array<int, 6>> drawn;
    for (int build = 0; build < 40; ++build) {
        // No plan has 0 at its first or last stop, so a plan left over from the previous build
        // cannot pass for a new one.
        WhichLevelScreenOpen[1] = 0;
        WhichLevelScreenOpen[6] = 0;
        open();
        const std::array<int, 6> plan = planInState();
        ASSERT_NE(std::find(kTripPlans.begin(), kTripPlans.end(), plan), kTripPlans.end()) << "build " << build;
        EXPECT_EQ(plan[5], 10);
        // The set keeps distinct plans only. As each was found in the table, a size of 6 means
        // that all six rows came up.
        drawn.insert(plan);
    }
    // Every build draws afresh: forty trips meet every plan.
    EXPECT_EQ(drawn.size(), 6u);

    EXPECT_EQ(HowMuchLvlComplted, 0);
    EXPECT_FALSE(isCleningCompleted);
    EXPECT_FALSE(isFishingCompleted);
    // These four belong to more than the trip being set up: building the view must leave them as
    // they were.
    EXPECT_TRUE(isCompleted);
    EXPECT_TRUE(isBroken_Boat_ViewOpen);
    EXPECT_TRUE(isFoodCollectionViewOpen);
    EXPECT_EQ(WhichFood, 5);
}

TEST_F(BoatSelectionTest, TouchesComeOnAfterTheFleetParadeOnTheFirstVisitOnlyAndSoonerLater) {
    struct Case {
        bool firstVisit;
        double inputAt;
    };
    for (const Case c : {Case{true, 8.5}, Case{false, 1.2}}) {
        SCOPED_TRACE(c.firstVisit ? "first visit" : "later visit");
        Boat_Selection_View& v = open(c.firstVisit);
        // On the first visit open() stored false, so true here shows that building the view itself
        // records the visit.
        EXPECT_TRUE(game.memoryStore().getBool(app::keys::isFirstTimeOnBoat));
        // Checking 0.05 s either side pins the moment: input is off at 8.45 s and on at 8.55 s for
        // the first visit.
        game.runToSceneTime(c.inputAt - 0.05);
        EXPECT_FALSE(inputOn());
        // The back button is dead too until then.
        tap(*v.backButton());
        EXPECT_EQ(game.driver().runningSceneName(), "Boat_Selection_View");
        game.runToSceneTime(c.inputAt + 0.05);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(front(v).position(), (eng::Vec2{497, 488}));
    }
}

TEST_F(BoatSelectionTest, TheFleetParadesFromLeftToRightWithBoatOneArrivingLast) {
    Boat_Selection_View& v = open(true);
    const auto x = [&](int boat) { return v.boatFronts[static_cast<std::size_t>(boat - 1)]->position().x; };
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(x(b), -500.0f) << "boat " << b;
    // Boat 7 sails from 1 s, boat 6 from 2 s, ... boat 2 from 6 s, each for 2 s.
    game.runToSceneTime(1.9);
    // Boat b, from 7 down to 2, starts at 8 - b seconds. At 1.9 s boat 7 is under way, while boat
    // 6, due at 2 s, has not moved.
    EXPECT_GT(x(7), -500.0f);
    EXPECT_EQ(x(6), -500.0f);
    game.runToSceneTime(3.05);
    EXPECT_EQ(x(7), 1500.0f);
    EXPECT_LT(x(6), 1500.0f);
    game.runToSceneTime(8.05);
    // Boat 2 starts at 6 s and is across at 8 s. Boat 1 is then still on its way, and it stops in
    // the middle at 497 instead of crossing to 1500.
    EXPECT_EQ(x(2), 1500.0f);
    EXPECT_GT(x(1), -500.0f);
    EXPECT_LT(x(1), 497.0f);
    game.runToSceneTime(8.55);
    EXPECT_EQ(x(1), 497.0f);
}

TEST_F(BoatSelectionTest, BoatArrowsSlideOneBoatAtATimeAndAreDeadAtTheEnds) {
    Boat_Selection_View& v = openReady();
    // An arrow at opacity 180 is dead and one at 255 is live. The dead one must also stay silent,
    // which the effect count below checks.
    EXPECT_EQ(v.previousBoatArrow->opacity(), 180);
    tap(*v.previousBoatArrow);
    EXPECT_EQ(v.currentBoat, 1);
    EXPECT_EQ(effects("tap button.mp3"), 0);

    tap(*v.nextBoatArrow);
    EXPECT_EQ(v.currentBoat, 2);
    EXPECT_EQ(v.previousBoatArrow->opacity(), 255);
    // Input goes off for the length of the slide; this is what drops the second press, so the boat
    // stays at 2 and does not reach 3.
    EXPECT_FALSE(inputOn());
    // Back-in easing: the leaving boat first pulls back to the right.
    EXPECT_GT(v.boatFronts[0]->position().x, 497.0f);
    // A second press during the slide is lost.
    tap(*v.nextBoatArrow);
    game.driver().runFor(0.8);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(v.currentBoat, 2);
    // Boats already passed wait at the left, at x = -497, and boats still to come wait at the
    // right, at x = 1500. Stepping back from boat 7 therefore returns it to 1500.
    EXPECT_EQ(v.boatFronts[0]->position(), (eng::Vec2{-497, 488}));
    EXPECT_EQ(v.boatFronts[1]->position(), (eng::Vec2{497, 488}));

    for (int boat = 3; boat <= 7; ++boat) {
        tap(*v.nextBoatArrow);
        game.driver().runFor(0.8);
        EXPECT_EQ(v.currentBoat, boat);
    }
    EXPECT_EQ(v.nextBoatArrow->opacity(), 180);
    tap(*v.nextBoatArrow);
    EXPECT_EQ(v.currentBoat, 7);
    // A slide would have turned input off, so input still being on shows that the dead arrow
    // started none.
    EXPECT_TRUE(inputOn());

    tap(*v.previousBoatArrow);
    game.driver().runFor(0.8);
    EXPECT_EQ(v.currentBoat, 6);
    EXPECT_EQ(v.nextBoatArrow->opacity(), 255);
    EXPECT_EQ(v.boatFronts[6]->position(), (eng::Vec2{1500, 488}));
    EXPECT_EQ(v.boatFronts[5]->position(), (eng::Vec2{497, 488}));
}

TEST_F(BoatSelectionTest, PickingTheMiddleBoatOpensThePaletteOnceAndEndsBrowsing) {
    Boat_Selection_View& v = openReady();
    tap(*v.nextBoatArrow);
    game.driver().runFor(0.8);
    tap(front(v));
    EXPECT_EQ(WhichBoatSelected, 2);
    EXPECT_EQ(effects("Pick.mp3"), 1);
    EXPECT_TRUE(v.continueButton->isVisible());
    EXPECT_EQ(front(v).opacity(), 254);
    // Straight after the pick the arrows are still shrinking, but they browse no more.
    tap(*v.nextBoatArrow);
    // Still boat 2: browsing ends with the pick itself, not when the arrows have finished
    // shrinking.
    EXPECT_EQ(v.currentBoat, 2);

    game.driver().runFor(0.7);
    EXPECT_FALSE(v.nextBoatArrow->isVisible());
    EXPECT_FALSE(v.previousBoatArrow->isVisible());
    EXPECT_EQ(v.stickerPanel->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(v.nextPaletteArrow->scaleX(), Scale_XY);
    EXPECT_FLOAT_EQ(front(v).scaleX(), Scale_XY);
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(v.paletteStickers[static_cast<std::size_t>(n - 1)]->isVisible(), n <= 3) << "sticker " << n;

    tap(front(v));
    // The count is still the 1 from the first pick, so a second tap on the chosen boat does not
    // pick it again.
    EXPECT_EQ(effects("Pick.mp3"), 1);
    EXPECT_FLOAT_EQ(front(v).scaleY(), 1.0f);
}

TEST_F(BoatSelectionTest, PalettePagesForwardToThePageHoldingTheLastUnlockedSticker) {
    struct Case {
        int unlocked;
        int lastFirst;
    };
    // Pages hold three stickers and start at 1, 4, 7, 10 and 13. The last page reachable starts at
    // (unlocked - 1) / 3 * 3 + 1 in whole numbers: 14 gives 4 * 3 + 1 = 13, and 7 gives 7.
    for (const Case c : {Case{7, 7}, Case{10, 10}, Case{14, 13}}) {
        SCOPED_TRACE(c.unlocked);
        HowMuchStikerUnlock = c.unlocked;
        Boat_Selection_View& v = openReady();
        pickMiddleBoat(v);
        // Four presses go from page 1 to page 13, so six always run past the end and also test
        // that the extra presses do nothing.
        for (int press = 0; press < 6; ++press) tap(*v.nextPaletteArrow);
        EXPECT_EQ(v.paletteFirst, c.lastFirst);
        EXPECT_EQ(v.paletteLast, c.lastFirst + 2);
        EXPECT_EQ(v.nextPaletteArrow->opacity(), 180);
        for (int n = 1; n <= 15; ++n) {
            const bool shown = n >= c.lastFirst && n <= c.lastFirst + 2;
            EXPECT_EQ(v.paletteStickers[static_cast<std::size_t>(n - 1)]->isVisible(), shown) << "sticker " << n;
        }
        // Every sticker of the last page can be used, the unlocked one and those past it.
        placeSticker(v, c.lastFirst + 2, onFront(front(v), 318, 170));
        // With 7 unlocked this placed sticker 9: the unlocked count limits the pages, not the
        // single stickers on them.
        EXPECT_EQ(v.placedCount, 1);

        for (int press = 0; press < 6; ++press) tap(*v.previousPaletteArrow);
        EXPECT_EQ(v.paletteFirst, 1);
        EXPECT_EQ(v.previousPaletteArrow->opacity(), 180);
        EXPECT_EQ(v.nextPaletteArrow->opacity(), 255);
        EXPECT_TRUE(v.paletteStickers[0]->isVisible());
        EXPECT_FALSE(v.paletteStickers[3]->isVisible());
    }
}

TEST_F(BoatSelectionTest, AStickerStaysWhereItsCentreLiesOnADrawnPixelOfTheFront) {
    Boat_Selection_View& v = openReady();
    pickMiddleBoat(v);
    eng::Sprite& hull = front(v);
    // On the hull face above the waterline, and above its gunwale where only the cabin (another
    // file) is drawn: both well inside the front's box.
    ASSERT_EQ(alphaAt(hull, 318, 170), 255u);
    // Transparent yet inside the bounding box, so this point tells a test of drawn pixels from a
    // plain box test. Should the picture change, the test stops here instead of passing for the
    // wrong reason.
    ASSERT_EQ(alphaAt(hull, 318, 420), 0u);
    ASSERT_TRUE(hull.boundingBox().containsPoint(onFront(hull, 318, 420)));

    placeSticker(v, 1, onFront(hull, 318, 170));
    ASSERT_EQ(v.placedCount, 1);
    EXPECT_EQ(v.placedStickers[0]->localZOrder(), 2);
    EXPECT_EQ(v.placedStickers[0]->file(), "sticker_1.png");
    EXPECT_EQ(v.placedStickers[0]->position(), onFront(hull, 318, 170));
    EXPECT_FLOAT_EQ(v.placedStickers[0]->scaleX(), Scale_XY);

    placeSticker(v, 2, onFront(hull, 318, 420));
    // A refused sticker leaves no trace: no entry, no extra sprite, and the drag is over.
    EXPECT_EQ(v.placedCount, 1);
    EXPECT_EQ(v.placedStickers.size(), 1u);
    EXPECT_EQ(support::findSprites(*game.driver().runningScene(), "sticker_2.png").size(), 1u);  // the palette's
    EXPECT_FALSE(v.isDragging);
}

TEST_F(BoatSelectionTest, APlacedStickerPulledOffKeepsItsPlaceAmongTheNinety) {
    Boat_Selection_View& v = openReady();
    pickMiddleBoat(v);
    for (float x : {150.0f, 318.0f, 480.0f}) ASSERT_EQ(alphaAt(front(v), x, 170), 255u) << x;
    const eng::Vec2 onHull = onFront(front(v), 318, 170);
    const eng::Vec2 offHull = onFront(front(v), 318, 420);

    placeSticker(v, 1, onHull);
    placeSticker(v, 2, onFront(front(v), 150, 170));
    // Picked up again from where it lies; moved on the hull it stays in its entry.
    drag(onFront(front(v), 150, 170), onFront(front(v), 480, 170));
    // Moving a placed sticker reuses its entry; a count of 3 would mean the move had used up
    // another of the ninety.
    EXPECT_EQ(v.placedCount, 2);
    EXPECT_EQ(v.placedStickers[1]->position(), onFront(front(v), 480, 170));
    EXPECT_EQ(v.placedStickers[1]->localZOrder(), 2);

    drag(onHull, offHull);
    EXPECT_EQ(v.placedCount, 2);
    // Pulled off the hull, the sticker is parked far off screen but stays in its entry and under
    // the view. The count does not go down, so a removed sticker still uses one of the ninety
    // places.
    EXPECT_EQ(v.placedStickers[0]->position(), (eng::Vec2{1e8f, 1e8f}));
    EXPECT_EQ(v.placedStickers[0]->parent(), &v);

    while (v.placedCount < 90) placeSticker(v, 3, onHull);
    // Both counts are taken once all ninety places are used, so the next drag must leave them
    // unchanged.
    const int taps = effects("tap button.mp3");
    const std::size_t sprites = support::findSprites(*game.driver().runningScene(), "sticker_3.png").size();
    placeSticker(v, 3, onHull);
    EXPECT_EQ(v.placedCount, 90);
    EXPECT_EQ(support::findSprites(*game.driver().runningScene(), "sticker_3.png").size(), sprites);
    // Nor is a placed sticker picked up: none lies on the palette.
    EXPECT_EQ(effects("tap button.mp3"), taps);
}

TEST_F(BoatSelectionTest, TheSnapshotIsTheDecoratedHullPixelForPixel) {
    Boat_Selection_View& v = openReady();
    pickMiddleBoat(v);
    eng::Sprite& hull = front(v);
    placeSticker(v, 1, onFront(hull, 318, 170));
    placeSticker(v, 2, onFront(hull, 160, 150));
    ASSERT_EQ(v.placedCount, 2);

    // The decorated hull drawn afresh at its own size on the snapshot's canvas: the front, and
    // each sticker where it lies on the front and as big as it is beside it.
    eng::AssetCatalog& assets = game.services().assets;
    // A fresh sprite has none of the stretch the front has on screen, so the reference is drawn at
    // the picture's own size.
    auto reference = eng::Sprite::create(assets, hull.file());
    const eng::Size canvas = reference->contentSize();
    reference->setPosition({canvas.width * 0.5f, canvas.height * 0.5f});
    std::vector<std::unique_ptr<eng::Sprite>> stickers;
    for (int i = 0; i < v.placedCount; ++i) {
        const eng::Sprite& placed = *v.placedStickers[static_cast<std::size_t>(i)];
        auto sticker = eng::Sprite::create(assets, placed.file());
        // Converting to the front's node space undoes its position and stretch, giving the
        // sticker's place on the canvas.
        sticker->setPosition(hull.convertToNodeSpace(placed.position()));
        // Dividing by the front's scale takes out the stretch both share on screen: across,
        // Scale_XY over Scale_XY gives 1.
        sticker->setScale(placed.scaleX() / hull.scaleX(), placed.scaleY() / hull.scaleY());
        stickers.push_back(std::move(sticker));
    }
    eng::Renderer& renderer = game.services().renderer;
    // Drawn in list order, the hull first and the stickers over it as they were placed. This has
    // to happen before continuing, because the view and its front go away with the scene.
    const eng::Image expected = renderer.capture({reference.get(), stickers[0].get(), stickers[1].get()},
                                                 static_cast<int>(canvas.width), static_cast<int>(canvas.height));
    const eng::Texture& hullPicture = *reference->texture();

    tap(*v.continueButton);
    game.driver().runFor(0.5);
    auto* pickup = dynamic_cast<Package_Taking_View*>(game.driver().runningScene()->children().front().get());
    ASSERT_NE(pickup, nullptr);
    ASSERT_NE(pickup->snapshotCopy(), nullptr);
    const eng::Image& snapshot = pickup->snapshotCopy()->texture()->image;
    // The loop below reads both images with one pair of bounds, so the sizes must agree before it
    // runs.
    ASSERT_EQ(snapshot.width, expected.width);
    ASSERT_EQ(snapshot.height, expected.height);

    // Inside the drawn hull every pixel is the decorated hull's; outside it nothing is drawn.
    // (Captures and pictures run in opposite row orders.)
    int inside = 0, differing = 0, strayOutside = 0;
    for (int y = 0; y < snapshot.height; ++y) {
        for (int x = 0; x < snapshot.width; ++x) {
            const std::uint32_t alpha = hullPicture.texelAt(x, hullPicture.height() - 1 - y) >> 24;
            const std::uint32_t got = snapshot.at(x, y), want = expected.at(x, y);
            // Fully transparent pixels must stay empty even where a sticker hangs over the edge,
            // which the unclipped reference would not show. Partly transparent edge pixels are in
            // neither case and are not compared.
            if (alpha == 0) {
                strayOutside += (got >> 24) != 0 ? 1 : 0;
            } else if (alpha == 255) {
                ++inside;
                // Compares the four 8-bit channels one by one and allows a difference of 2 for
                // rounding. The break counts a pixel once, however many of its channels differ.
                for (int shift = 0; shift < 32; shift += 8)
                    if (std::abs(int((got >> shift) & 0xff) - int((want >> shift) & 0xff)) > 2) {
                        ++differing;
                        break;
                    }
            }
        }
    }
    // Keeps the next check from passing on too few pixels: on a 637 by 542 canvas, more than 34525
    // must be opaque hull.
    EXPECT_GT(inside, snapshot.width * snapshot.height / 10);
    EXPECT_EQ(differing, 0) << "of " << inside << " hull pixels";
    EXPECT_EQ(strayOutside, 0);
}

}  // namespace

namespace {

TEST_F(BoatSelectionTest, AStoppedChildIsShownToTapTheBoatThenToStickAStickerThenToTapTheTick) {
    using Kind = kit::HintGesture::Kind;
    Boat_Selection_View& v = openReady();
    const kit::IdleHint& hint = *v.idleHint;
    // Five seconds from touches on, each step of its own.
    game.runToSceneTime(1.2 + 4.9);
    EXPECT_FALSE(hint.isShowing());
    game.runToSceneTime(1.2 + 5.1);
    ASSERT_TRUE(hint.isShowing());
    EXPECT_EQ(hint.shown()->kind, Kind::Tap);
    EXPECT_TRUE(v.boatFronts[0]->boundingBox().containsPoint(hint.shown()->at));

    // The tap it shows picks the boat; the hint goes at the touch.
    game.driver().tap(hint.shown()->at);
    game.driver().step(1);
    EXPECT_FALSE(hint.isShowing());
    EXPECT_EQ(WhichBoatSelected, 1);
    EXPECT_TRUE(v.continueButton->isVisible());
    game.driver().runFor(5.1);
    ASSERT_TRUE(hint.isShowing());
    ASSERT_EQ(hint.shown()->kind, Kind::Drag);
    EXPECT_TRUE(v.paletteStickers[0]->boundingBox().containsPoint(hint.shown()->at));

    // The drag it shows puts the sticker on the hull; then the tick is shown.
    const kit::HintGesture drag = *hint.shown();
    game.driver().drag(drag.at, drag.to);
    EXPECT_EQ(v.placedCount, 1);
    game.driver().runFor(4.9);
    EXPECT_FALSE(hint.isShowing());
    game.driver().runFor(0.2);
    ASSERT_TRUE(hint.isShowing());
    EXPECT_EQ(hint.shown()->kind, Kind::Tap);
    EXPECT_TRUE(v.continueButton->boundingBox().containsPoint(hint.shown()->at));
}

TEST_F(BoatSelectionTest, NoHintWhileTheFleetParades) {
    Boat_Selection_View& v = open(true);
    game.runToSceneTime(8.4);
    EXPECT_FALSE(v.idleHint->isShowing());
}

}  // namespace
