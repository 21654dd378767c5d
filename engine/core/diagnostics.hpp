#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace eng {

// The engine's diagnostics log. Misses (an image or sound that cannot be found) are reported
// once per name; tests and the state dump read them back. Lines also go to stderr unless quiet.
class Diagnostics {
public:
    explicit Diagnostics(bool echoToStderr = true) : m_echo(echoToStderr) {}

    // Reports that the asset `name` could not be loaded; only the first report of a name counts.
    void reportMissing(const std::string& name);
    // Logs a free-form line (a failed settings write, a bad file).
    void log(const std::string& line);

    std::vector<std::string> missing() const;  // names in the order first reported
    std::vector<std::string> lines() const;    // every line logged, misses included
    void setEcho(bool echo) { m_echo = echo; }

private:
    mutable std::mutex m_mutex;  // the audio host may report from its own thread
    bool m_echo;
    std::set<std::string> m_missingSet;
    std::vector<std::string> m_missing;
    std::vector<std::string> m_lines;
};

}  // namespace eng
