#pragma once

#include <map>
#include <optional>
#include <string>

namespace eng {
class RecordingAudio;
class VoiceMixer;
}  // namespace eng

namespace tools {

// The rule every voice clip the game plays keeps, as the host's audio heard it: one voice at
// a time, so no two clips start in the same frame and none starts while another still speaks
// (a stop of all effects ends the one speaking). Also keeps the tally of the clips that had
// to wait for their turn.
class VoiceChecks {
public:
    struct Waits {
        int count = 0;
        double total = 0.0;
        double longest = 0.0;
    };

    VoiceChecks(eng::RecordingAudio& heard, eng::VoiceMixer& mixer);
    ~VoiceChecks();
    VoiceChecks(const VoiceChecks&) = delete;
    VoiceChecks& operator=(const VoiceChecks&) = delete;

    // Looks at what was played since the last call; the first broken rule, or nothing.
    std::optional<std::string> afterFrame();

    // By clip file.
    const std::map<std::string, Waits>& waits() const { return m_waits; }

private:
    eng::RecordingAudio& m_heard;
    eng::VoiceMixer& m_mixer;
    std::size_t m_seen = 0;  // events of the log looked at
    std::string m_speaking;
    double m_startedAt = -1.0;
    double m_speaksUntil = -1.0;
    std::map<std::string, Waits> m_waits;
};

}  // namespace tools
