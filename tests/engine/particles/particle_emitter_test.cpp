/*
 * Steps ParticleEmitter at 1/60 s and compares its particles with values worked out by hand.
 * Config and seed go in through the constructor, update moves time on, and particles() shows who
 * is alive. A new particle keeps its start values through the update that emits it and ages from
 * the next one, so tests run one update to create it and count time from there. Time is summed in
 * floats, hence the tolerances.
 */
#include "engine/particles/particle_emitter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void runFrames(eng::ParticleEmitter& emitter, int frames) {
    for (int i = 0; i < frames; ++i) emitter.update(kFrame);
}

// One particle's path with nothing random in it.
eng::ParticleConfig plainConfig() {
    eng::ParticleConfig c;
    // With a single slot nothing else can be emitted while the particle lives, so index 0 stays
    // the same one. Emission ends after 0.5 s, well before its 2 s life does, so the slot is not
    // filled again once it dies.
    c.maxParticles = 1;
    c.emissionRate = 1;
    c.life = 2;
    c.duration = 0.5f;
    c.startColor = {1, 1, 1, 1};
    c.finishColor = {0, 0.5f, 1, 0};
    c.startSize = 40;
    c.finishSize = 10;
    c.startSpin = 0;
    c.finishSpin = 360;
    return c;
}

TEST(ParticleEmitter, BurstEmitsRateTimesDurationThenStops) {
    // The expected count is duration times rate, held down by maxParticles: 0.5 * 100 = 50, while
    // 2 * 100 = 200 stops at 40. A duration of 0 emits nothing.
    const struct {
        float duration, rate;
        int maxParticles;
        std::size_t expected;
    } cases[] = {{1.0f, 30, 1000, 30}, {0.5f, 100, 1000, 50}, {2.0f, 100, 40, 40}, {0.0f, 100, 100, 0}};
    for (const auto& c : cases) {
        eng::ParticleConfig config;
        config.duration = c.duration;
        config.emissionRate = c.rate;
        config.maxParticles = c.maxParticles;
        // The longest case runs 121 + 120 frames, about 4 s. A life of 10 s outlasts that, so no
        // death can lower the counts.
        config.life = 10;
        eng::ParticleEmitter emitter(config, 7);
        // The extra frame makes sure the end is passed, as the summed steps may fall just short of
        // the duration.
        runFrames(emitter, int(std::lround(c.duration * 60)) + 1);
        EXPECT_FALSE(emitter.isActive()) << c.duration;
        // Float accumulation may leave the last particle one frame short.
        EXPECT_NEAR(double(emitter.particles().size()), double(c.expected), 1.0) << c.duration << " s at " << c.rate;
        const std::size_t count = emitter.particles().size();
        runFrames(emitter, 120);
        EXPECT_EQ(emitter.particles().size(), count) << "no emission after the duration";
    }
}

TEST(ParticleEmitter, EndlessEmitterFillsUpToItsLimitAndStaysThere) {
    eng::ParticleConfig config;
    config.maxParticles = 60;
    config.life = 1.0f;  // rate maxParticles / life = 60 per second
    eng::ParticleEmitter emitter(config, 3);
    runFrames(emitter, 30);
    EXPECT_NEAR(double(emitter.particles().size()), 30.0, 1.0);
    // Ten seconds are ten lifetimes, long enough for deaths and births to balance. The limit is
    // checked after each step, not just at the end.
    for (int i = 0; i < 600; ++i) {
        emitter.update(kFrame);
        ASSERT_LE(emitter.particles().size(), 60u);
    }
    // A slot freed by a death may wait for the next birth, so a count slightly below 60 is
    // accepted.
    EXPECT_GE(emitter.particles().size(), 58u);
    EXPECT_TRUE(emitter.isActive());
}

TEST(ParticleEmitter, ParticlesLiveTheirLifeAndInterpolateToTheFinish) {
    eng::ParticleConfig config = plainConfig();
    config.emissionRate = 60;  // one particle in the first frame
    eng::ParticleEmitter quick(config, 1);
    quick.update(kFrame);
    ASSERT_EQ(quick.particles().size(), 1u);
    const auto& born = quick.particles()[0];
    EXPECT_FLOAT_EQ(born.size, 40);
    EXPECT_FLOAT_EQ(born.color.a, 1);

    // Sixty frames after birth are 1 s of 2 s, so values lie midway: size (40 + 10) / 2 = 25, red
    // 0.5, green 0.75, rotation 180.
    runFrames(quick, 60);  // half its life
    ASSERT_EQ(quick.particles().size(), 1u);
    // The particle is fetched anew, because an update may move or remove elements and leave the
    // earlier reference dangling.
    const auto& half = quick.particles()[0];
    EXPECT_NEAR(half.size, 25, 0.01);
    EXPECT_NEAR(half.color.r, 0.5, 1e-3);
    EXPECT_NEAR(half.color.g, 0.75, 1e-3);
    EXPECT_NEAR(half.color.b, 1.0, 1e-3);
    EXPECT_NEAR(half.color.a, 0.5, 1e-3);
    EXPECT_NEAR(half.rotation, 180, 0.05);
    EXPECT_NEAR(half.timeToLive, 1.0, 1e-3);

    // After 119 frames of ageing about 1/60 s is left. Two more frames go past 2 s even if
    // rounding shifted the sum a little.
    runFrames(quick, 59);
    EXPECT_EQ(quick.particles().size(), 1u);
    runFrames(quick, 2);
    EXPECT_EQ(quick.particles().size(), 0u) << "gone once its 2 s are over";
}

