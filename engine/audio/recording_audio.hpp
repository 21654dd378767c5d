#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"

namespace eng {

// An audio engine that plays nothing and logs every call with the game time and the volume in
// force. A looping effect counts as playing until stopAllEffects; a one-shot as playing for
// as long as its clip lasts, when that is known, else for the frame it was started in only.
class RecordingAudio : public Audio {
public:
    struct Event {
        double t = 0.0;
        std::string call;   // "playBackgroundMusic", "playEffect", "stopAllEffects", ...
        std::string file;
        bool loop = false;
        float volume = 0.0f;  // the volume in force for that call (music or effects)
        float gain = 1.0f;    // an effect's own gain, as started or as changed
    };
    // Seconds a sound file lasts, when known.
    using ClipSeconds = std::function<std::optional<double>(const std::string& file)>;

    // `now` gives the game time for each event; `exists` tells whether a file can be found
    // (a missing one is still logged, and reported through `onMissing`).
    RecordingAudio(std::function<double()> now, std::function<bool(const std::string&)> exists = {},
                   std::function<void(const std::string&)> onMissing = {}, ClipSeconds clipSeconds = {});

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return m_musicVolume; }
    bool isBackgroundMusicPlaying() const override { return m_musicPlaying; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    bool isEffectPlaying(unsigned id) const override;
    void setEffectGain(unsigned id, float gain) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_effectsVolume; }

    const std::string& musicFile() const { return m_musicFile; }
    const std::vector<Event>& events() const { return m_events; }
    // Events logged since the last call (the state dump's "audio").
    std::vector<Event> takeNewEvents();
    // Drops the log (what plays stays), for long runs that never read it.
    void forgetEvents();
    // Looping effects currently playing.
    std::vector<std::string> loopingEffects() const;
    // How long a one-shot of `file` plays, when known.
    std::optional<double> clipLength(const std::string& file);

private:
    struct Playing {
        unsigned id;
        std::string file;
        bool loop;
        double startedAt;
        std::optional<double> seconds;  // a one-shot's length, when known
    };
    bool stillPlaying(const Playing& p, double now) const;
    std::function<double()> m_now;
    std::function<bool(const std::string&)> m_exists;
    std::function<void(const std::string&)> m_onMissing;
    ClipSeconds m_clipSeconds;
    std::map<std::string, std::optional<double>> m_lengths;  // each file measured once
    std::vector<Event> m_events;
    std::size_t m_taken = 0;
    std::vector<Playing> m_playing;
    unsigned m_nextId = 1;
    std::string m_musicFile;
    bool m_musicPlaying = false;
    bool m_musicFound = false;  // a missing tune stays silent on resume too
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace eng
