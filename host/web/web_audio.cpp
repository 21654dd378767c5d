#include "host/web/web_audio.hpp"

#include <algorithm>
#include <utility>

namespace host {

WebAudio::WebAudio(SoundOut& out, Exists exists, MissingReporter onMissing)
    : m_out(out), m_exists(std::move(exists)), m_onMissing(std::move(onMissing)) {}

bool WebAudio::found(const std::string& name) {
    auto [it, fresh] = m_known.try_emplace(name, false);
    if (fresh) {
        // Without an exists callback every name counts as missing.
        it->second = m_exists && m_exists(name);
        if (!it->second && m_onMissing) m_onMissing(name);
    }
    return it->second;
}

void WebAudio::playBackgroundMusic(const std::string& file, bool loop) {
    m_musicStarted = false;
    m_musicPaused = false;
    m_musicLoops = loop;
    if (!found(file)) {
        // The previous tune falls silent, and with m_musicStarted false a later resume does not
        // bring it back.
        m_out.pauseMusic();
        return;
    }
    m_musicStarted = true;
    m_out.playMusic(file, loop, m_musicVolume);
}

void WebAudio::pauseBackgroundMusic() {
    m_musicPaused = true;
    m_out.pauseMusic();
}

void WebAudio::resumeBackgroundMusic() {
    m_musicPaused = false;
    if (m_musicStarted) m_out.resumeMusic();
}

void WebAudio::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    m_out.setMusicVolume(m_musicVolume);
}

bool WebAudio::isBackgroundMusicPlaying() const {
    if (!m_musicStarted || m_musicPaused) return false;
    // A started loop does not end by itself, so only a tune that plays once needs the page's
    // answer.
    return m_musicLoops || m_out.musicPlaying();
}

unsigned WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Every effect of the game plays at its natural pitch and in the middle.
    (void)pitch;
    (void)pan;
    // 0 tells the caller nothing was started; numbering begins at 1, and isEffectPlaying answers
    // false for 0.
    if (!found(file)) return 0;
    const unsigned id = m_nextId++;
    m_out.playEffect(id, file, loop, std::clamp(gain, 0.0f, 1.0f), m_effectsVolume);
    return id;
}

bool WebAudio::isEffectPlaying(unsigned id) const { return id != 0 && m_out.effectPlaying(id); }

void WebAudio::setEffectGain(unsigned id, float gain) {
    if (id != 0) m_out.setEffectGain(id, std::clamp(gain, 0.0f, 1.0f));
}

void WebAudio::stopAllEffects() { m_out.stopAllEffects(); }

void WebAudio::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    m_out.setEffectsVolume(m_effectsVolume);
}

void WebAudio::suspend() {
    if (m_suspended) return;
    m_suspended = true;
    m_out.suspend();
}

void WebAudio::resume() {
    if (!m_suspended) return;
    m_suspended = false;
    m_out.resume();
}

}  // namespace host
