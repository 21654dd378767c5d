/*
 * Collects log lines and missing asset names under one mutex, so threads can report at the same
 * time. Readers get copies, which later reports do not change.
 */
#include "engine/core/diagnostics.hpp"

#include <cstdio>

namespace eng {

void Diagnostics::reportMissing(const std::string& name) {
    std::lock_guard lock(m_mutex);
    // The set spots repeats; the vector beside it keeps the order of first reports.
    if (!m_missingSet.insert(name).second) return;
    m_missing.push_back(name);
    std::string line = "cannot load asset: " + name;
    if (m_echo) std::fprintf(stderr, "%s\n", line.c_str());
    m_lines.push_back(std::move(line));
}

void Diagnostics::log(const std::string& line) {
    std::lock_guard lock(m_mutex);
    if (m_echo) std::fprintf(stderr, "%s\n", line.c_str());
    m_lines.push_back(line);
}

std::vector<std::string> Diagnostics::missing() const {
    std::lock_guard lock(m_mutex);
    return m_missing;
}

std::vector<std::string> Diagnostics::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

}  // namespace eng
