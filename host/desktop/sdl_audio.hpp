#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace host {

// The game's audio on SDL2_mixer: one background tune and effects from .mp3 and .wav files.
// Decoded effects are kept for the life of the object. Without a sound device every call still
// works and keeps its state, and nothing is heard.
class SdlAudio : public eng::Audio {
public:
    // Finds the file of an asset name (nothing when it does not exist).
    using Resolver = std::function<std::optional<std::filesystem::path>(const std::string& name)>;
    // Told once per name about a sound that cannot be found or decoded.
    using MissingReporter = std::function<void(const std::string& name)>;

    SdlAudio(Resolver resolve, MissingReporter onMissing);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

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

    // Silences everything while the game is away (minimised) and brings back what was
    // playing, without changing what the game sees.
    void suspend();
    void resume();

    // The player's mute: silences music and effects together while on, whatever volumes the
    // game sets meanwhile, and brings those volumes back when off. The game sees its own
    // volumes throughout.
    void setMuted(bool muted);
    bool muted() const { return m_muted; }

    // Whether a sound device is open (else the game plays silently).
    bool hasDevice() const { return m_open; }
    // Effects decoded so far, failures included.
    std::size_t cachedEffectCount() const { return m_chunks.size() + m_silentFiles.size(); }
    // The mixer volume (0..128) of the channel an effect plays on, -1 when it is not playing.
    int effectMixerVolume(unsigned id) const;

private:
    Mix_Chunk* chunk(const std::string& file);
    int channelOf(unsigned id) const;
    void applyChannelVolume(int channel);
    void applyMusicVolume();
    void reportMissing(const std::string& name);

    Resolver m_resolve;
    MissingReporter m_onMissing;
    bool m_open = false;
    bool m_ownsAudioSubsystem = false;
    bool m_suspended = false;
    bool m_muted = false;

    std::map<std::string, Mix_Chunk*> m_chunks;  // null entries remember files that failed
    struct Channel {
        unsigned id = 0;
        float gain = 1.0f;
    };
    std::vector<Channel> m_channels;
    unsigned m_nextId = 1;
    // Without a device: looping effects count as playing until stopped, one-shots never.
    std::map<std::string, bool> m_silentFiles;  // name -> found
    std::vector<unsigned> m_silentLoops;

    Mix_Music* m_music = nullptr;
    std::string m_musicFile;
    bool m_musicStarted = false;
    bool m_musicLoops = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace host