TEST(ParticleEmitter, FinishSizeMinusOneKeepsTheStartSize) {
    eng::ParticleConfig config = plainConfig();
    config.emissionRate = 60;
    config.finishSize = -1;
    eng::ParticleEmitter emitter(config, 1);
    runFrames(emitter, 90);
    ASSERT_EQ(emitter.particles().size(), 1u);
    // Treating -1 as a real target size would have shrunk the particle to about 10 by now.
    EXPECT_FLOAT_EQ(emitter.particles()[0].size, 40);
}

TEST(ParticleEmitter, GravityModeFollowsSpeedAngleAndGravity) {
    eng::ParticleConfig config = plainConfig();
    config.emissionRate = 60;
    config.speed = 100;
    config.angle = 90;  // straight up
    config.gravity = {30, -100};
    eng::ParticleEmitter emitter(config, 1);
    emitter.update(kFrame);
    runFrames(emitter, 60);
    ASSERT_EQ(emitter.particles().size(), 1u);
    const auto& p = emitter.particles()[0];
    // x = g t^2 / 2, y = v t - g t^2 / 2, within the error of stepping at 1/60 s.
    EXPECT_NEAR(p.position.x, 15, 0.5);
    // At t = 1 s this is 100 * 1 - 100 * 1 / 2 = 50.
    EXPECT_NEAR(p.position.y, 100 - 50, 1.0);
    // direction holds the current velocity: gravity has added 30 to x and taken 100 from the
    // initial 100 in y.
    EXPECT_NEAR(p.direction.x, 30, 0.01);
    EXPECT_NEAR(p.direction.y, 0, 0.01);
}

TEST(ParticleEmitter, RadialAccelerationPushesAwayFromTheOrigin) {
    eng::ParticleConfig config = plainConfig();
    config.emissionRate = 60;
    config.sourcePositionVariance = {0, 0};
    // A particle exactly on the origin has no outward direction, so a small speed along x gives
    // the acceleration something to act on.
    config.speed = 10;
    config.angle = 0;
    config.radialAcceleration = 100;
    eng::ParticleEmitter emitter(config, 1);
    emitter.update(kFrame);
    runFrames(emitter, 60);
    ASSERT_EQ(emitter.particles().size(), 1u);
    // Speed alone gives 10, and 100 * 1 / 2 adds about 50. The bound of 50 leaves room for
    // stepping error, yet speed alone could not reach it.
    EXPECT_GT(emitter.particles()[0].position.x, 10 + 40);
    EXPECT_NEAR(emitter.particles()[0].position.y, 0, 1e-4);
}

TEST(ParticleEmitter, RadiusModeCirclesFromMaxToMinRadius) {
    eng::ParticleConfig config = plainConfig();
    config.mode = eng::ParticleConfig::Mode::Radius;
    config.emissionRate = 60;
    config.angle = 0;
    config.maxRadius = 100;
    config.minRadius = 0;
    config.rotatePerSecond = 90;
    eng::ParticleEmitter emitter(config, 1);
    emitter.update(kFrame);
    ASSERT_EQ(emitter.particles().size(), 1u);
    EXPECT_NEAR(emitter.particles()[0].position.x, 100, 1e-3);
    EXPECT_NEAR(emitter.particles()[0].position.y, 0, 1e-3);
    runFrames(emitter, 60);  // 1 s of a 2 s life: half way in, a quarter turn on
    const auto& p = emitter.particles()[0];
    EXPECT_NEAR(p.radius, 50, 0.05);
    // A positive rotation turns from the x axis towards positive y, so a quarter turn at radius 50
    // ends at (0, 50).
    EXPECT_NEAR(p.position.x, 0, 0.1);
    EXPECT_NEAR(p.position.y, 50, 0.1);
}

