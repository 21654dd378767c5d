#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/settings/settings_store.hpp"

namespace host {

// A settings store whose every successful flush is followed by `written` (the page copies its
// files into the browser's database then). Writes the game leaves unflushed are flushed by
// `flushPending`, which the page calls after each frame, so no change waits for the game.
class SyncedSettingsStore : public eng::SettingsStore {
public:
    SyncedSettingsStore(eng::SettingsStore& inner, std::function<void()> written)
        : m_inner(inner), m_written(std::move(written)) {}

    bool getBool(const std::string& key, bool fallback = false) const override { return m_inner.getBool(key, fallback); }
    int getInt(const std::string& key, int fallback = 0) const override { return m_inner.getInt(key, fallback); }
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    bool flush() override;
    std::map<std::string, Value> entries() const override { return m_inner.entries(); }
    void keepGrowing(const std::string& key) override { m_inner.keepGrowing(key); }

    bool flushPending() { return m_pending ? flush() : true; }

private:
    eng::SettingsStore& m_inner;
    std::function<void()> m_written;
    bool m_pending = false;
};

}  // namespace host
