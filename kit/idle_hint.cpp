#include "kit/idle_hint.hpp"

#include <cmath>
#include <new>
#include <utility>

#include "engine/engine.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/hand_indication.hpp"

namespace kit {

namespace {

// Above the scenes' own hand, which sits at 5000.
constexpr int kHintZ = 5001;
constexpr float kHandScale = 1.0f;
// A press held still for this long, then the hand lets go (fading in 0.5 s) and presses again.
constexpr float kHoldSeconds = 1.5f;
constexpr float kDragSeconds = 1.0f;
// A target that moves further than this takes the drag or hold along.
constexpr float kFollowDistance = 2.0f;

bool farApart(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y) > kFollowDistance;
}

}  // namespace

IdleHint::IdleHint(eng::Services& services, IdleHintDef def)
    : eng::Layer(services.director.winSize()), m_services(services), m_def(std::move(def)) {
    setTouchListener({.began =
                          [this](const eng::Touch&) {
                              m_fingerDown = true;
                              m_rushed = false;
                              m_idle = 0.0f;
                              hide();
                              return true;
                          },
                      .ended = [this](const eng::Touch&) { m_fingerDown = false; },
                      .cancelled = [this](const eng::Touch&) { m_fingerDown = false; }});
    schedule("IdleHint", 0.0f, [this](float dt) { update(dt); });
}

void IdleHint::update(float dt) {
    const bool inputOn = m_services.director.eventDispatcher().isEnabled();
    // A finger down while input went off is never heard lifting.
    if (!inputOn) m_fingerDown = false;
    if (!inputOn || m_fingerDown) {
        m_waiting.reset();
        m_idle = 0.0f;
        hide();
        return;
    }
    // The wait runs on while no hint is wanted for a moment (the fish swam out of reach).
    m_idle += dt;
    std::optional<HintGesture> wanted = m_def.wanted ? m_def.wanted() : std::nullopt;
    if (!wanted) {
        hide();
        return;
    }
    // Another hint than the one waited for starts its own wait.
    if (m_waiting ? !m_waiting->sameHint(*wanted) : wanted->timedFromWanted) {
        hide();
        m_idle = 0.0f;
    }
    m_waiting = wanted;
    if (m_shown) {
        // A target on the move (a fish) takes the hand along.
        const bool moved = farApart(wanted->at, m_shown->at) || farApart(wanted->to, m_shown->to);
        if (!moved) return;
        if (wanted->kind == HintGesture::Kind::Tap) {
            m_hand->handSprite->setPosition(wanted->at);
            m_shown = wanted;
        } else {
            show(*wanted);
        }
        return;
    }
    if (m_rushed || m_idle >= wanted->idleSeconds) show(*wanted);
}

void IdleHint::show(const HintGesture& gesture) {
    m_rushed = false;
    // Made when first needed: a child who plays on never has the hand's picture loaded.
    if (!m_hand) {
        auto hand = Hand_Indication::create(m_services);
        if (!hand) return;
        m_hand = addChild(std::move(hand));
    }
    const bool wasShown = m_shown.has_value();
    m_hand->HideHand();
    switch (gesture.kind) {
        case HintGesture::Kind::Tap:
            m_hand->Blink(gesture.at, gesture.angle, 0.0f, kHandScale, -1);
            break;
        case HintGesture::Kind::Hold:
            m_hand->OneWayMove(gesture.at, gesture.at, gesture.angle, 0.0f, kHoldSeconds, kHandScale, -1);
            break;
        case HintGesture::Kind::Drag:
            m_hand->OneWayMove(gesture.at, gesture.to, gesture.angle, 0.0f, kDragSeconds, kHandScale, -1);
            break;
    }
    m_shown = gesture;
    if (!wasShown && m_def.onShown) m_def.onShown(true);
}

void IdleHint::hide() {
    if (!m_shown) return;
    m_shown.reset();
    if (m_hand) m_hand->HideHand();
    if (m_def.onShown) m_def.onShown(false);
}

IdleHint* addIdleHint(eng::Services& services, eng::Node& layer, IdleHintDef def) {
    std::unique_ptr<IdleHint> hint(new (std::nothrow) IdleHint(services, std::move(def)));
    if (!hint) return nullptr;
    return layer.addChild(std::move(hint), kHintZ);
}

}  // namespace kit
