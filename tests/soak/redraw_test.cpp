// Every scene of the game, played for a while by a random finger, drawn in every frame both by
// redrawing what changed and anew in full: the two pictures must agree in every pixel.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/scene_table.hpp"
#include "tests/soak/sanitizer_build.hpp"
#include "tests/soak/trip_globals.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/redraw_check.hpp"

namespace {

constexpr int kFramesPerScene = 300;

class Finger {
public:
    explicit Finger(std::mt19937& rng) : m_rng(rng) {}

    // Now and then a tap, or a drag over half a second, somewhere on the screen.
    void play(host::HeadlessDriver& driver, int frame) {
        if (m_dragLeft > 0) {
            m_at = m_at + m_step;
            if (--m_dragLeft > 0) driver.touchMove(m_at);
            else driver.touchUp(m_at);
            return;
        }
        if (frame % 25 != 12) return;
        m_at = point();
        if (uniform(0, 2) != 0) return driver.tap(m_at);
        driver.touchDown(m_at);
        m_dragLeft = 30;
        m_step = (point() - m_at) * (1.0f / float(m_dragLeft));
    }

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    eng::Vec2 point() { return {static_cast<float>(uniform(0, 1023)), static_cast<float>(uniform(0, 767))}; }

    std::mt19937& m_rng;
    eng::Vec2 m_at, m_step;
    int m_dragLeft = 0;
};

TEST(Redraw, EverySceneComesOutAsAWholeRedrawInEveryFrame) {
    support::Game game;
    ASSERT_TRUE(game.launchToMainMenu());
    host::HeadlessDriver& driver = game.driver();
    const auto snapshot = soak::makeBoatSnapshot();
    std::mt19937 rng(11);
    Finger finger(rng);
    support::RedrawCheck check(driver, soak::kSanitizedBuild ? 3 : 1);
    for (const std::string& name : app::sceneTable().names()) {
        SCOPED_TRACE(name);
        soak::giveTripGlobals(name, rng);
        ASSERT_TRUE(app::replaceSceneByName(game.services(), name, 0.5f, snapshot.get()));
        for (int frame = 0; frame < kFramesPerScene; ++frame) {
            finger.play(driver, frame);
            driver.step(1);
        }
        driver.touchUp({0, 0});
        driver.step(1);
        ASSERT_EQ(check.firstMismatch(), "");
    }
    // Most frames change little: a check that only ever saw whole redraws would prove nothing.
    EXPECT_GT(check.partialFrames(), check.frames() / 2) << check.frames() << " frames";
}

}  // namespace
