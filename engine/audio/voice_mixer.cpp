#include "engine/audio/voice_mixer.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

namespace eng {

VoiceMixer::VoiceMixer(Audio& out, std::function<double()> now) : m_out(out), m_now(std::move(now)) {
    if (!m_now) m_now = [] { return 0.0; };
}

bool VoiceMixer::isVoiceClip(const std::string& file, bool loop) {
    constexpr std::string_view kWav = ".wav";
    return !loop && file.size() >= kWav.size() && file.compare(file.size() - kWav.size(), kWav.size(), kWav) == 0;
}

unsigned VoiceMixer::nextId() {
    const unsigned id = m_nextId++;
    if (m_nextId == 0) m_nextId = 1;  // 0 means "nothing started"
    return id;
}

bool VoiceMixer::voiceSpeaking() const {
    return m_speaking != 0 && m_out.isEffectPlaying(m_speaking) && m_now() - m_turnFrom < kLongestTurn;
}

unsigned VoiceMixer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!isVoiceClip(file, loop)) {
        const Effect e{0, loop, gain};
        const unsigned outId = m_out.playEffect(file, loop, pitch, pan, loop ? loopGain(e) : gain);
        if (outId == 0) return 0;
        const unsigned id = nextId();
        m_effects[id] = {outId, loop, gain};
        return id;
    }
    // Clips keep their turns in the order asked; one already waiting is not asked twice,
    // so a line repeated faster than it is spoken cannot pile up.
    if (voiceSpeaking() || !m_waiting.empty()) {
        const auto same = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const Waiting& w) { return w.file == file; });
        if (same != m_waiting.end()) return same->id;
        const unsigned id = nextId();
        m_effects[id] = {0, false, gain};
        m_waiting.push_back({id, file, pitch, pan, gain, m_now()});
        return id;
    }
    const unsigned id = nextId();
    m_effects[id] = {0, false, gain};
    speak(id, file, pitch, pan, gain);
    return m_effects.contains(id) ? id : 0;
}

void VoiceMixer::speak(unsigned id, const std::string& file, float pitch, float pan, float gain) {
    const unsigned outId = m_out.playEffect(file, false, pitch, pan, gain);
    if (outId == 0) {
        m_effects.erase(id);
        return;
    }
    m_effects[id].outId = outId;
    m_speaking = outId;
    m_turnFrom = m_now();
    duck(true);
}

void VoiceMixer::update() {
    while (!voiceSpeaking() && !m_waiting.empty()) {
        Waiting w = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (m_onWait) m_onWait(w.file, m_now() - w.askedAt);
        speak(w.id, w.file, w.pitch, w.pan, w.gain);
    }
    if (!voiceSpeaking()) {
        m_speaking = 0;
        duck(false);
    }
    // Forget what has ended, so that the table holds only what plays or waits.
    std::erase_if(m_effects, [this](const auto& entry) {
        return entry.second.outId != 0 && !m_out.isEffectPlaying(entry.second.outId);
    });
}

void VoiceMixer::duck(bool on) {
    if (on == m_ducked) return;
    m_ducked = on;
    for (const auto& [id, e] : m_effects)
        if (e.loop) m_out.setEffectGain(e.outId, loopGain(e));
}

bool VoiceMixer::isEffectPlaying(unsigned id) const {
    const auto it = m_effects.find(id);
    if (it == m_effects.end()) return false;
    return it->second.outId == 0 || m_out.isEffectPlaying(it->second.outId);
}

void VoiceMixer::setEffectGain(unsigned id, float gain) {
    const auto it = m_effects.find(id);
    if (it == m_effects.end()) return;
    Effect& e = it->second;
    e.gain = gain;
    if (e.outId == 0) {
        for (Waiting& w : m_waiting)
            if (w.id == id) w.gain = gain;
        return;
    }
    m_out.setEffectGain(e.outId, e.loop ? loopGain(e) : gain);
}

void VoiceMixer::stopAllEffects() {
    m_out.stopAllEffects();
    m_effects.clear();
    m_waiting.clear();
    m_speaking = 0;
    m_ducked = false;
}

}  // namespace eng
