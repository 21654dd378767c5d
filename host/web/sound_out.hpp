#pragma once

#include <string>

namespace host {

// What the page's audio does: WebAudio in the browser, a recorder in tests. Volumes are final
// (the game's volume times an effect's own gain), 0..1. Calls for a tune or an effect that has
// not arrived yet are kept by the page and carried out when it has.
class SoundOut {
public:
    virtual ~SoundOut() = default;

    virtual void playMusic(const std::string& file, bool loop, float volume) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Whether a tune that plays once has not yet ended.
    virtual bool musicPlaying() const = 0;

    virtual void playEffect(unsigned id, const std::string& file, bool loop, float gain, float volume) = 0;
    virtual bool effectPlaying(unsigned id) const = 0;
    // The effect's own gain from now on, also for one still on its way.
    virtual void setEffectGain(unsigned id, float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Everything silent while the page is hidden, and back as it was.
    virtual void suspend() = 0;
    virtual void resume() = 0;
};

}  // namespace host
