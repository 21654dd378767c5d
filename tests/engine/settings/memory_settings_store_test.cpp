/*
 * Checks what the in-memory settings store answers for keys that are absent or hold another type,
 * and how it counts flushes. Each test builds its own store, so no values or counts carry over.
 */
#include "engine/settings/settings_store.hpp"

#include <gtest/gtest.h>

namespace {

TEST(MemorySettingsStore, MissingOrOtherTypedKeysReadTheFallback) {
    eng::MemorySettingsStore store;
    EXPECT_FALSE(store.getBool("FirstTimeLaunch"));
    EXPECT_EQ(store.getInt("HowMuchStikerUnlock"), 0);
    EXPECT_TRUE(store.getBool("FirstTimeLaunch", true));
    EXPECT_EQ(store.getInt("HowMuchStikerUnlock", 7), 7);

    store.setBool("FirstTimeLaunch", true);
    store.setInt("HowMuchStikerUnlock", 9);
    EXPECT_TRUE(store.getBool("FirstTimeLaunch"));
    EXPECT_EQ(store.getInt("HowMuchStikerUnlock"), 9);
    // The key now holds a bool, so the caller's fallback -1 comes back rather than true converted
    // to 1.
    EXPECT_EQ(store.getInt("FirstTimeLaunch", -1), -1);
    EXPECT_TRUE(store.getBool("HowMuchStikerUnlock", true));
    // Reading with a fallback must not store it: the two set calls account for both entries.
    EXPECT_EQ(store.entries().size(), 2u);
}

TEST(MemorySettingsStore, CountsFlushes) {
    eng::MemorySettingsStore store;
    EXPECT_EQ(store.flushCount(), 0);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.flushCount(), 2);
}

}  // namespace
