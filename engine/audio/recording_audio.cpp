/*
 * Stands in for a sound device by keeping a log and a small model of what would be playing. Each
 * call appends an event stamped by the supplied clock, then updates the tune state or the list of
 * effects. One-shots have no length: they count as playing while the clock still reads the time
 * they started at. Readers take the log in slices through an index of what was already handed out.
 */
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
                               std::function<void(const std::string&)> onMissing)
    : m_now(std::move(now)), m_exists(std::move(exists)), m_onMissing(std::move(onMissing)) {
    // With this constant clock all one-shots share time 0 and count as playing until
    // stopAllEffects.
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

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float, float, float) {
    // Read once, so the event, the pruning below and startedAt all carry the same time.
    const double t = m_now();
    m_events.push_back({t, "playEffect", file, loop, m_effectsVolume});
    // One-shots of earlier frames have ended; dropping them keeps the list as short as what plays.
    std::erase_if(m_playing, [t](const Playing& p) { return !p.loop && p.startedAt != t; });
    if (m_exists && !m_exists(file)) {
        if (m_onMissing) m_onMissing(file);
        // A missing file uses up no id.
        return 0;
    }
    const unsigned id = m_nextId++;
    if (m_nextId == 0) m_nextId = 1;  // 0 means "nothing started"
    m_playing.push_back({id, file, loop, t});
    return id;
}

bool RecordingAudio::isEffectPlaying(unsigned id) const {
    const auto it = std::find_if(m_playing.begin(), m_playing.end(), [id](const Playing& p) { return p.id == id; });
    if (it == m_playing.end()) return false;
    // Exact equality is meant: a one-shot started at 2.0 is playing while the clock reads 2.0 and
    // over at any other time.
    return it->loop || it->startedAt == m_now();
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
