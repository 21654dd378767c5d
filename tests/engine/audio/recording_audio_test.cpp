#include "engine/audio/recording_audio.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// The audio object reads t through a lambda that captures the clock by reference, so moving the
// clock after construction is enough to move its time.
struct Clock {
    double t = 0.0;
    void frame() { t += 1.0 / 60.0; }
};

TEST(RecordingAudio, LogsEachCallWithGameTimeAndVolumeInForce) {
    Clock clock;
    eng::RecordingAudio audio([&] { return clock.t; });

    audio.playBackgroundMusic("tune.mp3", true);
    audio.setBackgroundMusicVolume(0.15f);
    clock.t = 1.0;
    audio.playEffect("tap.wav", false, 1.0f, 0.0f, 1.0f);
    audio.setEffectsVolume(0.0f);
    audio.playEffect("tap.wav", false, 1.0f, 0.0f, 1.0f);
    clock.t = 2.5;
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopAllEffects();

    struct Expected {
        double t;
        const char* call;
        const char* file;
        bool loop;
        float volume;
    };
    // The volume logged is the one in force after the call. Music starts at 1.0 and shows 0.15
    // from the setter on; the second tap is logged at 0.0 because the effects volume was set to 0
    // just before it. Calls that name no file log an empty one.
    const Expected expected[] = {
        {0.0, "playBackgroundMusic", "tune.mp3", true, 1.0f},
        {0.0, "setBackgroundMusicVolume", "", false, 0.15f},
        {1.0, "playEffect", "tap.wav", false, 1.0f},
        {1.0, "setEffectsVolume", "", false, 0.0f},
        {1.0, "playEffect", "tap.wav", false, 0.0f},
        {2.5, "pauseBackgroundMusic", "tune.mp3", false, 0.15f},
        {2.5, "resumeBackgroundMusic", "tune.mp3", false, 0.15f},
        {2.5, "stopAllEffects", "", false, 0.0f},
    };
    const auto& events = audio.events();
    // Must stop the test on a mismatch, since the loop below indexes expected by the number of
    // events.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(events[i].t, expected[i].t);
        EXPECT_EQ(events[i].call, expected[i].call);
        EXPECT_EQ(events[i].file, expected[i].file);
        EXPECT_EQ(events[i].loop, expected[i].loop);
        EXPECT_FLOAT_EQ(events[i].volume, expected[i].volume);
    }
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.musicFile(), "tune.mp3");
}

// With no real sound there is no length to wait for, so a one-shot counts as playing until the
// clock moves on, while a loop lasts until it is stopped.
TEST(RecordingAudio, OneShotPlaysOnlyInItsFrameAndLoopUntilStopAll) {
    Clock clock;
    eng::RecordingAudio audio([&] { return clock.t; });

    const unsigned shot = audio.playEffect("splash.wav", false, 1.0f, 0.0f, 1.0f);
    const unsigned loop = audio.playEffect("engine.wav", true, 1.0f, 0.0f, 1.0f);
    ASSERT_NE(shot, 0u);
    ASSERT_NE(loop, 0u);
    EXPECT_NE(shot, loop);
    EXPECT_TRUE(audio.isEffectPlaying(shot));
    EXPECT_TRUE(audio.isEffectPlaying(loop));

    clock.frame();
    EXPECT_FALSE(audio.isEffectPlaying(shot));
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    // Later plays must not revive or forget earlier effects.
    audio.playEffect("tap.wav", false, 1.0f, 0.0f, 1.0f);
    // 600 frames of 1/60 s are ten seconds of game time.
    for (int i = 0; i < 600; ++i) clock.frame();
    EXPECT_FALSE(audio.isEffectPlaying(shot));
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    EXPECT_EQ(audio.loopingEffects(), std::vector<std::string>{"engine.wav"});

    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_TRUE(audio.loopingEffects().empty());
    // 0 is the id returned when an effect could not start, so it must never read as playing.
    EXPECT_FALSE(audio.isEffectPlaying(0));
}

