#include "scenes/menu/main_screen.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "app/child_lock.hpp"
#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/label.hpp"
#include "tests/support/game_harness.hpp"

namespace {

constexpr double kFrame = host::HeadlessDriver::kFrame;

class MainScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before the launch, so that it is in place before the menu can call it.
        game.driver().host().registerStatic(AppActivityClassName, "exitpopup", "()V", [this] { ++exitPopups; });
        ASSERT_TRUE(game.launchToMainMenu());
    }

    // Call this only while MainScreen is the running scene: for another layer the cast gives null.
    MainScreen& menu() {
        return *dynamic_cast<MainScreen*>(game.driver().runningScene()->children().front().get());
    }
    // Effects started so far with their file and the effects volume in force.
    std::vector<eng::RecordingAudio::Event> effects() {
        // The log runs from launch, so the first entry is the first effect of the whole test, not
        // of the current scene.
        std::vector<eng::RecordingAudio::Event> out;
        for (const auto& e : game.driver().audio().events())
            if (e.call == "playEffect") out.push_back(e);
        return out;
    }
    // The two frames let the press be handled before the caller looks at the result.
    void tap(const eng::Node& node) {
        game.tapCentre(node);
        game.driver().step(2);
    }

    support::Game game;
    int exitPopups = 0;
};

TEST_F(MainScreenTest, IgnoresTouchesInTheFirstSecondAndTheBackKeyUntilTwoSeconds) {
    // Set so that a play tap that gets through can be seen: it clears the flag.
    isCompleted = true;
    game.runToSceneTime(0.5);
    tap(*menu().playButton);
    EXPECT_TRUE(isCompleted);
    EXPECT_TRUE(effects().empty());

    // Past the touch delay but short of the back key's own, so the two waits are told apart.
    game.runToSceneTime(1.5);
    game.driver().keyRelease();
    game.driver().step(1);
    EXPECT_EQ(exitPopups, 0);

    game.runToSceneTime(2.5);
    game.driver().keyRelease();
    game.driver().step(1);
    EXPECT_EQ(exitPopups, 1);
    // The key stays on: the player may decline and ask again.
    game.driver().keyRelease();
    game.driver().step(1);
    EXPECT_EQ(exitPopups, 2);
    EXPECT_EQ(game.driver().runningSceneName(), "MainScreen");

    tap(*menu().playButton);
    EXPECT_FALSE(isCompleted);
    // One effect in all: neither the ignored tap at 0.5 s nor the back key releases made a sound.
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects().front().file, "tap button.mp3");
}

TEST_F(MainScreenTest, PlayOpensBoatSelectionAfterThePressWithAHalfSecondFade) {
    if (!app::sceneTable().contains("Boat_Selection_View")) GTEST_SKIP() << "no boat selection in this build";
    game.runToSceneTime(1.1);
    tap(*menu().playButton);
    // Counting the two frames in tap(), the change of scene must come between about 0.18 s and
    // 0.28 s after the touch.
    game.driver().runFor(0.15);
    EXPECT_FALSE(game.driver().director().isInTransition());
    game.driver().runFor(0.1);
    EXPECT_TRUE(game.driver().director().isInTransition());
    // During the fade the driver already names the incoming scene.
    EXPECT_EQ(game.driver().runningSceneName(), "Boat_Selection_View");
}

TEST_F(MainScreenTest, PlayButtonPopsInWhileThePulseDecidesItsSize) {
    struct Row {
        double t;
        float sx, sy;
    };
    // The pulse runs from nothing to 0.72 x 0.9 in the first second, then between that and 0.8 x 1.
    const Row rows[] = {{0.0, 0.0f, 0.0f}, {0.5, 0.36f, 0.45f}, {1.0, 0.72f, 0.9f},
                        {1.5, 0.76f, 0.95f}, {2.0, 0.8f, 1.0f}, {3.0, 0.72f, 0.9f}};
    for (const Row& row : rows) {
        game.runToSceneTime(row.t);
        // Each leg is even and one second long: at 1.5 s scaleX is halfway from 0.72 to 0.8, which
        // is 0.76. On the first leg a single frame is worth 0.012 in scaleX and 0.015 in scaleY,
        // so a slip of one frame already fails.
        EXPECT_NEAR(menu().playButton->scaleX(), row.sx, 0.01f) << row.t;
        EXPECT_NEAR(menu().playButton->scaleY(), row.sy, 0.012f) << row.t;
    }
}

TEST_F(MainScreenTest, CharacterBlinksForAFifthOfASecondWithinItsFirstPause) {
    const eng::Sprite& eyes = *menu().characterEyesClosed;
    EXPECT_FALSE(eyes.isVisible());
    const support::Game::Blink blink = game.watchFirstBlink(eyes, 4.0);
    ASSERT_GE(blink.pause, 0.0);
    // The first pause is a whole 1, 2 or 3 seconds.
    const double pause = blink.pause;
    EXPECT_NEAR(pause, std::round(pause), 1.5 * kFrame);
    EXPECT_GE(std::round(pause), 1.0);
    EXPECT_LE(std::round(pause), 3.0);
    EXPECT_NEAR(blink.frames, 12, 1);
}