TEST(ParticleEmitter, VariancesStayInRangeAndReplayBySeed) {
    eng::ParticleConfig config;
    config.maxParticles = 500;
    // 500 * 60 per second over 1/60 s gives 500 births in one update, so the whole batch can be
    // inspected before it ages.
    config.emissionRate = 500 * 60;
    config.life = 1;
    config.lifeVariance = 0.5f;
    config.startSize = 20;
    config.startSizeVariance = 5;
    config.sourcePositionVariance = {30, 10};
    config.startColor = {0.5f, 0.5f, 0.5f, 1};
    config.startColorVariance = {0.2f, 0, 0, 0.5f};
    eng::ParticleEmitter a(config, 42), b(config, 42), other(config, 43);
    a.update(kFrame);
    b.update(kFrame);
    other.update(kFrame);
    ASSERT_EQ(a.particles().size(), 500u);
    float minSize = 1e9f, maxSize = -1e9f;
    for (const auto& p : a.particles()) {
        // A variance reaches equally to both sides of its base value: life 1 with variance 0.5
        // spans 0.5 to 1.5, and red 0.5 with 0.2 spans 0.3 to 0.7.
        EXPECT_GE(p.timeToLive, 0.5f - 1e-4f);
        EXPECT_LE(p.timeToLive, 1.5f);
        EXPECT_LE(std::abs(p.position.x), 30.0f);
        EXPECT_LE(std::abs(p.position.y), 10.0f);
        EXPECT_GE(p.color.r, 0.3f - 1e-6f);
        EXPECT_LE(p.color.r, 0.7f + 1e-6f);
        // Alpha 1 with variance 0.5 could reach 1.5, so it has to be clamped to 1.
        EXPECT_LE(p.color.a, 1.0f);
        minSize = std::min(minSize, p.size);
        maxSize = std::max(maxSize, p.size);
    }
    EXPECT_GE(minSize, 15.0f);
    EXPECT_LE(maxSize, 25.0f);
    // Sizes span 15 to 25. Some of 500 draws practically must fall in the lowest and the highest
    // tenth, which a variance of 0 would never do.
    EXPECT_LT(minSize, 16.0f) << "the variance is used";
    EXPECT_GT(maxSize, 24.0f);
    for (std::size_t i = 0; i < 500; ++i) ASSERT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_NE(a.particles()[0].position, other.particles()[0].position);
}

TEST(ParticleEmitter, StopLetsParticlesDieAndResetStartsOver) {
    eng::ParticleConfig config;
    config.maxParticles = 100;
    config.emissionRate = 60;
    config.life = 0.5f;
    config.duration = 1.0f;
    eng::ParticleEmitter emitter(config, 9);
    // Twenty frames are a third of a second, shorter than both the life and the duration, so
    // particles exist and emission is still running.
    runFrames(emitter, 20);
    ASSERT_FALSE(emitter.particles().empty());
    emitter.stop();
    EXPECT_FALSE(emitter.isActive());
    const std::size_t living = emitter.particles().size();
    emitter.update(kFrame);
    EXPECT_LE(emitter.particles().size(), living);
    // With the update above this makes 32 frames since the stop. A life of 0.5 s is 30 frames, so
    // even the youngest particle is gone.
    runFrames(emitter, 31);
    EXPECT_TRUE(emitter.particles().empty());

    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    EXPECT_TRUE(emitter.particles().empty());
    // The full duration again, not what was left of it.
    runFrames(emitter, 55);
    // 55 frames are about 0.92 s. If the 20 frames before the stop still counted, emission would
    // have ended near frame 40.
    EXPECT_TRUE(emitter.isActive());
    runFrames(emitter, 6);
    EXPECT_FALSE(emitter.isActive());
}

TEST(ParticleEmitter, SurvivesHostileConfigsAndSteps) {
    eng::ParticleConfig config;
    config.maxParticles = std::numeric_limits<int>::max();
    config.life = 0;
    config.emissionRate = std::numeric_limits<float>::infinity();
    eng::ParticleEmitter emitter(config, 1);
    // The limit is cut down when the emitter takes the config, so a huge count cannot demand
    // memory for two billion particles.
    EXPECT_LE(emitter.config().maxParticles, 100000);
    // A NaN step that reached the running time would stay there, as NaN plus anything is NaN. The
    // last ordinary step shows that the emitter still works after the bad ones.
    for (float dt : {kFrame, std::nanf(""), -1.0f, std::numeric_limits<float>::infinity(), 0.0f, kFrame})
        emitter.update(dt);
    EXPECT_TRUE(emitter.particles().empty());

    eng::ParticleConfig zeroLife;
    zeroLife.life = 0;
    zeroLife.emissionRate = 60;
    eng::ParticleEmitter dying(zeroLife, 1);
    runFrames(dying, 10);
    // Spreading a change over a life of 0 means dividing by zero, which gives infinity or NaN and
    // would then spread to size and colour.
    for (const auto& p : dying.particles()) EXPECT_TRUE(std::isfinite(p.deltaSize) && std::isfinite(p.deltaColor.a));
    EXPECT_LE(dying.particles().size(), 1u);
}

}  // namespace
