/*
 * Checks what scenes built on the kit share: when input opens, how the back button and back key
 * leave for the menu, how touches are tracked, and how the boat snapshot passes from scene to
 * scene. Most tests show a KitLayer scene, advance its clock past the input waits and then send
 * touches or key releases. The snapshot tests use small scenes of their own and follow the globals
 * _sprt_SV and hnd_SV, ending with a rendered frame compared by pixel.
 */
#include "kit/scene_layer.hpp"

#include <gtest/gtest.h>

#include "app/game_state.hpp"
#include "kit/hand_indication.hpp"
#include "tests/kit/kit_scene.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using kit_test::KitLayer;
using kit_test::kitScene;

class SceneLayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.launchToMainMenu()); }
    KitLayer& layer() { return kit_test::runningKitLayer(*game.driver().runningScene()); }
    void tapBackButton() {
        game.tapCentre(*layer().backButton());
        game.driver().step(2);
    }
    void pressBackKey() {
        game.driver().keyRelease();
        game.driver().step(1);
    }
    std::string scene() { return game.driver().runningSceneName(); }

    support::Game game;
};

TEST_F(SceneLayerTest, InputWaitsForTheInputDelayAndTheBackKeyForTwoSecondsAtLeast) {
    enum class Press { Button, Key };
    struct Case {
        float inputDelay;
        Press press;
        double at;
        bool leaves;
    };
    // The button opens after inputDelay, the key after the longer of inputDelay and 2 s. With a
    // delay of 1 the key is still refused at 1.5 and works at 2.5; with a delay of 5 both are
    // refused at 4.8 and the key works at 5.2.
    const Case cases[] = {
        {1.0f, Press::Button, 0.5, false}, {1.0f, Press::Button, 1.2, true},
        {1.0f, Press::Key, 1.5, false},    {1.0f, Press::Key, 2.5, true},
        {5.0f, Press::Button, 4.8, false}, {5.0f, Press::Key, 4.8, false},
        {5.0f, Press::Key, 5.2, true},
    };
    for (const Case& c : cases) {
        // Every case needs a new scene, because its waits count from the moment the scene is
        // shown.
        game.show(kitScene(game.services(), {.inputDelay = c.inputDelay}));
        ASSERT_EQ(scene(), "KitLayer");
        game.runToSceneTime(c.at);
        if (c.press == Press::Button) tapBackButton();
        else pressBackKey();
        // Long enough for the fade to the menu to finish if the press was accepted.
        game.driver().runFor(0.6);
        EXPECT_EQ(scene(), c.leaves ? "MainScreen" : "KitLayer")
            << "delay " << c.inputDelay << (c.press == Press::Button ? " button" : " key") << " at " << c.at;
    }
}

TEST_F(SceneLayerTest, BackButtonStopsEffectsButNotMusicAndFadesToTheMenu) {
    game.show(kitScene(game.services()));
    game.runToSceneTime(1.2);
    eng::RecordingAudio& audio = game.driver().audio();
    // A looping effect gives the tap something to stop.
    audio.playEffect("Boat-Sound.mp3", true, 1.0f, 0.0f, 1.0f);
    // Marks where the tap's own calls begin in the log, so earlier sounds stay out of the
    // comparison.
    const int before = static_cast<int>(audio.events().size());
    const int storeWrites = game.memoryStore().flushCount();

    tapBackButton();
    EXPECT_TRUE(audio.loopingEffects().empty());
    EXPECT_EQ(support::audioCalls(audio, "pauseBackgroundMusic"), 0);
    std::vector<std::string> calls;
    for (std::size_t i = static_cast<std::size_t>(before); i < audio.events().size(); ++i)
        calls.push_back(audio.events()[i].call + " " + audio.events()[i].file);
    // The order matters: stopping effects after the click would cut the click off too. The stop
    // call has no file, which leaves the trailing space in its entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"stopAllEffects ", "playEffect tap button.mp3"}));

    EXPECT_TRUE(game.driver().director().isInTransition());
    game.driver().runFor(0.5);
    EXPECT_EQ(scene(), "MainScreen");
    EXPECT_FALSE(game.driver().director().isInTransition());
    // Leaving a scene this way must not write to the store.
    EXPECT_EQ(game.memoryStore().flushCount(), storeWrites);
}

