#include "tools/storm_player.hpp"

#include "engine/scene/sprite.hpp"

namespace tools {
namespace {

// Where the finger lifts on each half: low on the sea, clear of the back button.
constexpr eng::Vec2 kLeftHalf{256, 160};
constexpr eng::Vec2 kRightHalf{768, 160};
// The boat leans from one degree on; a steer lets it swing back before the next look.
constexpr float kLeaning = 1.0f;
constexpr double kAfterSteer = 0.5;
constexpr double kLookAgain = 0.05;

class StormPlayer : public ScenePlayer {
public:
    Move next(const SceneView& view) override {
        if (m_steered) {
            m_steered = false;
            return Move::wait(kAfterSteer);
        }
        const eng::Sprite* hull = view.shownSprite("Boat_%d_1.png");
        if (!hull) return Move::wait(kLookAgain);
        const float r = hull->rotation();
        if (r > -kLeaning && r < kLeaning) return Move::wait(kLookAgain);
        m_steered = true;
        return Move::tap(r >= kLeaning ? kLeftHalf : kRightHalf);
    }

private:
    bool m_steered = false;
};

}  // namespace

PlayerFactory stormPlayer() {
    return [](eng::Random&) { return std::make_unique<StormPlayer>(); };
}

}  // namespace tools
