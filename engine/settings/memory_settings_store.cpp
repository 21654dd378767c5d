#include "engine/settings/settings_store.hpp"

#include "engine/settings/settings_values.hpp"

namespace eng {

bool MemorySettingsStore::getBool(const std::string& key, bool fallback) const {
    return settings_values::read(m_values, key, fallback);
}

int MemorySettingsStore::getInt(const std::string& key, int fallback) const {
    return settings_values::read(m_values, key, fallback);
}

void MemorySettingsStore::setInt(const std::string& key, int value) {
    if (!settings_values::lowers(m_values, m_growing, key, value)) m_values[key] = value;
}

}  // namespace eng
