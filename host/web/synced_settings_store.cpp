/*
 * Passes writes through to the inner store and remembers that they still need a flush.
 */
#include "host/web/synced_settings_store.hpp"

namespace host {

void SyncedSettingsStore::setBool(const std::string& key, bool value) {
    m_inner.setBool(key, value);
    m_pending = true;
}

void SyncedSettingsStore::setInt(const std::string& key, int value) {
    m_inner.setInt(key, value);
    m_pending = true;
}

bool SyncedSettingsStore::flush() {
    // A failed flush leaves m_pending as it was, so flushPending tries again.
    if (!m_inner.flush()) return false;
    m_pending = false;
    if (m_written) m_written();
    return true;
}

}  // namespace host
