#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/settings/settings_store.hpp"

// What every settings store does alike with its map of values.
namespace eng::settings_values {

using Values = std::map<std::string, SettingsStore::Value>;

// The value at `key` when it holds a T; a missing key, or one holding the other type, reads as
// the fallback.
template <typename T>
T read(const Values& values, const std::string& key, T fallback) {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}

// True when writing `value` at `key` would lower one of the `growing` counts.
inline bool lowers(const Values& values, const std::set<std::string>& growing, const std::string& key,
                   const SettingsStore::Value& value) {
    const int* next = std::get_if<int>(&value);
    return next && growing.count(key) != 0 && *next < read(values, key, *next);
}

}  // namespace eng::settings_values