TEST_F(SceneLayerTest, BackKeyLeavesWithAFadeAndSwitchesInputOff) {
    game.show(kitScene(game.services()));
    game.runToSceneTime(2.5);
    // Taken before the key press, because the menu already counts as the running scene during the
    // fade and layer() would then look there.
    KitLayer& leaving = layer();
    pressBackKey();
    EXPECT_FALSE(leaving.isKeyboardEnabled());
    EXPECT_FALSE(game.driver().director().eventDispatcher().isEnabled());
    EXPECT_TRUE(game.driver().director().isInTransition());
    EXPECT_EQ(scene(), "MainScreen");
    // The menu opens input again itself after its first second.
    game.runToSceneTime(1.1);
    EXPECT_TRUE(game.driver().director().eventDispatcher().isEnabled());
}

TEST_F(SceneLayerTest, TouchDisableBlocksTheBackButtonAndTheBackKey) {
    game.show(kitScene(game.services()));
    // Past both the button's and the key's waits, so a refusal can come only from Touch_Disable.
    game.runToSceneTime(2.5);
    layer().Touch_Disable();
    const std::size_t heard = game.driver().audio().events().size();
    tapBackButton();
    pressBackKey();
    game.driver().runFor(0.6);
    EXPECT_EQ(scene(), "KitLayer");
    // A blocked press must be silent as well, without even the tap sound.
    EXPECT_EQ(game.driver().audio().events().size(), heard);
}

TEST_F(SceneLayerTest, BackButtonSitsTopLeftNarrowedUnlessTheSceneSaysOtherwise) {
    game.show(kitScene(game.services()));
    const eng::Sprite* button = layer().backButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->file(), "Back_Btn.png");
    EXPECT_EQ(button->position(), (eng::Vec2{50, 720}));
    EXPECT_FLOAT_EQ(button->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(button->scaleY(), 1.0f);

    game.show(kitScene(game.services(), {.backButtonScaleX = 1.0f}));
    EXPECT_FLOAT_EQ(layer().backButton()->scaleX(), 1.0f);

    game.show(kitScene(game.services(), {.backButton = false}));
    // Without a button, backButton() gives null, so tapBackButton cannot be used on such a scene.
    EXPECT_EQ(layer().backButton(), nullptr);
}

TEST_F(SceneLayerTest, TouchesAreClaimedAndTrackedInTheLayersSpace) {
    game.show(kitScene(game.services()));
    game.runToSceneTime(1.2);
    game.driver().touchDown({300, 200});
    game.driver().step(1);
    EXPECT_EQ(layer().touchPoint, (eng::Vec2{300, 200}));
    game.driver().touchMove({320, 240});
    game.driver().step(1);
    EXPECT_EQ(layer().touchPoint, (eng::Vec2{320, 240}));
    game.driver().touchUp({330, 250});
    game.driver().step(1);
    // The release updates the point too; it does not stay at the last move.
    EXPECT_EQ(layer().touchPoint, (eng::Vec2{330, 250}));
}

// A scene that takes the boat snapshot, made the way every such scene is made.
class SnapshotScene : public KitLayer {
public:
    // The base constructor only stores this callback. The hand and the boat are made when init
    // runs it.
    explicit SnapshotScene(eng::Services& services)
        : KitLayer(services, {}, [](KitLayer& self) {
              self.addHand(hnd_SV);
              self.buildBoat({.position = {526, 231}});
          }) {}
    static std::unique_ptr<SnapshotScene> create(eng::Services& services) {
        return kit::createLayer<SnapshotScene>(services);
    }
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot) {
        // The copy of the snapshot is recorded in _sprt_SV, the slot passed as the last argument.
        return kit::createSceneOf<SnapshotScene>(services, "Storm_View", snapshot, _sprt_SV);
    }
};

