// The particle definition parser on arbitrary bytes, and a short run of whatever it accepts: the
// simulation must stay within its particle limit whatever the values.
#include <cstdint>
#include <cstdlib>

#include "engine/particles/particle_config.hpp"
#include "engine/particles/particle_emitter.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::PlistLimits limits;
    limits.maxParticles = 300;
    const auto config = eng::parseParticlePlist(data, size, limits);
    if (!config) return 0;
    if (config->maxParticles < 0 || config->maxParticles > limits.maxParticles) std::abort();
    eng::ParticleEmitter emitter(*config, 1);
    for (int frame = 0; frame < 30; ++frame) {
        emitter.update(1.0f / 60.0f);
        if (emitter.particles().size() > std::size_t(config->maxParticles)) std::abort();
    }
    emitter.reset();
    emitter.update(0.5f);
    return 0;
}
