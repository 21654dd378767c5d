#include "host/desktop/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <thread>

// With a DISPLAY set and no D-Bus session to reach (ssh -X, a root shell from a desktop), SDL's
// audio start-up asks D-Bus anyway, and libdbus keeps one block it never lets go. Only that block
// is let pass: the sound code of our own stays checked for leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

namespace fs = std::filesystem;

// A mono 16-bit tone of `seconds`.
void writeWav(const fs::path& file, double seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = std::uint32_t(seconds * rate);
    // Values go out in the machine's own byte order, which on a little-endian machine is the order
    // WAV uses.
    auto put32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first eight bytes: 36 bytes of header remain, plus two for
    // each sample. The 0.05 s file has 1102 samples, which gives 2240.
    put32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, the sample rate, bytes per second,
    // bytes per sample frame and bits per sample.
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, rate);
    put32(o, rate * 2);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, samples * 2);
    // The sine goes through a signed type first, because converting a negative floating-point
    // value straight to an unsigned type is undefined.
    for (std::uint32_t i = 0; i < samples; ++i) put16(o, std::uint16_t(std::int16_t(8000 * std::sin(i * 0.1))));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 1 overwrites any value already set, so a driver name left by an earlier test does
        // not carry over. This has to come before makeAudio(), since the driver is chosen when
        // audio is opened.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes running side by side out of each other's folders.
        m_dir = fs::temp_directory_path() / ("wendo-audio-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        writeWav(m_dir / "short.wav", 0.05);
        writeWav(m_dir / "long.wav", 2.0);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Both callbacks capture the fixture, so the returned object must not outlive the test body.
    host::SdlAudio makeAudio() {
        return host::SdlAudio(
            [this](const std::string& name) -> std::optional<fs::path> {
                if (fs::exists(m_dir / name)) return m_dir / name;
                if (name == "tone.mp3" && fs::exists(WENDO_TEST_MP3)) return fs::path(WENDO_TEST_MP3);
                return std::nullopt;
            },
            [this](const std::string& name) { ++m_missing[name]; });
    }

    // Returns as soon as the condition holds. The check after the deadline gives a test thread
    // that was held up one last chance before it fails.
    static bool waitUntil(const std::function<bool()>& done, double seconds = 3.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    fs::path m_dir;
    // Counts reports by name, so a test can tell one report from several.
    std::map<std::string, int> m_missing;
};

TEST_F(SdlAudioTest, EffectsVolumeReachesEveryEffectPlayingOrLater) {
    auto audio = makeAudio();
    ASSERT_TRUE(audio.hasDevice()) << SDL_GetError();
    const unsigned a = audio.playEffect("long.wav", true);
    // The last argument is the effect's own gain, which is multiplied with the shared effects
    // volume.
    const unsigned quiet = audio.playEffect("long.wav", true, 1.0f, 0.0f, 0.5f);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(audio.effectMixerVolume(a), MIX_MAX_VOLUME);

    audio.setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
    // MIX_MAX_VOLUME is 128, so half of it is 64. The effect with a gain of 0.5 gets half of that
    // again, 32.
    EXPECT_EQ(audio.effectMixerVolume(a), 64);
    EXPECT_EQ(audio.effectMixerVolume(quiet), 32);
    const unsigned b = audio.playEffect("long.wav", false);
    EXPECT_EQ(audio.effectMixerVolume(b), 64);

    // The game mutes through a tiny volume; it must come out silent, not at 1/128.
    audio.setEffectsVolume(1e-5f);
    EXPECT_EQ(audio.effectMixerVolume(a), 0);
}

TEST_F(SdlAudioTest, AnEffectsGainChangesWhileItPlaysUnderTheEffectsVolume) {
    auto audio = makeAudio();
    ASSERT_TRUE(audio.hasDevice()) << SDL_GetError();
    const unsigned rain = audio.playEffect("long.wav", true);
    const unsigned other = audio.playEffect("long.wav", true);
    audio.setEffectsVolume(0.5f);
    audio.setEffectGain(rain, 0.5f);
    EXPECT_EQ(audio.effectMixerVolume(rain), 32);
    EXPECT_EQ(audio.effectMixerVolume(other), 64);
    audio.setEffectGain(rain, 3.0f);
    EXPECT_EQ(audio.effectMixerVolume(rain), 64);
    audio.stopAllEffects();
    audio.setEffectGain(rain, 0.5f);  // ended: nothing happens
    EXPECT_EQ(audio.effectMixerVolume(rain), -1);
}

TEST_F(SdlAudioTest, LoopsPlayUntilStoppedAndOneShotsEndByThemselves) {
    auto audio = makeAudio();
    ASSERT_TRUE(audio.hasDevice());
    // Both play the same 0.05 s file, so only the loop flag can explain why one outlasts the
    // other.
    const unsigned loop = audio.playEffect("short.wav", true);
    const unsigned once = audio.playEffect("short.wav", false);
    EXPECT_TRUE(audio.isEffectPlaying(once));
    EXPECT_TRUE(waitUntil([&] { return !audio.isEffectPlaying(once); }));
    EXPECT_TRUE(audio.isEffectPlaying(loop));

    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    // playEffect returns 0 when it fails, so 0 must never count as a playing effect.
    EXPECT_FALSE(audio.isEffectPlaying(0));
}

TEST_F(SdlAudioTest, AnEndedEffectIsNotRevivedByTheNextOnItsChannel) {
    auto audio = makeAudio();
    ASSERT_TRUE(audio.hasDevice());
    const unsigned first = audio.playEffect("short.wav");
    // The first effect has to be over before the next starts, or its channel would not be free to
    // take. An id stands for one play and not for a channel, so the old id must stay ended.
    ASSERT_TRUE(waitUntil([&] { return !audio.isEffectPlaying(first); }));
    const unsigned next = audio.playEffect("long.wav");  // takes the freed channel
    EXPECT_TRUE(audio.isEffectPlaying(next));
    EXPECT_FALSE(audio.isEffectPlaying(first));
}

TEST_F(SdlAudioTest, DecodesEachFileOnceAndReportsMissingOnes) {
    auto audio = makeAudio();
    ASSERT_TRUE(audio.hasDevice());
    for (int i = 0; i < 3; ++i) EXPECT_NE(audio.playEffect("short.wav"), 0u);
    // The three plays share one decoded copy.
    EXPECT_EQ(audio.cachedEffectCount(), 1u);

    // Both tries fail with 0, but the missing file is reported only once.
    EXPECT_EQ(audio.playEffect("nowhere.wav"), 0u);
    EXPECT_EQ(audio.playEffect("nowhere.wav"), 0u);
    EXPECT_EQ(m_missing["nowhere.wav"], 1);

    // More effects at once than the mixer starts with still play.
    std::vector<unsigned> ids;
    // SDL_mixer opens with 8 channels, so 40 effects need more to be allocated. They loop so that
    // none ends before it is checked.
    for (int i = 0; i < 40; ++i) ids.push_back(audio.playEffect("long.wav", true));
    for (unsigned id : ids) EXPECT_TRUE(audio.isEffectPlaying(id));
}

TEST_F(SdlAudioTest, PlaysMp3Effects) {
    if (!fs::exists(WENDO_TEST_MP3)) GTEST_SKIP() << "no MP3 encoder at build time";
    auto audio = makeAudio();
    ASSERT_TRUE(audio.hasDevice());
    const unsigned id = audio.playEffect("tone.mp3");
    EXPECT_NE(id, 0u) << Mix_GetError();
    EXPECT_TRUE(m_missing.empty());
}

TEST_F(SdlAudioTest, MusicLoopsPausesResumesAndKeepsItsVolume) {
    auto audio = makeAudio();
    ASSERT_TRUE(audio.hasDevice());
    audio.setBackgroundMusicVolume(0.15f);
    audio.playBackgroundMusic("short.wav", true);
    // Passing -1 reads the volume without changing it. 0.15 of 128 is 19.2, cut to 19.
    EXPECT_EQ(Mix_VolumeMusic(-1), 19);
    // A looping tune outlives its file's length.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(Mix_PlayingMusic());

    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(Mix_PausedMusic());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.15f);

    // A missing tune also ends the claim that the earlier one is playing.
    audio.playBackgroundMusic("absent.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(m_missing["absent.mp3"], 1);
}

TEST_F(SdlAudioTest, SuspendSilencesWithoutChangingWhatTheGameSees) {
    auto audio = makeAudio();
    ASSERT_TRUE(audio.hasDevice());
    audio.playBackgroundMusic("long.wav", true);
    const unsigned loop = audio.playEffect("long.wav", true);

    audio.suspend();
    EXPECT_TRUE(Mix_PausedMusic());
    // With -1, Mix_Paused returns the number of paused channels.
    EXPECT_TRUE(Mix_Paused(-1) > 0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    audio.resume();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_EQ(Mix_Paused(-1), 0);

    // Music the game paused while away stays paused when the host comes back.
    audio.suspend();
    // resume() must bring back only what the game still wants playing, so a pause made during the
    // suspension has to be remembered.
    audio.pauseBackgroundMusic();
    audio.resume();
    EXPECT_TRUE(Mix_PausedMusic());
}

TEST_F(SdlAudioTest, MuteSilencesMusicAndEffectsAndKeepsTheGamesVolumes) {
    auto audio = makeAudio();
    ASSERT_TRUE(audio.hasDevice());
    audio.setBackgroundMusicVolume(0.15f);
    audio.playBackgroundMusic("long.wav", true);
    const unsigned before = audio.playEffect("long.wav", true);

    audio.setMuted(true);
    // An effect started while muted must begin silent and still get its proper volume on unmuting.
    const unsigned during = audio.playEffect("long.wav", true);
    // The menu's switches still work while muted: they take effect on unmuting.
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(audio.effectMixerVolume(before), 0);
    EXPECT_EQ(audio.effectMixerVolume(during), 0);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.setMuted(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_EQ(audio.effectMixerVolume(before), 64);
    EXPECT_EQ(audio.effectMixerVolume(during), 64);
}

TEST_F(SdlAudioTest, WithoutADeviceTheGamePlaysOnSilently) {
    // No driver has this name, so opening the device fails. It must be set before makeAudio().
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = makeAudio();
    EXPECT_FALSE(audio.hasDevice());

    audio.playBackgroundMusic("long.wav", true);
    audio.setBackgroundMusicVolume(0.15f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.15f);

    // Without a device a loop counts as playing until it is stopped, while a one-shot gets a valid
    // id but is over at once, so a game waiting for it to end is not held up.
    const unsigned loop = audio.playEffect("short.wav", true);
    const unsigned once = audio.playEffect("short.wav", false);
    EXPECT_NE(loop, 0u);
    EXPECT_NE(once, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    EXPECT_FALSE(audio.isEffectPlaying(once));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(loop));

    // Files are still looked up and reported when nothing can be heard.
    EXPECT_EQ(audio.playEffect("nowhere.wav"), 0u);
    EXPECT_EQ(m_missing["nowhere.wav"], 1);
    // These calls only have to return without a device; nothing is checked after them.
    audio.suspend();
    audio.resume();
}

// Effects are decoded whole: a sound file far larger than any the game has plays nothing
// rather than fill the memory.
TEST_F(SdlAudioTest, EffectFilesPastTheSizeCapAreNotLoaded) {
    writeWav(m_dir / "within.wav", 380.0);  // about 16 MB
    writeWav(m_dir / "huge.wav", 390.0);
    auto audio = makeAudio();
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_NE(audio.playEffect("within.wav"), 0u);
    EXPECT_EQ(audio.playEffect("huge.wav"), 0u);
    EXPECT_EQ(m_missing["huge.wav"], 1);
    EXPECT_EQ(m_missing.count("within.wav"), 0u);
}

}  // namespace
