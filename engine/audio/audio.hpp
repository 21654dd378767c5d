#pragma once

#include <string>

namespace eng {

// The game's audio engine: one background tune and any number of one-shot or looping effects.
// Files are asset names. A missing file plays nothing.
class Audio {
public:
    virtual ~Audio() = default;

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0..1
    virtual float backgroundMusicVolume() const = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    // Starts an effect; returns an id for isEffectPlaying (0 when nothing started).
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual bool isEffectPlaying(unsigned id) const = 0;
    // Changes the gain (0..1) of a playing effect, as if it had been started with it.
    virtual void setEffectGain(unsigned id, float gain) = 0;
    virtual void stopAllEffects() = 0;
    // Applies to every effect, playing or future.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
};

}  // namespace eng
