#include "tools/drowning_player.hpp"

#include <vector>

#include "engine/core/random.hpp"
#include "engine/scene/sprite.hpp"

namespace tools {
namespace {

constexpr const char* kInWater = "Saving_Cher_Back_%d_%d.png";
// After a throw input is off until the person is aboard; a tap the scene let pass is
// tried again after this.
constexpr double kSettle = 0.5;

class DrowningPlayer : public ScenePlayer {
public:
    explicit DrowningPlayer(eng::Random& choices) : m_choices(choices) {}

    Move next(const SceneView& view) override {
        if (m_settle) {
            m_settle = false;
            return Move::wait(kSettle);
        }
        // The scene only asks while input is on, and by then a person thrown to is aboard and
        // hidden: whoever shows in the water is still waiting.
        std::vector<const eng::Sprite*> waiting;
        for (const eng::Sprite* s : view.sprites(kInWater))
            if (isShown(*s)) waiting.push_back(s);
        if (waiting.empty()) return Move::wait(kSettle);
        m_settle = true;
        const auto pick = static_cast<std::size_t>(m_choices.range(0, static_cast<int>(waiting.size()) - 1));
        return Move::tap(windowCentre(*waiting[pick]));
    }

private:
    eng::Random& m_choices;
    bool m_settle = false;
};

}  // namespace

PlayerFactory drowningPlayer() {
    return [](eng::Random& choices) { return std::make_unique<DrowningPlayer>(choices); };
}

}  // namespace tools
