#include "engine/audio/recording_audio.hpp"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

// NaN and out-of-range volumes from a careless caller must not leak into the log.
float clampVolume(float v) {
    // Written as a negated comparison because every comparison with NaN is false, which sends NaN
    // to 0 here.
    if (!(v >= 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

}  // namespace

RecordingAudio::RecordingAudio(std::function<double()> now, std::function<bool(const std::string&)> exists,
                               std::function<void(const std::string&)> onMissing, ClipSeconds clipSeconds)
    : m_now(std::move(now)),
      m_exists(std::move(exists)),
      m_onMissing(std::move(onMissing)),
      m_clipSeconds(std::move(clipSeconds)) {
    if (!m_now) m_now = [] { return 0.0; };
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // Without an `exists` callback every file counts as found.
    const bool found = !m_exists || m_exists(file);
    m_events.push_back({m_now(), "playBackgroundMusic", file, loop, m_musicVolume});
    m_musicFile = file;
    m_musicFound = found;
    m_musicPlaying = found;
    if (!found && m_onMissing) m_onMissing(file);
}

void RecordingAudio::pauseBackgroundMusic() {
    m_events.push_back({m_now(), "pauseBackgroundMusic", m_musicFile, false, m_musicVolume});
    m_musicPlaying = false;
}

void RecordingAudio::resumeBackgroundMusic() {
    m_events.push_back({m_now(), "resumeBackgroundMusic", m_musicFile, false, m_musicVolume});
    // Stays false when no tune was ever started.
    m_musicPlaying = m_musicFound;
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    // Clamped before logging, so a request for 1.5 is logged as 1.
    m_musicVolume = clampVolume(volume);
    m_events.push_back({m_now(), "setBackgroundMusicVolume", "", false, m_musicVolume});
}

bool RecordingAudio::stillPlaying(const Playing& p, double now) const {
    if (p.loop) return true;
    // Game time is summed frame by frame: a clip of whole frames ends in its last frame's
    // time, not one frame later for a rounding error.
    constexpr double kEpsilon = 1e-6;
    return p.seconds ? now + kEpsilon < p.startedAt + *p.seconds : now == p.startedAt;
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float, float, float gain) {
    const double t = m_now();
    Event event{t, "playEffect", file, loop, m_effectsVolume};
    event.gain = clampVolume(gain);
    m_events.push_back(std::move(event));
    // Dropping the one-shots that have ended keeps the list as short as what plays.
    std::erase_if(m_playing, [this, t](const Playing& p) { return !stillPlaying(p, t); });
    if (m_exists && !m_exists(file)) {
        if (m_onMissing) m_onMissing(file);
        return 0;
    }
    const unsigned id = m_nextId++;
    if (m_nextId == 0) m_nextId = 1;  // 0 means "nothing started"
    m_playing.push_back({id, file, loop, t, loop ? std::nullopt : clipLength(file)});
    return id;
}

std::optional<double> RecordingAudio::clipLength(const std::string& file) {
    if (!m_clipSeconds) return std::nullopt;
    auto [length, fresh] = m_lengths.try_emplace(file);
    if (fresh) length->second = m_clipSeconds(file);
    return length->second;
}

bool RecordingAudio::isEffectPlaying(unsigned id) const {
    const auto it = std::find_if(m_playing.begin(), m_playing.end(), [id](const Playing& p) { return p.id == id; });
    return it != m_playing.end() && stillPlaying(*it, m_now());
}

void RecordingAudio::setEffectGain(unsigned id, float gain) {
    const auto it = std::find_if(m_playing.begin(), m_playing.end(), [id](const Playing& p) { return p.id == id; });
    if (it == m_playing.end() || !stillPlaying(*it, m_now())) return;
    Event event{m_now(), "setEffectGain", it->file, it->loop, m_effectsVolume};
    event.gain = clampVolume(gain);
    m_events.push_back(std::move(event));
}

void RecordingAudio::stopAllEffects() {
    m_events.push_back({m_now(), "stopAllEffects", "", false, m_effectsVolume});
    m_playing.clear();
}

void RecordingAudio::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    m_events.push_back({m_now(), "setEffectsVolume", "", false, m_effectsVolume});
}

std::vector<RecordingAudio::Event> RecordingAudio::takeNewEvents() {
    // With 5 events logged and 3 already taken, this copies the last 2.
    std::vector<Event> fresh(m_events.begin() + static_cast<std::ptrdiff_t>(m_taken), m_events.end());
    m_taken = m_events.size();
    return fresh;
}

void RecordingAudio::forgetEvents() {
    m_events.clear();
    // The index must restart with the log, or the next takeNewEvents would begin past its end.
    m_taken = 0;
}

// Files come in the order started, and one started twice is listed twice.
std::vector<std::string> RecordingAudio::loopingEffects() const {
    std::vector<std::string> files;
    for (const Playing& p : m_playing)
        if (p.loop) files.push_back(p.file);
    return files;
}

}  // namespace eng
