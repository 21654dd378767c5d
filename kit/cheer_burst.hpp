#pragma once

namespace eng {
class Node;
class ParticleSystem;
struct Services;
}  // namespace eng

namespace kit {

// The celebration's stars fall in front of the whole scene; only the buttons (the back button
// and the reward's gift box) stay in front of them.
inline constexpr float kCelebrationGlobalZ = 20.0f;
inline constexpr float kButtonGlobalZ = 21.0f;

// Plays "cheer.mp3" and starts "fallingstar.plist" afresh at the window centre, on `layer`.
eng::ParticleSystem* startCheerBurst(eng::Services& services, eng::Node& layer);

}  // namespace kit
