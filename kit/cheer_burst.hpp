#pragma once

namespace eng {
class Node;
class ParticleSystem;
struct Services;
}  // namespace eng

namespace kit {

// Plays "cheer.mp3" and starts "fallingstar.plist" afresh at the window centre, on `layer` at z 0.
eng::ParticleSystem* startCheerBurst(eng::Services& services, eng::Node& layer);

}  // namespace kit
