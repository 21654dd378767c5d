#include "host/desktop/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace host {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;

int mixerVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * float(MIX_MAX_VOLUME)));
}

}  // namespace

// An early return leaves m_open false, and the object then runs silently.
SdlAudio::SdlAudio(Resolver resolve, MissingReporter onMissing)
    : m_resolve(std::move(resolve)), m_onMissing(std::move(onMissing)) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        m_ownsAudioSubsystem = true;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return;
    m_open = true;
    m_channels.resize(std::size_t(Mix_AllocateChannels(kFirstChannels)));
}

// Playback stops before the sounds are freed, and they are freed before the device closes. The
// audio subsystem is shut down only if this object started it.
SdlAudio::~SdlAudio() {
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [name, c] : m_chunks)
        if (c) Mix_FreeChunk(c);
    if (m_music) Mix_FreeMusic(m_music);
    if (m_open) Mix_CloseAudio();
    Mix_Quit();
    if (m_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::reportMissing(const std::string& name) {
    if (m_onMissing) m_onMissing(name);
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (m_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    m_musicFile = file;
    m_musicStarted = false;
    m_musicPaused = false;
    m_musicLoops = loop;

    const auto path = m_resolve ? m_resolve(file) : std::nullopt;
    if (!path) {
        reportMissing(file);
        return;
    }
    // Without a device a tune that exists counts as started, so isBackgroundMusicPlaying reports
    // it as playing until it is paused.
    if (!m_open) {
        m_musicStarted = true;
        return;
    }
    m_music = Mix_LoadMUS(path->c_str());
    if (!m_music || Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) {
        reportMissing(file);
        return;
    }
    m_musicStarted = true;
    applyMusicVolume();
    // A tune started during suspension waits for resume.
    if (m_suspended) Mix_PauseMusic();
}

void SdlAudio::pauseBackgroundMusic() {
    m_musicPaused = true;
    if (m_open) Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
    m_musicPaused = false;
    // During suspension just the flag changes; resume reads it later and starts the music then.
    if (m_open && !m_suspended) Mix_ResumeMusic();
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    applyMusicVolume();
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    if (!m_musicStarted || m_musicPaused) return false;
    // A tune that plays once ends by itself; a paused mixer still counts as playing.
    return !m_open || m_musicLoops || Mix_PlayingMusic() != 0;
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (const auto it = m_chunks.find(file); it != m_chunks.end()) return it->second;
    // An effect is decoded whole into memory, so a file far past any the game has (they are
    // under 1 MB) is taken for a broken one.
    constexpr std::uintmax_t kMostEffectFileBytes = std::uintmax_t(16) << 20;
    Mix_Chunk* c = nullptr;
    std::error_code ec;
    if (const auto path = m_resolve ? m_resolve(file) : std::nullopt;
        path && std::filesystem::file_size(*path, ec) <= kMostEffectFileBytes && !ec)
        c = Mix_LoadWAV(path->c_str());
    if (!c) reportMissing(file);
    m_chunks.emplace(file, c);
    return c;
}

// Id 0 stands for no effect. A finished effect keeps its slot until the channel is reused, so
// callers also ask Mix_Playing.
int SdlAudio::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (std::size_t ch = 0; ch < m_channels.size(); ++ch)
        if (m_channels[ch].id == id) return int(ch);
    return -1;
}

void SdlAudio::applyChannelVolume(int channel) {
    const float muting = m_muted ? 0.0f : 1.0f;
    Mix_Volume(channel, mixerVolume(muting * m_effectsVolume * m_channels[std::size_t(channel)].gain));
}

void SdlAudio::applyMusicVolume() {
    if (m_open) Mix_VolumeMusic(mixerVolume(m_muted ? 0.0f : m_musicVolume));
}

void SdlAudio::setMuted(bool muted) {
    m_muted = muted;
    applyMusicVolume();
    if (!m_open) return;
    for (std::size_t ch = 0; ch < m_channels.size(); ++ch) applyChannelVolume(int(ch));
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Every effect of the game plays at its natural pitch; SDL_mixer has no resampling of
    // its own, so a pitch other than 1 plays at 1.
    (void)pitch;
    if (!m_open) {
        // Nothing to decode to without a device: only whether the file exists is remembered.
        auto [it, fresh] = m_silentFiles.try_emplace(file, false);
        if (fresh) {
            it->second = m_resolve && m_resolve(file).has_value();
            if (!it->second) reportMissing(file);
        }
        if (!it->second) return 0;
        const unsigned id = m_nextId++;
        // With no device to play a one-shot effect to its end, it counts as finished at once;
        // loops are listed until stopAllEffects.
        if (loop) m_silentLoops.push_back(id);
        return id;
    }

    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // No channel was free: doubles them, 16 to 32 and so on up to 256, until the effect finds a
    // place.
    while (ch < 0 && int(m_channels.size()) < kMostChannels) {
        m_channels.resize(std::size_t(Mix_AllocateChannels(int(m_channels.size()) * 2)));
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch < 0) return 0;

    const unsigned id = m_nextId++;
    // Stored before the volume is set, because applyChannelVolume reads the gain from this slot.
    m_channels[std::size_t(ch)] = Channel{id, std::clamp(gain, 0.0f, 1.0f)};
    applyChannelVolume(ch);
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning lowers the far side and leaves the near one full: -0.5 gives left 255 and right 128.
    const auto left = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(ch, left, right);  // 255/255 takes the panning off a reused channel
    if (m_suspended) Mix_Pause(ch);
    return id;
}

bool SdlAudio::isEffectPlaying(unsigned id) const {
    if (!m_open) return std::find(m_silentLoops.begin(), m_silentLoops.end(), id) != m_silentLoops.end();
    const int ch = channelOf(id);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudio::setEffectGain(unsigned id, float gain) {
    const int ch = channelOf(id);
    if (!m_open || ch < 0 || Mix_Playing(ch) == 0) return;
    m_channels[std::size_t(ch)].gain = std::clamp(gain, 0.0f, 1.0f);
    applyChannelVolume(ch);
}

void SdlAudio::stopAllEffects() {
    m_silentLoops.clear();
    if (m_open) Mix_HaltChannel(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (!m_open) return;
    for (std::size_t ch = 0; ch < m_channels.size(); ++ch) applyChannelVolume(int(ch));
}

int SdlAudio::effectMixerVolume(unsigned id) const {
    const int ch = channelOf(id);
    if (!m_open || ch < 0 || Mix_Playing(ch) == 0) return -1;
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    return Mix_Volume(ch, -1);
}

// The flag is set even without a device, and a second call does nothing.
void SdlAudio::suspend() {
    if (m_suspended) return;
    m_suspended = true;
    if (!m_open) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlAudio::resume() {
    if (!m_suspended) return;
    m_suspended = false;
    if (!m_open) return;
    Mix_Resume(-1);
    // Music that the game paused itself stays paused.
    if (!m_musicPaused) Mix_ResumeMusic();
}

}  // namespace host
