#include "tools/voice_checks.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/recording_audio.hpp"
#include "engine/audio/voice_mixer.hpp"

namespace {

// A call the game makes at a frame; "stop" stops all effects.
struct Call {
    int frame;
    const char* file;
};

struct Played {
    double t = 0.0;
    eng::RecordingAudio heard{[this] { return t; }, {}, {}, [](const std::string& f) -> std::optional<double> {
                                  if (f == "long.wav") return 1.0;
                                  if (f == "short.wav") return 0.25;
                                  return std::nullopt;
                              }};
    eng::VoiceMixer mixer{heard, [this] { return t; }};
    tools::VoiceChecks checks{heard, mixer};

    // Plays the calls straight to the host's audio, or through the mixer; the first broken rule.
    std::optional<std::string> play(const std::vector<Call>& calls, bool throughMixer) {
        eng::Audio& audio = throughMixer ? static_cast<eng::Audio&>(mixer) : heard;
        std::size_t next = 0;
        for (int frame = 0; frame < 200; ++frame) {
            t = frame / 60.0;
            for (; next < calls.size() && calls[next].frame == frame; ++next) {
                if (std::string(calls[next].file) == "stop") audio.stopAllEffects();
                else audio.playEffect(calls[next].file);
            }
            mixer.update();
            if (auto broken = checks.afterFrame()) return broken;
        }
        return std::nullopt;
    }
};

TEST(VoiceChecks, CatchVoicesStartedTogetherOrOverAnotherAndPassTheMixersTurns) {
    struct Case {
        const char* what;
        std::vector<Call> calls;
        const char* broken;  // what the straight run breaks, or null
    } cases[] = {
        {"one after the other", {{0, "long.wav"}, {60, "short.wav"}, {75, "long.wav"}}, nullptr},
        {"effects around a voice", {{0, "long.wav"}, {0, "tap.mp3"}, {10, "loop.mp3"}}, nullptr},
        {"a stop ends the voice", {{0, "long.wav"}, {30, "stop"}, {30, "short.wav"}}, nullptr},
        {"a missing clip says nothing", {{0, "long.wav"}, {0, "gone.wav"}}, nullptr},
        {"same frame", {{5, "short.wav"}, {5, "long.wav"}}, "the voice clips short.wav and long.wav started in the same frame"},
        {"over another", {{0, "long.wav"}, {59, "short.wav"}}, "short.wav started at 0.983 s while long.wav spoke until 1.000 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Played straight;
        const auto broken = straight.play(c.calls, false);
        if (c.broken) {
            ASSERT_TRUE(broken.has_value());
            EXPECT_NE(broken->find(c.broken), std::string::npos) << *broken;
        } else {
            EXPECT_EQ(broken, std::nullopt);
        }
        Played mixed;
        EXPECT_EQ(mixed.play(c.calls, true), std::nullopt);
    }
}

TEST(VoiceChecks, TallyTheClipsThatWaitedForTheirTurn) {
    Played p;
    ASSERT_EQ(p.play({{0, "long.wav"}, {30, "short.wav"}, {60, "long.wav"}}, true), std::nullopt);
    ASSERT_EQ(p.checks.waits().size(), 2u);
    const auto& shortWaits = p.checks.waits().at("short.wav");
    EXPECT_EQ(shortWaits.count, 1);
    EXPECT_NEAR(shortWaits.longest, 0.5, 1e-9);
    const auto& longWaits = p.checks.waits().at("long.wav");
    EXPECT_EQ(longWaits.count, 1);
    EXPECT_NEAR(longWaits.total, 0.25, 1e-9);
}

}  // namespace
