#pragma once

#include <memory>

#include "engine/core/geometry.hpp"
#include "engine/scene/layer.hpp"

namespace eng {
class ParticleSystem;
class Sprite;
struct Services;
}  // namespace eng

// The pointing hand of the hints, and the small celebration that marks a finished step. A
// scene adds it at z 5000 over everything; positions are in the scene layer's space, angles
// in degrees clockwise, times in seconds. Hidden means opacity 0 and far outside the canvas.
class Hand_Indication : public eng::Layer {
public:
    // Where a hidden hand waits.
    static constexpr eng::Vec2 kAway{1e8f, 1e8f};

    explicit Hand_Indication(eng::Services& services);
    // A new hand, or null when it could not be built.
    static std::unique_ptr<Hand_Indication> create(eng::Services& services);

    // Creates the hand sprite: scale 0, fingertip anchor (0.3, 1), away, opacity 0.
    virtual bool init();

    // Stops the hand's actions and hides it; safe when already hidden.
    void HideHand();
    // A drag demonstration: after `delay`, `count` strokes from `from` to `to` of `duration`
    // + 0.5 s each, then hidden. Leaves running demonstrations alone. A count of -1 repeats
    // until HideHand.
    void OneWayMove(eng::Vec2 from, eng::Vec2 to, int angle, float delay, float duration, float scale, int count);
    // A tap demonstration: stops what the hand does, then after `delay` `count` pulses of 1 s
    // at `at`, then hidden. A count of -1 repeats until HideHand or the next Blink.
    void Blink(eng::Vec2 at, int angle, float delay, float scale, int count);
    // A celebration at `at` after `delay`: "Tool_Completion.plist" with "tool_particle.mp3",
    // or with `stars` "fallingstar.plist" with "cheer.mp3".
    void Particle(eng::Vec2 at, float delay, bool stars);

    eng::Sprite* handSprite = nullptr;
    eng::ParticleSystem* toolParticle = nullptr;
    eng::ParticleSystem* starParticle = nullptr;

private:
    eng::Services& m_services;
};
