/*
 * Simulates one emitter's particles over time. Each update first ages and moves the living
 * particles, dropping the dead, and then turns elapsed time into births. A newborn gets its start
 * values and per-second rates at birth, so later updates only add rate times dt. Randomness comes
 * from the emitter's own seeded source, so the same config, seed and sequence of calls give the
 * same draws.
 */
#include "engine/particles/particle_emitter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// However a config was made, one emitter never holds more than this many particles.
constexpr int kParticleCeiling = 100000;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleConfig config, std::uint32_t seed) : m_config(std::move(config)), m_random(seed) {
    // A negative count must become 0 before it is cast to an unsigned size. Emission stops at this
    // same count, so the reserved storage never has to grow.
    m_config.maxParticles = std::clamp(m_config.maxParticles, 0, kParticleCeiling);
    m_particles.reserve(static_cast<std::size_t>(m_config.maxParticles));
}

// Both ends are reachable: a draw of 0 gives -1, and the largest draw rounds up to 2^32 as a float
// and gives exactly 1.
float ParticleEmitter::spread() {
    // Uniform in [-1, 1], from the seeded source so that a run can be replayed.
    return static_cast<float>(m_random.next32()) * (2.0f / 4294967296.0f) - 1.0f;
}

// Seconds between births, or 0 when nothing can be emitted. With no explicit rate, 100 particles
// living 2 seconds give 50 per second, an interval of 0.02. A life of 0 makes the rate infinite or
// NaN, which the check below turns into 0.
float ParticleEmitter::emissionInterval() const {
    const float rate = m_config.emissionRate > 0.0f ? m_config.emissionRate
                                                    : static_cast<float>(m_config.maxParticles) / m_config.life;
    if (!(rate > 0.0f) || !std::isfinite(rate)) return 0.0f;
    return 1.0f / rate;
}

void ParticleEmitter::update(float dt) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;

    // Living particles first; those born this frame start from their birth state.
    std::size_t kept = 0;
    // Survivors are packed towards the front in place. `kept` never passes the particle being
    // read, so nothing unread is overwritten and the order is preserved.
    for (Particle& p : m_particles) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) continue;
        if (m_config.mode == ParticleConfig::Mode::Gravity) {
            Vec2 radial;
            const float length = std::hypot(p.position.x, p.position.y);
            // At the exact origin there is no outward direction; radial stays zero and only
            // gravity accelerates the particle.
            if (length > 0.0f) radial = p.position * (1.0f / length);
            const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
            const Vec2 accel = radial * p.radialAccel + tangential + m_config.gravity;
            p.direction += accel * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * kRadiansPerDegree * dt;
            p.radius = std::max(0.0f, p.radius + p.deltaRadius * dt);
            p.position = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
        p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
        p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
        p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        m_particles[kept++] = p;
    }
    m_particles.resize(kept);

    // Returning only here lets living particles play out after emission has ended.
    if (!m_active) return;
    // Only the part of this frame inside the emission time emits, so a burst of d seconds emits
    // d * rate particles whatever the frame length.
    float emitTime = dt;
    // With a duration of 1, 0.9 elapsed and a dt of 0.25, only 0.1 seconds emit.
    if (m_config.duration >= 0.0f) emitTime = std::clamp(m_config.duration - m_elapsed, 0.0f, dt);
    m_elapsed += dt;

    const float interval = emissionInterval();
    if (interval > 0.0f) {
        m_emitCounter += emitTime;
        const std::size_t cap = static_cast<std::size_t>(m_config.maxParticles);
        // The remainder carries over to the next frame: at an interval of 0.1, a counter of 0.28
        // emits two particles and keeps 0.08.
        while (m_emitCounter >= interval && m_particles.size() < cap) {
            emitOne();
            m_emitCounter -= interval;
        }
        // A full emitter waits instead of saving up a burst for when room comes.
        if (m_particles.size() >= cap) m_emitCounter = std::min(m_emitCounter, interval);
    }
    if (m_config.duration >= 0.0f && m_elapsed >= m_config.duration) m_active = false;
}

void ParticleEmitter::stop() {
    m_active = false;
    m_emitCounter = 0.0f;
}

// The random source is not reseeded, so a second run continues the sequence instead of repeating
// the first.
void ParticleEmitter::reset() {
    m_particles.clear();
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
}

// Every spread() call consumes a draw, so adding, removing or moving one changes what a given seed
// produces.
void ParticleEmitter::emitOne() {
    const ParticleConfig& c = m_config;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * spread());
    // A particle of no life dies in the next update; its rates must still be finite.
    const float perSecond = p.timeToLive > 0.0f ? 1.0f / p.timeToLive : 0.0f;

    p.position = Vec2(c.sourcePositionVariance.x * spread(), c.sourcePositionVariance.y * spread());

    const Color4F start{clamp01(c.startColor.r + c.startColorVariance.r * spread()),
                        clamp01(c.startColor.g + c.startColorVariance.g * spread()),
                        clamp01(c.startColor.b + c.startColorVariance.b * spread()),
                        clamp01(c.startColor.a + c.startColorVariance.a * spread())};
    const Color4F end{clamp01(c.finishColor.r + c.finishColorVariance.r * spread()),
                      clamp01(c.finishColor.g + c.finishColorVariance.g * spread()),
                      clamp01(c.finishColor.b + c.finishColorVariance.b * spread()),
                      clamp01(c.finishColor.a + c.finishColorVariance.a * spread())};
    p.color = start;
    // Rates spread the whole change over the particle's life: red going from 1 to 0 in 2 seconds
    // changes by -0.5 per second.
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                    (end.a - start.a) * perSecond};

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * spread());
    // Exactly -1 means no size change, so deltaSize stays 0 and no draw is made for an end size.
    if (c.finishSize != -1.0f) {
        const float endSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * spread());
        p.deltaSize = (endSize - p.size) * perSecond;
    }

    p.rotation = c.startSpin + c.startSpinVariance * spread();
    const float endSpin = c.finishSpin + c.finishSpinVariance * spread();
    p.deltaRotation = (endSpin - p.rotation) * perSecond;

    const float angle = (c.angle + c.angleVariance * spread()) * kRadiansPerDegree;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = c.speed + c.speedVariance * spread();
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAcceleration + c.radialAccelVariance * spread();
        p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelVariance * spread();
    } else {
        // The radius runs from maxRadius at birth to minRadius at death: 100 to 0 over 4 seconds
        // is -25 per second.
        p.radius = std::max(0.0f, c.maxRadius + c.maxRadiusVariance * spread());
        const float endRadius = std::max(0.0f, c.minRadius + c.minRadiusVariance * spread());
        p.deltaRadius = (endRadius - p.radius) * perSecond;
        p.angle = angle;
        p.degreesPerSecond = c.rotatePerSecond + c.rotatePerSecondVariance * spread();
        // Replaces the position set above, so the source position variance has no effect in this
        // mode.
        p.position = Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    m_particles.push_back(p);
}

}  // namespace eng