TEST_F(MainScreenTest, MusicSwitchChangesOnlyTheMusicVolume) {
    game.runToSceneTime(1.1);
    eng::RecordingAudio& audio = game.driver().audio();

    tap(*menu().musicButton);
    EXPECT_EQ(MusicONOFF, 0);
    EXPECT_EQ(menu().musicButton->file(), "MS_Btn_music_off.png");
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 1e-5f);
    // Never paused: it plays on, near silent.
    EXPECT_EQ(support::audioCalls(audio, "pauseBackgroundMusic"), 0);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);

    // Lets the press animation end, so the button is back at its resting scale before it is
    // pressed again.
    game.driver().runFor(0.3);
    EXPECT_NEAR(menu().musicButton->scaleX(), 0.8f, 1e-4f);
    tap(*menu().musicButton);
    EXPECT_EQ(MusicONOFF, 1);
    EXPECT_EQ(menu().musicButton->file(), "MS_Btn_music_on.png");
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.15f);
    // Both taps are heard, since the music switch leaves the effects volume alone.
    ASSERT_EQ(effects().size(), 2u);
    EXPECT_EQ(effects()[1].file, "tap button.mp3");
}

TEST_F(MainScreenTest, SoundSwitchPlaysItsTapBeforeTheVolumeChanges) {
    game.runToSceneTime(1.1);
    eng::RecordingAudio& audio = game.driver().audio();

    tap(*menu().soundButton);
    EXPECT_EQ(SoudONOFF, 0);
    EXPECT_EQ(menu().soundButton->file(), "MS_Btn_sound_off.png");
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1e-5f);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.15f);

    tap(*menu().soundButton);
    EXPECT_EQ(SoudONOFF, 1);
    EXPECT_EQ(menu().soundButton->file(), "MS_Btn_sound_on.png");
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);

    const auto taps = effects();
    ASSERT_EQ(taps.size(), 2u);
    // The volume kept with each event is the one in force at the call, which shows the order: tap
    // sound first, new volume after. So the tap that turns the sound off is still heard in full.
    EXPECT_FLOAT_EQ(taps[0].volume, 1.0f);
    // Turning the sound on, the tap itself is still played at the silent volume.
    EXPECT_FLOAT_EQ(taps[1].volume, 1e-5f);
}

TEST_F(MainScreenTest, ReenteredMenuShowsTheSwitchesAsLeft) {
    game.runToSceneTime(1.1);
    tap(*menu().musicButton);
    tap(*menu().soundButton);

    // The state has to come through the globals MusicONOFF and SoudONOFF, as the screen is opened
    // again and menu() now finds the new one.
    ASSERT_TRUE(game.open("MainScreen"));
    EXPECT_EQ(menu().musicButton->file(), "MS_Btn_music_off.png");
    EXPECT_EQ(menu().soundButton->file(), "MS_Btn_sound_off.png");
    EXPECT_FLOAT_EQ(game.driver().audio().backgroundMusicVolume(), 1e-5f);
    EXPECT_FLOAT_EQ(game.driver().audio().effectsVolume(), 1e-5f);

    // Scene time starts over with the new scene, and so does the second in which touches are
    // ignored.
    game.runToSceneTime(1.1);
    tap(*menu().musicButton);
    EXPECT_FLOAT_EQ(game.driver().audio().backgroundMusicVolume(), 0.15f);
    EXPECT_EQ(menu().musicButton->file(), "MS_Btn_music_on.png");
}

TEST_F(MainScreenTest, TouchOffTheButtonsDoesNothing) {
    // Past the first second, so only the place of the tap can be why nothing happens.
    game.runToSceneTime(1.1);
    game.driver().tap({700, 600});
    game.driver().step(2);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(MusicONOFF, 1);
    EXPECT_EQ(SoudONOFF, 1);
}

// A store that says it cannot keep what the game writes, as one in a folder it may not write.
class UnkeptStore : public eng::MemorySettingsStore {
public:
    bool savesKept() const override { return false; }
};

TEST_F(MainScreenTest, ShowsTheGrownUpsNoticeOnlyWhileSavesAreNotKept) {
    EXPECT_EQ(menu().savesNotice, nullptr);

    UnkeptStore unkept;
    eng::Services services = game.services();
    eng::Services withUnkept{services.director, services.assets, services.audio, unkept, services.random,
                             services.host, services.renderer, services.diagnostics};
    game.show(MainScreen::createScene(withUnkept));
    const eng::Node* notice = menu().savesNotice;
    ASSERT_NE(notice, nullptr);
    ASSERT_EQ(notice->children().size(), 2u);
    const auto* text = dynamic_cast<const eng::Label*>(notice->children().back().get());
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->string().find("not be kept"), std::string::npos);
    EXPECT_TRUE(game.driver().diagnostics().missing().empty());

    // Out of the child's way: on the screen, clear of every button, and a tap on it does nothing.
    const eng::Rect box = text->boundingBox();
    EXPECT_GE(box.minX(), 0.0f);
    EXPECT_LE(box.maxX(), app::ChildLock::kCorner.minX()) << "nor under the child lock's ring";
    EXPECT_GE(box.minY(), 0.0f);
    for (const eng::Sprite* button : {menu().playButton, menu().musicButton, menu().soundButton})
        EXPECT_FALSE(box.intersectsRect(button->boundingBox())) << button->file();
    game.runToSceneTime(1.1);
    game.driver().tap({box.midX(), box.midY()});
    game.driver().step(40);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(exitPopups, 0);
    EXPECT_NE(dynamic_cast<MainScreen*>(game.driver().runningScene()->children().front().get()), nullptr);
}

}  // namespace
