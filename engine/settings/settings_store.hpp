#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>

namespace eng {

// A key-value store of booleans and integers. A missing key reads false / 0 (or the default
// given); writes take effect at once in memory and reach storage on flush.
class SettingsStore {
public:
    using Value = std::variant<bool, int>;

    virtual ~SettingsStore() = default;

    virtual bool getBool(const std::string& key, bool fallback = false) const = 0;
    virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    // Makes every write so far durable; false when storage refused (the values stay in memory).
    virtual bool flush() = 0;
    // Every stored key with its value.
    virtual std::map<std::string, Value> entries() const = 0;
    // From now on the integer at `key` only grows: a smaller write leaves it as it is, and a
    // save never puts a smaller number in storage than storage already holds.
    virtual void keepGrowing(const std::string& key) = 0;
    // False while storage refuses what the game writes (the last save failed, or the host knows
    // the place it keeps them is gone): the game tells the grown-ups that stickers are not kept.
    virtual bool savesKept() const { return true; }
};

// The test double: values live in memory only; counts flushes and keeps what the last one
// saved, as storage would hold it after a crash.
class MemorySettingsStore : public SettingsStore {
public:
    bool getBool(const std::string& key, bool fallback = false) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    void setBool(const std::string& key, bool value) override { m_values[key] = value; }
    void setInt(const std::string& key, int value) override;
    bool flush() override {
        ++m_flushes;
        m_saved = m_values;
        return true;
    }
    std::map<std::string, Value> entries() const override { return m_values; }
    void keepGrowing(const std::string& key) override { m_growing.insert(key); }
    // Drops a key, as storage that never held it would (a growing count included).
    void forget(const std::string& key) { m_values.erase(key); }
    int flushCount() const { return m_flushes; }
    const std::map<std::string, Value>& saved() const { return m_saved; }

private:
    std::map<std::string, Value> m_values, m_saved;
    std::set<std::string> m_growing;
    int m_flushes = 0;
};

}  // namespace eng
