#include "kit/hand_indication.hpp"

#include <cstdint>
#include <new>

#include "engine/engine.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/cheer_burst.hpp"

namespace {

constexpr float kFadeAfterStroke = 0.5f;
constexpr float kPulseHalf = 0.5f;

// The count of a demonstration goes to the repeat as an unsigned number, so -1 becomes the
// largest count: a hint that runs until it is stopped.
std::uint32_t repeatCount(int count) {
    // The conversion wraps, so -1 becomes 4294967295.
    return static_cast<std::uint32_t>(count);
}

}  // namespace

Hand_Indication::Hand_Indication(eng::Services& services)
    : eng::Layer(services.director.winSize()), m_services(services) {}

std::unique_ptr<Hand_Indication> Hand_Indication::create(eng::Services& services) {
    std::unique_ptr<Hand_Indication> hand(new (std::nothrow) Hand_Indication(services));
    if (!hand || !hand->init()) return nullptr;
    return hand;
}

bool Hand_Indication::init() {
    auto sprite = eng::Sprite::create(m_services.assets, "Hand_Indication.png");
    sprite->setScale(0.0f);
    // The given position is the fingertip.
    sprite->setAnchorPoint({0.3f, 1.0f});
    sprite->setPosition(kAway);
    sprite->setOpacity(0);
    handSprite = addChild(std::move(sprite));
    return true;
}

void Hand_Indication::HideHand() {
    // Actions stop first; a stroke still running would make the hand opaque again at its next
    // repeat.
    handSprite->stopAllActions();
    handSprite->setOpacity(0);
    handSprite->setPosition(kAway);
}

void Hand_Indication::OneWayMove(eng::Vec2 from, eng::Vec2 to, int angle, float delay, float duration, float scale,
                                 int count) {
    using namespace eng::act;
    eng::Sprite& hand = *handSprite;
    hand.setPosition(from);
    hand.setRotation(static_cast<float>(angle));
    hand.setScale(scale);
    // Each stroke sets full opacity at its start, because the fade of the one before left it at 0.
    // With delay 1, duration 1.5 and count 2 the hand is put away after 1 + 2 × (1.5 + 0.5) = 5 s.
    auto stroke = seq(callFunc([&hand] { hand.setOpacity(255); }), moveTo(duration, to), fadeOut(kFadeAfterStroke),
                      place(from));
    hand.runAction(seq(eng::act::delay(delay), repeat(std::move(stroke), repeatCount(count)),
                       callFunc([&hand] { hand.setOpacity(0); }), place(kAway)));
}

void Hand_Indication::Blink(eng::Vec2 at, int angle, float delay, float scale, int count) {
    using namespace eng::act;
    eng::Sprite& hand = *handSprite;
    hand.stopAllActions();
    hand.setPosition(at);
    hand.setRotation(static_cast<float>(angle));
    hand.setScale(scale);
    // The parameter `delay` hides the action of the same name, hence the full qualification. Delay
    // 0.5 and count 3 end after 0.5 + 3 × 1 = 3.5 s.
    hand.runAction(seq(eng::act::delay(delay), repeat(seq(fadeIn(kPulseHalf), fadeOut(kPulseHalf)), repeatCount(count)),
                       callFunc([&hand] { hand.setOpacity(0); }), place(kAway)));
}

void Hand_Indication::Particle(eng::Vec2 at, float delay, bool stars) {
    auto system = eng::ParticleSystem::create(m_services.assets, m_services.random,
                                              stars ? "fallingstar.plist" : "Tool_Completion.plist");
    system->setScale(1.0f);
    system->setPosition(at);
    system->stopSystem();
    if (stars) system->setGlobalZOrder(kit::kCelebrationGlobalZ);
    eng::ParticleSystem* added = addChild(std::move(system));
    (stars ? starParticle : toolParticle) = added;

    eng::Audio& audio = m_services.audio;
    const char* sound = stars ? "cheer.mp3" : "tool_particle.mp3";
    auto start = [&audio, added, sound] {
        audio.playEffect(sound, false, 1.0f, 0.0f, 1.0f);
        added->resetSystem();
    };
    if (delay <= 0.0f) {
        start();
        return;
    }
    added->runAction(eng::act::seq(eng::act::delay(delay), eng::act::callFunc(start)));
}
