#include "engine/settings/settings_store.hpp"

namespace eng {

// A key holding the other type reads as the fallback, as in the file-backed store.
bool MemorySettingsStore::getBool(const std::string& key, bool fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    const bool* v = std::get_if<bool>(&it->second);
    return v ? *v : fallback;
}

int MemorySettingsStore::getInt(const std::string& key, int fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

}  // namespace eng
