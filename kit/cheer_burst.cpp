#include "kit/cheer_burst.hpp"

#include "engine/engine.hpp"
#include "engine/scene/particle_system.hpp"

namespace kit {

eng::ParticleSystem* startCheerBurst(eng::Services& services, eng::Node& layer) {
    services.audio.playEffect("cheer.mp3", false, 1.0f, 0.0f, 1.0f);
    auto stars = eng::ParticleSystem::create(services.assets, services.random, "fallingstar.plist");
    stars->setScale(1.0f);
    stars->setPosition(512, 384);
    stars->stopSystem();
    stars->setGlobalZOrder(kCelebrationGlobalZ);
    eng::ParticleSystem* added = layer.addChild(std::move(stars), 0);
    added->resetSystem();
    return added;
}

}  // namespace kit
