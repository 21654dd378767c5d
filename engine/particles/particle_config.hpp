#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/color.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/blend.hpp"

namespace eng {

// An emitter definition as the common property-list particle format describes it. Each
// "...Variance" widens its value by a uniform random amount in [-variance, +variance].
struct ParticleConfig {
    enum class Mode { Gravity, Radius };

    Mode mode = Mode::Gravity;
    int maxParticles = 100;
    float duration = -1.0f;               // seconds of emission; -1 emits forever
    float emissionRate = 0.0f;            // particles per second; 0 means maxParticles / life
    float life = 1.0f, lifeVariance = 0.0f;
    float angle = 90.0f, angleVariance = 0.0f;   // degrees, counter-clockwise from +x
    Vec2 sourcePositionVariance;

    float startSize = 10.0f, startSizeVariance = 0.0f;
    float finishSize = -1.0f, finishSizeVariance = 0.0f;  // -1: keep the start size
    float startSpin = 0.0f, startSpinVariance = 0.0f;
    float finishSpin = 0.0f, finishSpinVariance = 0.0f;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.0f, speedVariance = 0.0f;
    float radialAcceleration = 0.0f, radialAccelVariance = 0.0f;
    float tangentialAcceleration = 0.0f, tangentialAccelVariance = 0.0f;

    // Radius mode.
    float maxRadius = 0.0f, maxRadiusVariance = 0.0f;
    float minRadius = 0.0f, minRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;

    BlendFunc blend = BlendFunc::additive();
    std::string textureFileName;          // a PNG next to the definition
    std::optional<std::string> textureImageData;  // base64 (optionally gzip) PNG data, unused by our files
};

// Limits of the parser on top of the format's own (a definition is small).
struct PlistLimits {
    std::size_t maxFileBytes = std::size_t(1) << 20;
    int maxDepth = 16;
    int maxParticles = 5000;
};

// Parses a property-list particle definition (XML). Nothing when the text is not a plist
// dictionary; unknown keys are ignored, missing keys keep the defaults above.
std::optional<ParticleConfig> parseParticlePlist(const std::uint8_t* data, std::size_t size,
                                                 const PlistLimits& limits = {});

}  // namespace eng
