#include "app/app_delegate.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "app/game_state.hpp"
#include "app/prepared_pictures.hpp"
#include "kit/sticker_reward.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using Value = eng::SettingsStore::Value;
using Entries = std::map<std::string, Value>;

// Writes through the same typed setters the game uses, without flushing, so a test can seed first
// and then count only the flushes that launch makes. An Entries value must hold a bool or an int;
// anything else makes std::get throw.
void seed(eng::SettingsStore& store, const Entries& entries) {
    for (const auto& [key, value] : entries) {
        if (const bool* b = std::get_if<bool>(&value)) store.setBool(key, *b);
        else store.setInt(key, std::get<int>(value));
    }
}

// All four in one save, so that a game killed at any moment leaves none of them or all.
TEST(Launch, FirstLaunchWritesTheDefaultsInOneSave) {
    support::Game game;
    ASSERT_TRUE(game.launch());

    const Entries expected{{"FirstTimeLaunch", true},
                           {"HowMuchStikerUnlock", 7},
                           {"isFirstTimeOnBoat", false},
                           {"FirstTimeMove", false}};
    EXPECT_EQ(game.memoryStore().entries(), expected);
    EXPECT_EQ(game.memoryStore().saved(), expected);
    EXPECT_EQ(game.memoryStore().flushCount(), 1);
    EXPECT_EQ(HowMuchStikerUnlock, 7);
}

// Plays two runs of the game, with the saved entries standing in for what stays on the device. The
// count starts at 7 and three rewards raise it to 10. The inner block ends the first game before
// the second one starts.
TEST(Launch, SecondLaunchAfterThreeRewardsReadsTheCountAndRewritesNothing) {
    Entries saved;
    {
        support::Game first;
        ASSERT_TRUE(first.launch());
        for (int i = 0; i < 3; ++i) kit::raiseStickerCount(first.memoryStore());
        first.memoryStore().setBool("isFirstTimeOnBoat", true);
        saved = first.memoryStore().entries();
    }
    support::Game second;
    seed(second.memoryStore(), saved);
    ASSERT_TRUE(second.launch());

    EXPECT_EQ(HowMuchStikerUnlock, 10);
    // Equal entries alone would not rule out a rewrite with the same values; the flush count of 0
    // covers that.
    EXPECT_EQ(second.memoryStore().entries(), saved);
    EXPECT_EQ(second.memoryStore().flushCount(), 0);
}

TEST(Launch, StoreContentsDecideTheStickerCount) {
    struct Case {
        const char* what;
        Entries stored;
        int expected;
    };
    const Case cases[] = {
        {"an explicit false first-launch flag is a first launch", {{"FirstTimeLaunch", false}}, 7},
        // Stickers once won are kept, even where the first-launch flag was lost.
        {"a first launch over a won count", {{"FirstTimeLaunch", false}, {"HowMuchStikerUnlock", 12}}, 12},
        {"a count lost from the store", {{"FirstTimeLaunch", true}}, 7},
        {"a damaged count below the palette", {{"FirstTimeLaunch", true}, {"HowMuchStikerUnlock", 2}}, 7},
        {"a damaged count above the palette", {{"FirstTimeLaunch", true}, {"HowMuchStikerUnlock", 99}}, 14},
        {"the full palette", {{"FirstTimeLaunch", true}, {"HowMuchStikerUnlock", 14}}, 14},
    };
    for (const Case& c : cases) {
        support::Game game;
        seed(game.memoryStore(), c.stored);
        ASSERT_TRUE(game.launch());
        EXPECT_EQ(HowMuchStikerUnlock, c.expected) << c.what;
    }
}

TEST(Launch, SetsUpPushDisplayAndMusicThenRunsTheSplash) {
    support::Game game;
    // Starts from a value other than the expected 0.8, so the later check proves that launch
    // assigns it.
    Scale_XY = 1.0f;
    ASSERT_TRUE(game.launch());

    const std::vector<std::string> pushCalls{"initialise", "setSubscription(true)", "requestIds", "enableInAppAlerts"};
    EXPECT_EQ(game.push().calls(), pushCalls);
    EXPECT_FLOAT_EQ(Scale_XY, 0.8f);

    eng::RecordingAudio& audio = game.driver().audio();
    EXPECT_EQ(audio.musicFile(), "Brinlo_BG_Sound.mp3");
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.15f);
    ASSERT_FALSE(audio.events().empty());
    EXPECT_EQ(audio.events().front().call, "playBackgroundMusic");
    EXPECT_TRUE(audio.events().front().loop);

    eng::Director& director = game.driver().director();
    EXPECT_FALSE(director.isDisplayingStats());
    EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 60.0);
    EXPECT_EQ(game.delegate().surfaceAttributes(), (eng::SurfaceAttributes{8, 8, 8, 8, 24, 8}));
    game.driver().step(1);
    EXPECT_EQ(game.driver().runningSceneName(), "Splace_Screen");
}