TEST(RecordingAudio, AOneShotOfKnownLengthPlaysForThatLong) {
    Clock clock;
    int measured = 0;
    eng::RecordingAudio audio([&] { return clock.t; }, {}, {}, [&](const std::string& f) -> std::optional<double> {
        ++measured;
        return f == "line.wav" ? std::optional<double>(0.5) : std::nullopt;
    });
    const unsigned line = audio.playEffect("line.wav", false, 1.0f, 0.0f, 1.0f);
    const unsigned tap = audio.playEffect("tap.mp3", false, 1.0f, 0.0f, 1.0f);
    audio.playEffect("line.wav", false, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(measured, 2);  // each file once
    for (int i = 0; i < 29; ++i) clock.frame();
    EXPECT_TRUE(audio.isEffectPlaying(line));
    EXPECT_FALSE(audio.isEffectPlaying(tap));
    audio.setEffectGain(line, 0.25f);
    clock.frame();
    EXPECT_FALSE(audio.isEffectPlaying(line));
    audio.setEffectGain(line, 0.75f);  // ended: nothing to change
    ASSERT_EQ(audio.events().back().call, "setEffectGain");
    EXPECT_EQ(audio.events().back().file, "line.wav");
    EXPECT_FLOAT_EQ(audio.events().back().gain, 0.25f);
}

TEST(RecordingAudio, MissingFilesAreLoggedReportedAndSilent) {
    std::vector<std::string> missing;
    eng::RecordingAudio audio([] { return 3.0; }, [](const std::string& f) { return f == "here.wav"; },
                              [&](const std::string& f) { missing.push_back(f); });

    // The loop flag is set on purpose: a missing file must not end up among the looping effects.
    EXPECT_EQ(audio.playEffect("gone.wav", true, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_NE(audio.playEffect("here.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_TRUE(audio.loopingEffects().empty());

    audio.playBackgroundMusic("gone.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Resuming must not bring to life music that never started.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    EXPECT_EQ(missing, (std::vector<std::string>{"gone.wav", "gone.mp3"}));
    // Two effects, the music and the resume make four events: calls for missing files are logged
    // too, though only the two missing names are reported.
    EXPECT_EQ(audio.events().size(), 4u);
}

// Taking events moves a read position and leaves the log whole: after takes of 2 and 1, events()
// still holds 3.
TEST(RecordingAudio, TakeNewEventsReturnsEachEventOnceUntilTheLogIsForgotten) {
    eng::RecordingAudio audio([] { return 0.0; });
    EXPECT_TRUE(audio.takeNewEvents().empty());
    audio.playEffect("a.wav", false, 1.0f, 0.0f, 1.0f);
    audio.playEffect("b.wav", false, 1.0f, 0.0f, 1.0f);
    const auto first = audio.takeNewEvents();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].file, "b.wav");
    audio.stopAllEffects();
    const auto second = audio.takeNewEvents();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].call, "stopAllEffects");
    EXPECT_TRUE(audio.takeNewEvents().empty());
    EXPECT_EQ(audio.events().size(), 3u);

    // Forgetting the log leaves what plays alone, and the next event is new again.
    const unsigned loop = audio.playEffect("engine.wav", true, 1.0f, 0.0f, 1.0f);
    // The read position has to go back along with the log; left at its old place, it would hide
    // the next event.
    audio.forgetEvents();
    EXPECT_TRUE(audio.events().empty());
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    audio.playEffect("c.wav", false, 1.0f, 0.0f, 1.0f);
    const auto third = audio.takeNewEvents();
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].file, "c.wav");
}

TEST(RecordingAudio, VolumesAreClampedToTheUnitRange) {
    eng::RecordingAudio audio([] { return 0.0; });
    const struct {
        // NaN needs its own case because its comparisons are all false, so a plain std::clamp
        // would hand it back unchanged; here it has to become 0.
        float given, kept;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        audio.setEffectsVolume(c.given);
        audio.setBackgroundMusicVolume(c.given);
        EXPECT_EQ(audio.effectsVolume(), c.kept) << c.given;
        EXPECT_EQ(audio.backgroundMusicVolume(), c.kept) << c.given;
    }
}

}  // namespace
