/*
 * Plays an errand by aiming at the hidden copies of one sprite. Each turn splits the copies into
 * shown and hidden, picks a hidden target and a shown copy to carry there, and returns one drag.
 * The turn after a drag only waits, so a missed sprite is back in place before the next look.
 */
#include "tools/errand_players.hpp"

#include <vector>

#include "engine/scene/sprite.hpp"

namespace tools {
namespace {

constexpr double kDragSeconds = 0.6;
// A missed drop sends the sprite back with a short jump; the next try waits for it.
constexpr double kAfterDrop = 1.0;

float distanceSquared(eng::Vec2 a, eng::Vec2 b) {
    const eng::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// Of `among`, the one whose nearest sprite of `from` is farthest away.
const eng::Sprite* farthestFrom(const std::vector<const eng::Sprite*>& among,
                                const std::vector<const eng::Sprite*>& from) {
    const eng::Sprite* best = nullptr;
    float bestDistance = -1.0f;
    for (const eng::Sprite* s : among) {
        // -1 stands for no distance yet. With `from` empty it stays -1, which never beats
        // bestDistance, so the result is null; on a tie the earlier sprite stays.
        float nearest = -1.0f;
        for (const eng::Sprite* f : from) {
            const float d = distanceSquared(windowCentre(*s), windowCentre(*f));
            if (nearest < 0.0f || d < nearest) nearest = d;
        }
        if (nearest > bestDistance) {
            best = s;
            bestDistance = nearest;
        }
    }
    return best;
}

class ErrandPlayer : public ScenePlayer {
public:
    explicit ErrandPlayer(std::string file) : m_file(std::move(file)) {}

    Move next(const SceneView& view) override {
        if (m_dropped) {
            m_dropped = false;
            return Move::wait(kAfterDrop);
        }
        std::vector<const eng::Sprite*> shown, hidden;
        for (const eng::Sprite* s : view.sprites(m_file)) (isShown(*s) ? shown : hidden).push_back(s);
        const eng::Sprite* spot = farthestFrom(hidden, shown);
        // With a single spot the nearest distance is just the distance to it, so this picks the
        // shown copy farthest from the spot.
        const eng::Sprite* carried = spot ? farthestFrom(shown, {spot}) : nullptr;
        if (!carried) return Move::wait(0.1);
        m_dropped = true;
        return Move::drag(windowCentre(*carried), windowCentre(*spot), kDragSeconds);
    }

private:
    std::string m_file;
    bool m_dropped = false;
};

}  // namespace

PlayerFactory errandPlayer(std::string file) {
    return [file = std::move(file)](eng::Random&) { return std::make_unique<ErrandPlayer>(file); };
}

}  // namespace tools
