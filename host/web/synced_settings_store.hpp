#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/settings/settings_store.hpp"

namespace host {

// A settings store whose every successful flush is followed by `written` (the page copies its
// files into the browser's database then). Writes the game leaves unflushed are flushed by
// `flushPending`, which the page calls after each frame, so no change waits for the game.
// The saves are kept only while the browser keeps them too: the page says when it refuses the
// database altogether (site data blocked, no room) and how each copy into it went.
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
    bool savesKept() const override { return m_placeKept && m_copyKept && m_inner.savesKept(); }

    // The browser will not keep the game's data at all; stays so for the session.
    void placeRefused() { m_placeKept = false; }
    // How the page's last copy into the browser's database went.
    void copied(bool kept) { m_copyKept = kept; }

    bool flushPending() { return m_pending ? flush() : true; }

private:
    eng::SettingsStore& m_inner;
    std::function<void()> m_written;
    bool m_pending = false;
    bool m_placeKept = true;
    bool m_copyKept = true;
};

}  // namespace host
