#include "tools/fishing_players.hpp"

#include <map>
#include <optional>
#include <set>

#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"

namespace tools {
namespace {

constexpr const char* kFullBasket = "fish_store_full.png";
constexpr double kDragSeconds = 0.6;
constexpr double kAfterDrop = 1.0;  // a miss sends the basket home with a short jump

constexpr const char* kFish = "Fish_%d.png";
constexpr const char* kWanted = "Fish_Shadow_%d.png";
constexpr const char* kCaught = "Panel_Inner_Fish_%d.png";
constexpr const char* kHook = "Fishing_Node.png";
constexpr const char* kPanel = "Fishing_Panel.png";
constexpr std::uint8_t kCatchable = 255;
// The hook takes 0.6 s to get there; the tap reaches the game a frame or two later.
constexpr double kHookTravel = 0.6 + 2.0 / 60.0;
constexpr double kLook = 0.1;           // between two looks at the fish
constexpr double kLongestLook = 0.5;    // an older look tells nothing about where a fish swims now
constexpr float kHighestCast = 550.0f;
constexpr float kEdgeMargin = 8.0f;

class FishingVisitPlayer : public ScenePlayer {
public:
    Move next(const SceneView& view) override {
        if (m_dropped) {
            m_dropped = false;
            return Move::wait(kAfterDrop);
        }
        const eng::Sprite* onDeck = nullptr;
        const eng::Sprite* byTheFisherman = nullptr;
        for (const eng::Sprite* s : view.sprites(kFullBasket)) {
            if (isShown(*s)) {
                onDeck = s;
            } else if (!byTheFisherman || windowCentre(*s).x > windowCentre(*byTheFisherman).x) {
                // Of the two hidden baskets, the one on the finger rests by the boat.
                byTheFisherman = s;
            }
        }
        if (!onDeck || !byTheFisherman) return Move::wait(0.5);
        m_dropped = true;
        return Move::drag(windowCentre(*onDeck), windowCentre(*byTheFisherman), kDragSeconds);
    }

private:
    bool m_dropped = false;
};

class FishingGamePlayer : public ScenePlayer {
public:
    Move next(const SceneView& view) override {
        const double now = view.scene.time();
        std::map<int, const eng::Sprite*> fish = swimmingFish(view);
        const bool fresh = m_lookedAt && now - *m_lookedAt > 0.0 && now - *m_lookedAt <= kLongestLook;
        std::map<int, eng::Vec2> velocity;
        if (fresh) {
            for (const auto& [n, sprite] : fish)
                if (m_seen.contains(n)) velocity[n] = (sprite->position() - m_seen[n]) * static_cast<float>(1.0 / (now - *m_lookedAt));
        }
        m_lookedAt = now;
        m_seen.clear();
        for (const auto& [n, sprite] : fish) m_seen[n] = sprite->position();

        const eng::Sprite* hook = view.shownSprite(kHook);
        const eng::Sprite* panel = view.shownSprite(kPanel);
        if (!hook || !panel || !fresh) return Move::wait(kLook);
        if (!m_hookRest) m_hookRest = hook->position();
        if (hook->position() != *m_hookRest) return Move::wait(kLook);

        const eng::Rect panelBox = panel->worldBoundingBox();
        const eng::Size hookSize = hook->worldBoundingBox().size;
        for (int n : stillWanted(view)) {
            if (!fish.contains(n) || !velocity.contains(n)) continue;
            const eng::Vec2 there = fish[n]->position() + velocity[n] * static_cast<float>(kHookTravel);
            // The hook hangs below the tapped point: tap half its height above the fish's middle.
            const eng::Vec2 aim = there + eng::Vec2{0, hookSize.height / 2};
            if (!castable(aim, panelBox)) continue;
            const eng::Rect hookThere{aim.x - hookSize.width / 2, aim.y - hookSize.height, hookSize.width, hookSize.height};
            if (blocked(n, hookThere, fish, velocity)) continue;
            return Move::tap(aim);
        }
        return Move::wait(kLook);
    }

private:
    // The catchable fish swimming in the sea (not the copies on the hook), by number.
    static std::map<int, const eng::Sprite*> swimmingFish(const SceneView& view) {
        std::map<int, const eng::Sprite*> fish;
        const eng::Node* layer = view.scene.children().empty() ? nullptr : view.scene.children().front().get();
        for (const eng::Sprite* s : view.sprites(kFish))
            if (s->parent() == layer && isShown(*s) && s->opacity() == kCatchable) fish[firstNumberIn(s->file())] = s;
        return fish;
    }

    // The wanted fish whose slot still shows the shadow, in slot order.
    static std::vector<int> stillWanted(const SceneView& view) {
        std::set<int> caught;
        for (const eng::Sprite* s : view.sprites(kCaught))
            if (isShown(*s)) caught.insert(firstNumberIn(s->file()));
        std::vector<int> wanted;
        for (const eng::Sprite* s : view.sprites(kWanted)) {
            const int n = firstNumberIn(s->file());
            if (!caught.contains(n)) wanted.push_back(n);
        }
        return wanted;
    }

    static bool castable(eng::Vec2 p, const eng::Rect& panel) {
        return p.x >= panel.maxX() + kEdgeMargin && p.x <= 1024.0f - kEdgeMargin && p.y >= kEdgeMargin &&
               p.y <= kHighestCast - kEdgeMargin;
    }

    // A lower-numbered fish will be under the hook too, and the game would count that one.
    static bool blocked(int n, const eng::Rect& hookThere, const std::map<int, const eng::Sprite*>& fish,
                        const std::map<int, eng::Vec2>& velocity) {
        for (const auto& [m, sprite] : fish) {
            if (m >= n) break;
            const auto v = velocity.find(m);
            eng::Rect box = sprite->worldBoundingBox();
            if (v != velocity.end()) box.origin = box.origin + v->second * static_cast<float>(kHookTravel);
            if (box.intersectsRect(hookThere)) return true;
        }
        return false;
    }

    std::optional<double> m_lookedAt;
    std::map<int, eng::Vec2> m_seen;
    std::optional<eng::Vec2> m_hookRest;
};

}  // namespace

PlayerFactory fishingVisitPlayer() {
    return [](eng::Random&) { return std::make_unique<FishingVisitPlayer>(); };
}

PlayerFactory fishingGamePlayer() {
    return [](eng::Random&) { return std::make_unique<FishingGamePlayer>(); };
}

}  // namespace tools