// The windows differ in size and, for 1920x1080, in shape from the 4:3 canvas, yet scenes must see
// 1024x768 each time, because their positions are written for that canvas.
TEST(Launch, EveryHostWindowReadsAsTheDesignCanvas) {
    for (const eng::Size window : {eng::Size{1920, 1080}, eng::Size{2048, 1536}, eng::Size{800, 600}}) {
        host::HeadlessConfig config = support::defaultConfig();
        config.frameSize = window;
        support::Game game(config);
        ASSERT_TRUE(game.launchToMainMenu());
        EXPECT_EQ(game.driver().director().winSize(), (eng::Size{1024, 768})) << window.width;
        const auto& layers = game.driver().runningScene()->children();
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_EQ(layers.front()->contentSize(), (eng::Size{1024, 768})) << window.width;
        EXPECT_FLOAT_EQ(Scale_XY, 0.8f);
    }
}

TEST(Lifecycle, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    support::Game game;
    ASSERT_TRUE(game.launch());
    game.driver().runFor(1.0);
    // Game time is noted here because it must stand still in the background: the 10 seconds run
    // below must leave it unchanged and must not carry the splash on to the main menu.
    const double before = game.driver().director().time();

    game.driver().background();
    EXPECT_FALSE(game.driver().director().isAnimating());
    game.driver().runFor(10.0);
    EXPECT_DOUBLE_EQ(game.driver().director().time(), before);
    EXPECT_EQ(game.driver().runningSceneName(), "Splace_Screen");
    EXPECT_EQ(HowMuchStikerUnlock, 7);
    // Music and effects are the host's business while in the background.
    EXPECT_EQ(support::audioCalls(game.driver().audio(), "pauseBackgroundMusic"), 0);

    game.driver().foreground();
    EXPECT_TRUE(game.driver().director().isAnimating());
    // The splash still has its three seconds left.
    game.driver().runFor(2.9);
    EXPECT_EQ(game.driver().runningSceneName(), "Splace_Screen");
    // Counted in game time, 1.0 + 2.9 = 3.9 s still shows the splash and 4.1 s shows the main
    // screen, so the change falls between the two.
    game.driver().runFor(0.2);
    EXPECT_EQ(game.driver().runningSceneName(), "MainScreen");
}

TEST(Launch, PicturesOfTheBusiestScenesAreReadyByTheMainMenu) {
    support::Game game;
    ASSERT_TRUE(game.launchToMainMenu());
    eng::AssetCatalog& assets = game.services().assets;
    EXPECT_FALSE(assets.hasQueuedPictures());
    EXPECT_TRUE(game.services().diagnostics.missing().empty());

    // In a trip's order, boat selection and the sea map (with their first seconds) decode
    // nothing more: a picture they draw is missing from the list the splash works through.
    // Package pickup in between draws the picked boat's animations and the package.
    WhichBoatSelected = 3;
    WhichPackate = 2;
    WhichFood = 5;
    for (const auto& [scene, prepared] : {std::pair{"Boat_Selection_View", true}, {"Package_Taking_View", false},
                                          {"Level_Screen", true}}) {
        SCOPED_TRACE(scene);
        // What the scene decodes ahead for the one after it is in first: only its own pictures
        // could add to the count.
        for (const std::string& name : app::picturesAfter(scene)) assets.texture(name);
        const std::size_t ready = assets.cachedTextureCount();
        ASSERT_TRUE(game.open(scene));
        game.runToSceneTime(2.0);
        if (prepared) {
            EXPECT_EQ(assets.cachedTextureCount(), ready);
        }
    }
}

// The scenes that take longest to build find their pictures decoded by the scene before them:
// building them decodes nothing, and every picture named ahead exists.
TEST(Launch, TheSlowestScenesArePreparedByTheSceneBeforeThem) {
    struct Row {
        const char* before;
        int nextStop;  // the sea map's next encounter code
        const char* after;
    };
    const Row rows[] = {
        {"Boat_Selection_View", 0, "Package_Taking_View"},
        {"Level_Screen", 7, "Storm_View"},
        {"Level_Screen", 6, "Pirate_Attack_View"},
        {"Level_Screen", 2, "Drowing_People_View"},
        {"Bed_Sea_Cleaning_Near_view", 0, "Bed_Sea_Cleaning_View"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.after);
        support::Game game;
        ASSERT_TRUE(game.launchToMainMenu());
        WhichBoatSelected = 1;
        WhichPackate = 3;
        const int plan[] = {0, 0, r.nextStop, 3, 10};  // the first stop already cleared
        std::copy(std::begin(plan), std::end(plan), WhichLevelScreenOpen);
        ASSERT_TRUE(game.open(r.before));
        game.runToSceneTime(1.5);
        eng::AssetCatalog& assets = game.services().assets;
        EXPECT_FALSE(assets.hasQueuedPictures());
        const std::size_t ready = assets.cachedTextureCount();
        ASSERT_TRUE(game.open(r.after));
        EXPECT_EQ(assets.cachedTextureCount(), ready);
        EXPECT_TRUE(game.services().diagnostics.missing().empty());
    }
}

}  // namespace
