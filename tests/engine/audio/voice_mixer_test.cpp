#include "engine/audio/voice_mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/recording_audio.hpp"

namespace {

// The host's audio heard through the mixer, one frame of 1/60 s at a time.
struct Stage {
    double t = 0.0;
    std::map<std::string, double> lengths{{"a.wav", 1.0}, {"b.wav", 0.5}, {"c.wav", 0.3}, {"stuck.wav", 60.0}};
    eng::RecordingAudio out{[this] { return t; }, [](const std::string& f) { return f != "gone.wav"; }, {},
                            [this](const std::string& f) -> std::optional<double> {
                                const auto it = lengths.find(f);
                                return it == lengths.end() ? std::nullopt : std::optional<double>(it->second);
                            }};
    eng::VoiceMixer mixer{out, [this] { return t; }};

    int frame() const { return int(std::lround(t * 60.0)); }
    // Runs frames until frame `n`, the game's calls first, then the mixer's turn.
    void runTo(int n) {
        while (frame() < n) {
            t = (frame() + 1) / 60.0;
            mixer.update();
        }
    }
    // The frame each effect started in, as the host heard it.
    std::vector<std::pair<std::string, int>> starts() const {
        std::vector<std::pair<std::string, int>> s;
        for (const auto& e : out.events())
            if (e.call == "playEffect") s.emplace_back(e.file, int(std::lround(e.t * 60.0)));
        return s;
    }
    std::vector<std::pair<int, float>> gainChanges(const std::string& file) const {
        std::vector<std::pair<int, float>> g;
        for (const auto& e : out.events())
            if (e.call == "setEffectGain" && e.file == file) g.emplace_back(int(std::lround(e.t * 60.0)), e.gain);
        return g;
    }
};

TEST(VoiceMixer, AClipAskedWhileAnotherSpeaksStartsTheFrameAfterItEnds) {
    Stage s;
    std::vector<std::pair<std::string, double>> waits;
    s.mixer.setWaitObserver([&](const std::string& f, double w) { waits.emplace_back(f, w); });

    s.mixer.playEffect("a.wav");                           // frame 0, speaks 1 s: until frame 60
    s.mixer.playEffect("b.wav");                           // same frame: waits
    s.mixer.playEffect("tap.mp3");                         // effects never wait
    s.runTo(12);
    const unsigned c = s.mixer.playEffect("c.wav");        // behind b, though asked later
    EXPECT_TRUE(s.mixer.isEffectPlaying(c));               // waiting counts as playing
    EXPECT_EQ(s.mixer.playEffect("c.wav"), c);             // asked again while waiting: one turn
    s.runTo(120);
    s.mixer.playEffect("gone.wav");                        // missing: silent, holds no turn
    s.mixer.playEffect("a.wav");
    s.runTo(200);

    const std::vector<std::pair<std::string, int>> expected = {
        {"a.wav", 0}, {"tap.mp3", 0}, {"b.wav", 60}, {"c.wav", 90}, {"gone.wav", 120}, {"a.wav", 120}};
    EXPECT_EQ(s.starts(), expected);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].first, "b.wav");
    EXPECT_NEAR(waits[0].second, 1.0, 1e-9);
    EXPECT_EQ(waits[1].first, "c.wav");
    EXPECT_NEAR(waits[1].second, 1.3, 1e-9);
    EXPECT_FALSE(s.mixer.isEffectPlaying(c));
}

TEST(VoiceMixer, AClipAskedAsTheVoiceEndsStillQueuesBehindTheOneWaiting) {
    Stage s;
    s.mixer.playEffect("b.wav");  // speaks until frame 30
    s.mixer.playEffect("c.wav");
    s.runTo(29);
    s.t = 30 / 60.0;
    s.mixer.playEffect("a.wav");  // the game's call in frame 30 comes before the mixer's turn
    s.mixer.update();
    s.runTo(100);
    const std::vector<std::pair<std::string, int>> expected = {{"b.wav", 0}, {"c.wav", 30}, {"a.wav", 48}};
    EXPECT_EQ(s.starts(), expected);
}

TEST(VoiceMixer, LoopsPlaySixDecibelsLowerWhileAVoiceSpeaks) {
    Stage s;
    const unsigned rain = s.mixer.playEffect("rain.mp3", true);
    s.runTo(10);
    s.mixer.playEffect("b.wav");  // frames 10 to 40
    s.mixer.playEffect("a.wav");  // then frames 40 to 100: the loop stays down between them
    s.runTo(20);
    s.mixer.playEffect("engine.mp3", true, 1.0f, 0.0f, 0.8f);  // started under a voice: down at once
    s.mixer.playEffect("splash.mp3");                          // a one-shot is left as it is
    s.mixer.setEffectGain(rain, 0.6f);                          // the game's own gain, still lowered
    s.runTo(130);

    const std::vector<std::pair<int, float>> rainGains = {{10, 0.5f}, {20, 0.3f}, {100, 0.6f}};
    EXPECT_EQ(s.gainChanges("rain.mp3"), rainGains);
    const std::vector<std::pair<int, float>> engineGains = {{100, 0.8f}};
    EXPECT_EQ(s.gainChanges("engine.mp3"), engineGains);
    EXPECT_TRUE(s.gainChanges("splash.mp3").empty());
    float engineStartGain = 0.0f;
    for (const auto& e : s.out.events())
        if (e.call == "playEffect" && e.file == "engine.mp3") engineStartGain = e.gain;
    EXPECT_FLOAT_EQ(engineStartGain, 0.4f);
}

TEST(VoiceMixer, StoppingAllEffectsDropsTheWaitingClipsAndTheDucking) {
    Stage s;
    s.mixer.playEffect("rain.mp3", true);
    s.mixer.playEffect("a.wav");
    const unsigned b = s.mixer.playEffect("b.wav");
    s.runTo(10);
    s.mixer.stopAllEffects();
    EXPECT_FALSE(s.mixer.isEffectPlaying(b));
    const unsigned rain = s.mixer.playEffect("rain.mp3", true);
    s.mixer.playEffect("c.wav");  // the turn is free at once
    s.runTo(120);
    EXPECT_TRUE(s.mixer.isEffectPlaying(rain));
    const std::vector<std::pair<std::string, int>> expected = {
        {"rain.mp3", 0}, {"a.wav", 0}, {"rain.mp3", 10}, {"c.wav", 10}};
    EXPECT_EQ(s.starts(), expected);
    for (const auto& e : s.out.events()) {
        if (e.call == "playEffect" && e.file == "rain.mp3") {
            EXPECT_FLOAT_EQ(e.gain, 1.0f) << e.t;
        }
    }
}

TEST(VoiceMixer, AClipWhoseEndIsNeverReportedHoldsTheTurnForTenSecondsAtMost) {
    Stage s;
    s.mixer.playEffect("stuck.wav");
    s.mixer.playEffect("b.wav");
    s.runTo(700);
    const std::vector<std::pair<std::string, int>> expected = {{"stuck.wav", 0}, {"b.wav", 600}};
    EXPECT_EQ(s.starts(), expected);
}

TEST(VoiceMixer, OnlyOneShotWavFilesAreVoiceClips) {
    EXPECT_TRUE(eng::VoiceMixer::isVoiceClip("help.wav", false));
    EXPECT_FALSE(eng::VoiceMixer::isVoiceClip("help.wav", true));
    EXPECT_FALSE(eng::VoiceMixer::isVoiceClip("tap button.mp3", false));
    EXPECT_FALSE(eng::VoiceMixer::isVoiceClip("wav", false));
}

}  // namespace
