#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/random.hpp"
#include "engine/particles/particle_config.hpp"

namespace eng {

// The simulation of one emitter, independent of drawing. Positions are relative to the
// emitter's origin (the particle system node's position), in design points.
class ParticleEmitter {
public:
    struct Particle {
        Vec2 position;
        Vec2 direction;      // gravity mode: velocity
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };

    ParticleEmitter(ParticleConfig config, std::uint32_t seed);

    // Advances emission and every particle by dt seconds.
    void update(float dt);
    // Stops emitting; living particles fade out by their life.
    void stop();
    // Removes every particle and starts emitting again from the beginning.
    void reset();

    bool isActive() const { return m_active; }
    const std::vector<Particle>& particles() const { return m_particles; }
    const ParticleConfig& config() const { return m_config; }

private:
    void emitOne();
    float spread();
    float emissionInterval() const;

    ParticleConfig m_config;
    Random m_random;
    std::vector<Particle> m_particles;
    bool m_active = true;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;
};

}  // namespace eng
