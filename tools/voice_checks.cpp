#include "tools/voice_checks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/recording_audio.hpp"
#include "engine/audio/voice_mixer.hpp"

namespace tools {
namespace {

// Within this, two game times are the same frame's.
constexpr double kSameFrame = 1e-6;

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", s);
    return text;
}

}  // namespace

VoiceChecks::VoiceChecks(eng::RecordingAudio& heard, eng::VoiceMixer& mixer) : m_heard(heard), m_mixer(mixer) {
    m_mixer.setWaitObserver([this](const std::string& file, double waited) {
        Waits& w = m_waits[file];
        ++w.count;
        w.total += waited;
        w.longest = std::max(w.longest, waited);
    });
}

VoiceChecks::~VoiceChecks() { m_mixer.setWaitObserver({}); }

std::optional<std::string> VoiceChecks::afterFrame() {
    const auto& events = m_heard.events();
    if (events.size() < m_seen) m_seen = 0;  // the log was let go
    for (; m_seen < events.size(); ++m_seen) {
        const eng::RecordingAudio::Event& e = events[m_seen];
        if (e.call == "stopAllEffects") {
            m_speaksUntil = -1.0;
            continue;
        }
        if (e.call != "playEffect" || !eng::VoiceMixer::isVoiceClip(e.file, e.loop)) continue;
        // A clip that cannot be found says nothing (and is a fault of its own).
        const std::optional<double> length = m_heard.clipLength(e.file);
        if (!length) continue;
        if (std::abs(e.t - m_startedAt) < kSameFrame) {
            ++m_seen;
            return "the voice clips " + m_speaking + " and " + e.file + " started in the same frame, at " + seconds(e.t);
        }
        if (e.t + kSameFrame < m_speaksUntil) {
            ++m_seen;
            return e.file + " started at " + seconds(e.t) + " while " + m_speaking + " spoke until " + seconds(m_speaksUntil);
        }
        m_speaking = e.file;
        m_startedAt = e.t;
        m_speaksUntil = e.t + *length;
    }
    return std::nullopt;
}

}  // namespace tools
