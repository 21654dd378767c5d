#pragma once

#include <memory>
#include <string>

#include "engine/core/image.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/scene/node.hpp"

namespace eng {

class AssetCatalog;
class Random;

// A particle system node from a property-list file; its texture is loaded by name from the
// catalog. A missing or broken file gives a system that emits nothing.
class ParticleSystem : public Node {
public:
    const char* typeName() const override { return "ParticleSystem"; }

    static std::unique_ptr<ParticleSystem> create(AssetCatalog& assets, Random& random, const std::string& plistFile);

    // Stops emitting (living particles finish their life).
    void stopSystem();
    // Restarts from the beginning: clears all particles and emits anew.
    void resetSystem();
    bool isActive() const;

    const std::string& file() const { return m_file; }
    const TexturePtr& texture() const { return m_texture; }
    const ParticleEmitter* emitter() const { return m_emitter.get(); }

    void advance(float dt) override;

private:
    std::string m_file;
    TexturePtr m_texture;
    std::unique_ptr<ParticleEmitter> m_emitter;
};

}  // namespace eng
