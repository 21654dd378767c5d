/*
 * Wraps a particle emitter as a scene node: create() reads and parses the property list, fetches
 * the texture and builds the emitter, to which the other calls are forwarded. If reading or
 * parsing fails the emitter stays null and those calls do nothing.
 */
#include "engine/scene/particle_system.hpp"

#include "engine/assets/asset_catalog.hpp"
#include "engine/core/random.hpp"
#include "engine/particles/particle_config.hpp"

namespace eng {

std::unique_ptr<ParticleSystem> ParticleSystem::create(AssetCatalog& assets, Random& random, const std::string& plistFile) {
    auto system = std::make_unique<ParticleSystem>();
    system->m_file = plistFile;
    const auto bytes = assets.readBytes(plistFile);  // reports a missing file
    if (!bytes) return system;
    auto config = parseParticlePlist(bytes->data(), bytes->size());
    if (!config) {
        assets.diagnostics().reportMissing(plistFile);
        return system;
    }
    // Done before the config is moved into the emitter, since its texture name cannot be relied on
    // afterwards.
    if (!config->textureFileName.empty()) system->m_texture = assets.texture(config->textureFileName);
    system->m_emitter = std::make_unique<ParticleEmitter>(std::move(*config), random.next32());
    return system;
}

void ParticleSystem::stopSystem() {
    if (m_emitter) m_emitter->stop();
}

void ParticleSystem::resetSystem() {
    if (m_emitter) m_emitter->reset();
}

bool ParticleSystem::isActive() const { return m_emitter && m_emitter->isActive(); }

void ParticleSystem::advance(float dt) {
    if (m_emitter) m_emitter->update(dt);
}

}  // namespace eng
