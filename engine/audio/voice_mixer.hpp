#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"

namespace eng {

// The audio engine as the game hears it, in front of a host's own (`out`). Voice clips, the
// one-shot effects from WAV files, speak one at a time: a clip asked for while another speaks
// waits, and starts in the first frame after that one has ended. While a voice speaks, the
// looping effects play 6 dB lower, so the words stand clear of rain, engines and crickets.
// Everything else passes straight through.
class VoiceMixer : public Audio {
public:
    static constexpr float kDuckedGain = 0.5f;
    // No line of the game lasts half as long: a host that never reports a clip's end (a
    // browser whose sound is still locked) must not keep the turn for ever.
    static constexpr double kLongestTurn = 10.0;

    // Told of each clip that had to wait, with how long it waited in game seconds.
    using WaitObserver = std::function<void(const std::string& file, double waited)>;

    // `now` is the game time.
    VoiceMixer(Audio& out, std::function<double()> now);

    // Whether an effect is a voice clip.
    static bool isVoiceClip(const std::string& file, bool loop);

    // Once a frame, after the game's: hands the turn to the next waiting clip once the voice
    // before it has ended, and lowers or restores the loops.
    void update();
    void setWaitObserver(WaitObserver observer) { m_onWait = std::move(observer); }

    void playBackgroundMusic(const std::string& file, bool loop) override { m_out.playBackgroundMusic(file, loop); }
    void pauseBackgroundMusic() override { m_out.pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { m_out.resumeBackgroundMusic(); }
    void setBackgroundMusicVolume(float volume) override { m_out.setBackgroundMusicVolume(volume); }
    float backgroundMusicVolume() const override { return m_out.backgroundMusicVolume(); }
    bool isBackgroundMusicPlaying() const override { return m_out.isBackgroundMusicPlaying(); }

    // A waiting clip counts as playing.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    bool isEffectPlaying(unsigned id) const override;
    void setEffectGain(unsigned id, float gain) override;
    // Waiting clips are dropped too.
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override { m_out.setEffectsVolume(volume); }
    float effectsVolume() const override { return m_out.effectsVolume(); }

private:
    struct Effect {
        unsigned outId = 0;  // 0 while waiting for its turn
        bool loop = false;
        float gain = 1.0f;   // the game's, before any ducking
    };
    struct Waiting {
        unsigned id;
        std::string file;
        float pitch, pan, gain;
        double askedAt;
    };

    bool voiceSpeaking() const;
    void speak(unsigned id, const std::string& file, float pitch, float pan, float gain);
    void duck(bool on);
    float loopGain(const Effect& e) const { return m_ducked ? e.gain * kDuckedGain : e.gain; }
    unsigned nextId();

    Audio& m_out;
    std::function<double()> m_now;
    WaitObserver m_onWait;
    std::map<unsigned, Effect> m_effects;  // by the id the game holds; what plays or waits
    std::deque<Waiting> m_waiting;
    unsigned m_speaking = 0;  // the out id of the clip that has the turn
    double m_turnFrom = 0.0;
    bool m_ducked = false;
    unsigned m_nextId = 1;
};

}  // namespace eng
