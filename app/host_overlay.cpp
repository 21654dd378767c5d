#include "app/host_overlay.hpp"

#include <cmath>
#include <numbers>

namespace app {
namespace {

constexpr eng::Vec2 kMuteSignAt{40, 40};
constexpr eng::Vec2 kRingAt{ChildLock::kCorner.midX(), ChildLock::kCorner.midY()};
constexpr float kRingRadius = 30.0f;

constexpr eng::Color4F kOutline{0.1f, 0.1f, 0.15f, 0.8f};
constexpr eng::Color4F kSign{1.0f, 1.0f, 1.0f, 0.85f};
constexpr eng::Color4F kCross{0.9f, 0.2f, 0.15f, 0.9f};
constexpr eng::Color4F kTrack{0.1f, 0.1f, 0.15f, 0.45f};
constexpr eng::Color4F kFill{1.0f, 0.82f, 0.2f, 1.0f};

// A stroke with a dark edge, so that the sign reads on the bright sea and on the night sky.
void stroke(eng::DrawNode& node, eng::Vec2 from, eng::Vec2 to, float radius, eng::Color4F color) {
    node.drawSegment(from, to, radius + 1.5f, kOutline);
    node.drawSegment(from, to, radius, color);
}

// A speaker: a box and its cone, crossed out. About 40 points across.
void drawMuteSign(eng::DrawNode& node) {
    const eng::Vec2 c = kMuteSignAt;
    const auto at = [c](float x, float y) { return eng::Vec2{c.x + x, c.y + y}; };
    stroke(node, at(-16, -5), at(-16, 5), 2.5f, kSign);
    stroke(node, at(-16, 5), at(-9, 5), 2.5f, kSign);
    stroke(node, at(-16, -5), at(-9, -5), 2.5f, kSign);
    stroke(node, at(-9, 5), at(1, 14), 2.5f, kSign);
    stroke(node, at(-9, -5), at(1, -14), 2.5f, kSign);
    stroke(node, at(1, -14), at(1, 14), 2.5f, kSign);
    stroke(node, at(7, -8), at(19, 8), 2.5f, kCross);
    stroke(node, at(7, 8), at(19, -8), 2.5f, kCross);
}

eng::Vec2 onRing(int step) {
    // From the top, clockwise, like a clock's hand.
    const double angle = std::numbers::pi / 2 - 2 * std::numbers::pi * step / HostOverlay::kRingSteps;
    return {kRingAt.x + kRingRadius * float(std::cos(angle)), kRingAt.y + kRingRadius * float(std::sin(angle))};
}

}  // namespace

HostOverlay::HostOverlay()
    : m_muteSign(m_root.addChild(eng::DrawNode::create())), m_ring(m_root.addChild(eng::DrawNode::create())) {
    drawMuteSign(*m_muteSign);
    m_muteSign->setVisible(false);
    m_ring->setVisible(false);
}

bool HostOverlay::show(const ChildLock& lock, bool muted) {
    const int filled = int(std::floor(lock.progress() * kRingSteps));
    const bool redrawRing = lock.ringShown() && filled != m_ringFilled;
    const bool changed = redrawRing || muted != m_muteSign->isVisible() || lock.ringShown() != m_ring->isVisible();
    m_muteSign->setVisible(muted);
    m_ring->setVisible(lock.ringShown());
    if (redrawRing) drawRing(filled);
    return changed;
}

void HostOverlay::drawRing(int filled) {
    m_ringFilled = filled;
    m_ring->clear();
    for (int i = 0; i < kRingSteps; ++i) m_ring->drawSegment(onRing(i), onRing(i + 1), 6.0f, kTrack);
    for (int i = 0; i < filled; ++i) m_ring->drawSegment(onRing(i), onRing(i + 1), 4.5f, kFill);
}

}  // namespace app