TEST_F(SceneLayerTest, SnapshotSceneKeepsItsOwnCopyAndHandUntilItEnds) {
    auto picture = std::make_shared<eng::Texture>();
    picture->image = eng::Image(4, 2, 0xff00ff00u);
    auto snapshot = eng::Sprite::createWithTexture(picture);

    game.show(SnapshotScene::createScene(game.services(), snapshot.get()));
    snapshot.reset();  // the scene that handed it on is gone
    ASSERT_EQ(scene(), "Storm_View");
    ASSERT_NE(_sprt_SV, nullptr);
    // The copy is a new sprite sharing the same texture, so it outlives the original sprite
    // released above.
    EXPECT_EQ(_sprt_SV->texture(), picture);
    ASSERT_NE(hnd_SV, nullptr);
    EXPECT_EQ(hnd_SV->parent(), &layer());
    EXPECT_EQ(hnd_SV->localZOrder(), 5000);

    const kit::Boat& boat = layer().boat();
    ASSERT_NE(boat.snapshot, nullptr);
    EXPECT_EQ(boat.snapshot->texture(), picture);
    EXPECT_TRUE(boat.snapshot->isFlippedY());

    // The next scene gets the copy, as the trip scenes hand it on.
    auto next = SnapshotScene::createScene(game.services(), layer().snapshotCopy());
    // The next scene is created while the old one is still running, so the global already points
    // at the new copy. When the old scene ends it must leave that pointer alone, which the check
    // after show confirms.
    eng::Sprite* nextCopy = _sprt_SV;
    game.show(std::move(next));
    EXPECT_EQ(_sprt_SV, nextCopy);
    EXPECT_EQ(_sprt_SV->texture(), picture);

    ASSERT_TRUE(game.open("MainScreen"));
    // With no newer snapshot scene to take over, the ending scene clears both globals, leaving no
    // dangling pointers.
    EXPECT_EQ(_sprt_SV, nullptr);
    EXPECT_EQ(hnd_SV, nullptr);
}

// A bare hull carrying only the snapshot.
class BareHullScene : public KitLayer {
public:
    // Ripple and captain are left out so that nothing is drawn over the snapshot when its pixels
    // are read.
    explicit BareHullScene(eng::Services& services)
        : KitLayer(services, {}, [](KitLayer& self) {
              self.buildBoat({.position = {526, 231}, .ripple = false, .captain = false});
          }) {}
    static std::unique_ptr<BareHullScene> create(eng::Services& services) {
        return kit::createLayer<BareHullScene>(services);
    }
};

TEST_F(SceneLayerTest, CapturedSnapshotShowsRightSideUpOnTheHull) {
    constexpr std::uint32_t kRed = 0xffff0000u, kBlue = 0xff0000ffu;
    auto picture = std::make_shared<eng::Texture>();
    picture->image = eng::Image(4, 4, kBlue);
    // Row 0 is the top of an image, so rows 0 and 1 make the upper half red over the blue fill.
    for (int x = 0; x < 4; ++x) picture->image.row(0)[x] = picture->image.row(1)[x] = kRed;  // top half
    auto decorated = eng::Sprite::createWithTexture(picture);
    // Centres the 4 by 4 sprite on the capture area so that it fills it exactly.
    decorated->setPosition(2, 2);
    // A capture comes out bottom row first, as boat selection hands it on.
    auto captured = std::make_shared<eng::Texture>();
    captured->image = game.services().renderer.capture({decorated.get()}, 4, 4);
    auto snapshot = eng::Sprite::createWithTexture(captured);

    // Boat 0 has no pictures, so only the snapshot is drawn, centred on the hull's position.
    WhichBoatSelected = 0;
    game.show(kit::createSceneOf<BareHullScene>(game.services(), "Storm_View", snapshot.get(), _sprt_SV));
    const eng::Image frame = game.driver().renderFrame();
    // Scene y grows upwards while image rows count down from the top, so y is subtracted from the
    // height of 768. For a hull at y 231, the point 1.5 above it is 768 - 232.5 = 535.5, which is
    // row 535.
    const auto at = [&](float x, float y) { return frame.at(int(x), int(768.0f - y)); };
    const eng::Vec2 hull = layer().boat().hull->position();
    // The picture spans 2 units either side of the hull's position, so 1.5 up and 1.5 down land in
    // its outermost rows, 535 and 538. A missing or doubled flip would swap the two colours.
    EXPECT_EQ(at(hull.x, hull.y + 1.5f), kRed);
    EXPECT_EQ(at(hull.x, hull.y - 1.5f), kBlue);
}

}  // namespace
