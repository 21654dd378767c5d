#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/audio/audio.hpp"
#include "host/web/sound_out.hpp"

namespace host {

// The game's audio in the browser: the state the game reads is kept here, the sound itself is
// the page's. Sounds are files beside the page; `exists` says which names the build shipped.
class WebAudio : public eng::Audio {
public:
    using Exists = std::function<bool(const std::string& name)>;
    using MissingReporter = std::function<void(const std::string& name)>;

    WebAudio(SoundOut& out, Exists exists, MissingReporter onMissing);

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return m_musicVolume; }
    bool isBackgroundMusicPlaying() const override;

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    bool isEffectPlaying(unsigned id) const override;
    void setEffectGain(unsigned id, float gain) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_effectsVolume; }

    void suspend();
    void resume();

private:
    bool found(const std::string& name);

    SoundOut& m_out;
    Exists m_exists;
    MissingReporter m_onMissing;
    std::map<std::string, bool> m_known;  // name -> shipped, each name reported missing once
    unsigned m_nextId = 1;
    bool m_suspended = false;

    bool m_musicStarted = false;
    bool m_musicLoops = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace host
