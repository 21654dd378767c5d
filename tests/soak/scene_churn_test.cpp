// Replaces scenes a thousand times, across every scene of the game and in the middle of their
// scripts, and checks that each replaced scene takes all it had with it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/scene_table.hpp"
#include "engine/core/image.hpp"
#include "engine/scene/action.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "tests/soak/sanitizer_build.hpp"
#include "tests/soak/trip_globals.hpp"
#include "tests/support/game_harness.hpp"

namespace {

constexpr int kReplacements = 1000;
constexpr int kWarmUp = 100;  // by then every scene and every file it draws has been seen
constexpr long kAllowedGrowth = 1 << 20;

struct LiveCounts {
    long nodes, actions, timers, textures;
    bool operator==(const LiveCounts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LiveCounts& c) {
    return out << c.nodes << " nodes, " << c.actions << " actions, " << c.timers << " timers, " << c.textures
               << " textures";
}

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

class Churn {
public:
    Churn() : m_rng(7), m_snapshot(soak::makeBoatSnapshot()) {
        // Every picture stays cached once decoded, so that resident memory after the first
        // rounds shows what scenes leave behind, not the catalog trading pictures within its
        // budget (the allocator keeps some of what those trades free).
        m_game.services().assets.setIdleBudget(std::numeric_limits<std::size_t>::max());
    }

    support::Game& game() { return m_game; }

    // Puts an empty scene in place of the game's; what is still alive then (textures only the
    // file cache holds aside) is what the replaced scenes left behind.
    LiveCounts settle() {
        host::HeadlessDriver& driver = m_game.driver();
        // A scene's own replacement in the same frame would win over ours: try until ours runs.
        for (int attempt = 0; attempt < 10; ++attempt) {
            auto empty = std::make_unique<eng::Scene>();
            const eng::Scene* raw = empty.get();
            m_game.show(std::move(empty));
            if (driver.runningScene() == raw && !driver.director().isInTransition()) break;
        }
        driver.step(1);
        const long cachedOnly = static_cast<long>(m_game.services().assets.idleTextureCount());
        return {eng::Node::liveCount(), eng::Action::liveCount(), eng::Node::liveTimerCount(),
                eng::Texture::liveCount() - cachedOnly};
    }

    // The next scene of a shuffled round of the table, opened with or without a fade and run for
    // a moment, now and then with a tap on it; the scene may well replace itself meanwhile.
    void replaceOnce() {
        if (m_round.empty()) {
            m_round = app::sceneTable().names();
            std::shuffle(m_round.begin(), m_round.end(), m_rng);
        }
        const std::string name = m_round.back();
        m_round.pop_back();
        soak::giveTripGlobals(name, m_rng);
        static constexpr float kFades[] = {0.0f, 0.0f, 0.0f, 0.5f};
        ASSERT_TRUE(app::replaceSceneByName(m_game.services(), name, kFades[uniform(0, 3)], m_snapshot.get()));
        host::HeadlessDriver& driver = m_game.driver();
        const int frames = uniform(1, 60);
        for (int i = 0; i < frames; ++i) {
            if (uniform(0, 20) == 0) driver.tap({static_cast<float>(uniform(0, 1023)), static_cast<float>(uniform(0, 767))});
            driver.step(1);
        }
        // The recording audio logs every effect; forgetting them keeps its log from passing for
        // growth of the game's.
        driver.audio().forgetEvents();
    }

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    support::Game m_game;
    std::mt19937 m_rng;
    std::unique_ptr<eng::Sprite> m_snapshot;
    std::vector<std::string> m_round;
};

TEST(SceneChurn, AThousandReplacementsLeaveNothingBehind) {
    Churn churn;
    ASSERT_TRUE(churn.game().launchToMainMenu());
    const LiveCounts baseline = churn.settle();
    long residentAtWarmUp = 0;
    for (int replacement = 1; replacement <= kReplacements; ++replacement) {
        churn.replaceOnce();
        if (HasFatalFailure()) return;
        if (replacement % kWarmUp != 0) continue;
        ASSERT_EQ(churn.settle(), baseline) << "after replacement " << replacement;
        if (replacement == kWarmUp) residentAtWarmUp = residentBytes();
    }
    const long growth = residentBytes() - residentAtWarmUp;
    std::printf("scene churn: %d replacements, live counts back to %ld nodes / %ld actions / %ld timers / %ld "
                "textures; resident memory grew %ld KiB from replacement %d on\n",
                kReplacements, baseline.nodes, baseline.actions, baseline.timers, baseline.textures, growth / 1024,
                kWarmUp);
    // The sanitizers keep freed memory in quarantine, so the resident size only means something
    // in a plain build.
    if (!soak::kSanitizedBuild) {
        EXPECT_LT(growth, kAllowedGrowth);
    }
}

}  // namespace
