/*
 * Runs seeded random play through soak::runSoak and checks the outcome. One test plays either
 * three short seeds or the single run given in the environment, merging the scenes each run saw so
 * that coverage is judged over the runs together. The other checks that a seed alone decides a
 * run, which is what makes replaying a failure possible.
 */
#include "tests/soak/monkey.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/scene_table.hpp"

namespace {

// WENDO_SOAK_SEED and WENDO_SOAK_EVENTS replay one run (the seed and event count a failure
// printed) in place of the short soak.
std::optional<soak::MonkeyConfig> replayFromEnvironment() {
    const char* seed = std::getenv("WENDO_SOAK_SEED");
    // An empty variable counts as unset, so the short soak runs.
    if (!seed || !*seed) return std::nullopt;
    soak::MonkeyConfig config;
    config.seed = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    const char* events = std::getenv("WENDO_SOAK_EVENTS");
    config.events = events && *events ? std::atoi(events) : 1000;
    return config;
}

TEST(Monkey, ShortSoakKeepsEveryRuleInEveryScene) {
    std::vector<soak::MonkeyConfig> runs;
    if (auto replay = replayFromEnvironment()) {
        runs.push_back(*replay);
    } else {
        for (std::uint32_t seed : {1u, 2u, 3u}) runs.push_back({.seed = seed, .events = 600});
    }
    std::set<std::string> seen;
    int events = 0;
    for (const soak::MonkeyConfig& config : runs) {
        const soak::SoakResult result = soak::runSoak(config);
        std::printf("%s\n", result.describe().c_str());
        EXPECT_FALSE(result.failure.has_value()) << result.describe();
        seen.insert(result.scenesSeen.begin(), result.scenesSeen.end());
        events += result.eventsRun;
    }
    std::printf("short soak: %d events\n", events);
    // One replayed run need not reach every scene, so the coverage check is left to the short
    // soak.
    if (replayFromEnvironment()) return;
    // The soak is only worth its time if it reaches every scene the game has.
    for (const std::string& name : app::sceneTable().names()) EXPECT_TRUE(seen.contains(name)) << name << " never ran";
}

TEST(Monkey, TheSameSeedPlaysTheSameRun) {
    const soak::SoakResult first = soak::runSoak({.seed = 11, .events = 100});
    const soak::SoakResult again = soak::runSoak({.seed = 11, .events = 100});
    const soak::SoakResult other = soak::runSoak({.seed = 12, .events = 100});
    EXPECT_EQ(first.trace, again.trace);
    EXPECT_EQ(first.frames, again.frames);
    EXPECT_EQ(first.scenesSeen, again.scenesSeen);
    // Without this, a trace that ignored the seed would pass the equality checks above.
    EXPECT_NE(first.trace, other.trace);
}

}  // namespace
