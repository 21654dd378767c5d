#include "tools/sea_cleaning_players.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/sprite.hpp"

namespace tools {
namespace {

// Where the claw can go along its rail, and how close over a piece it must stand.
constexpr float kRailLeft = 48.5f;
constexpr float kRailRight = 961.5f;
constexpr float kCloseEnough = 1.5f;
// How far past the knob the finger pushes: beyond the dead zone of the slider.
constexpr float kPushBy = 80.0f;
constexpr double kMostPush = 10.0;
// Open sea, well away from the side panel and below the top of the water.
constexpr eng::Vec2 kIntoTheSea{600, 380};
constexpr double kDragSeconds = 0.6;
constexpr double kAfterGrab = 0.5;
constexpr double kAfterBall = 3.0;

const eng::Sprite* shownMachine(const SceneView& view) {
    if (const eng::Sprite* open = view.shownSprite("Use_machine_open.png")) return open;
    return view.shownSprite("Use_machine_close.png");
}

// The x of the piece on the sea floor nearest the claw, as far as the rail reaches. Pieces in the
// claw hang from the machine, and a piece on its way to the bin is moving.
std::optional<float> nextTarget(const SceneView& view, const eng::Sprite& machine) {
    std::optional<float> best;
    for (const eng::Sprite* piece : view.sprites("Bed_Sea_Trash_Obj_%d.png")) {
        if (!isShown(*piece) || piece->parent() == &machine || piece->numberOfRunningActions() > 0) continue;
        const float x = std::clamp(windowCentre(*piece).x, kRailLeft, kRailRight);
        if (!best || std::abs(x - machine.position().x) < std::abs(*best - machine.position().x)) best = x;
    }
    return best;
}

class CraneGamePlayer : public ScenePlayer {
public:
    Move next(const SceneView& view) override {
        if (const eng::Sprite* craneTool = view.shownSprite("PAnel_Tool_1.png")) return Move::tap(windowCentre(*craneTool));
        const eng::Sprite* machine = shownMachine(view);
        if (machine) return playCrane(view, *machine);
        if (m_ballDropped) return Move::wait(kAfterBall);
        const eng::Sprite* ballTool = view.shownSprite("PAnel_Tool_2.png");
        if (!ballTool) return Move::wait(0.1);
        m_ballDropped = true;
        return Move::drag(windowCentre(*ballTool), kIntoTheSea, kDragSeconds);
    }

private:
    Move playCrane(const SceneView& view, const eng::Sprite& machine) {
        const eng::Sprite* knob = view.shownSprite("move_button.png");
        const eng::Sprite* grab = view.shownSprite("grab_button_released.png");
        const std::optional<float> target = nextTarget(view, machine);
        // Still coming down, or nothing left to steer to yet.
        if (!knob || !grab || !target || machine.numberOfRunningActions() > 0) return Move::wait(0.1);
        const float x = machine.position().x;
        if (std::abs(x - *target) <= kCloseEnough) {
            if (m_grabbed) {
                m_grabbed = false;
                return Move::wait(kAfterGrab);
            }
            m_grabbed = true;
            return Move::tap(windowCentre(*grab));
        }
        m_grabbed = false;
        const bool right = *target > x;
        const eng::Vec2 from = windowCentre(*knob);
        const eng::Vec2 to{from.x + (right ? kPushBy : -kPushBy), from.y};
        const float goal = *target;
        return Move::push(from, to, kMostPush, [right, goal](const SceneView& v) {
            const eng::Sprite* m = shownMachine(v);
            if (!m) return true;
            const float at = m->position().x;
            return right ? at >= goal - kCloseEnough : at <= goal + kCloseEnough;
        });
    }

    bool m_grabbed = false;
    bool m_ballDropped = false;
};

}  // namespace

PlayerFactory seaCleaningVisitPlayer() {
    return statelessPlayer([](const SceneView&) { return Move::wait(0.5); });
}

PlayerFactory craneGamePlayer() {
    return [](eng::Random&) { return std::make_unique<CraneGamePlayer>(); };
}

}  // namespace tools
