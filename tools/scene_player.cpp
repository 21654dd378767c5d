/*
 * Gives scene players what they need to look at a scene and answer with a Move. A player finds
 * sprites by picture file name through SceneView, narrows them with isShown() and
 * isWithinWindow(), and turns a node into a point with windowCentre(). The Move builders fill in
 * just the fields their kind uses and leave the rest at their defaults. statelessPlayer() wraps a
 * plain function for players that decide from the current view alone.
 */
#include "tools/scene_player.hpp"

#include <algorithm>
#include <cctype>

#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"

namespace tools {
namespace {

constexpr eng::Rect kWindow{0, 0, 1024, 768};

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Depth first, a parent before its children, and hidden sprites are included; shownSprite()
// returns the first shown one in this order.
void collect(const eng::Node& node, std::string_view pattern, std::vector<const eng::Sprite*>& out) {
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node); sprite && fileMatches(sprite->file(), pattern))
        out.push_back(sprite);
    for (const auto& child : node.children()) collect(*child, pattern, out);
}

}  // namespace

std::vector<const eng::Sprite*> SceneView::sprites(std::string_view pattern) const {
    std::vector<const eng::Sprite*> out;
    collect(scene, pattern, out);
    return out;
}

const eng::Sprite* SceneView::shownSprite(std::string_view pattern) const {
    for (const eng::Sprite* s : sprites(pattern))
        if (isShown(*s)) return s;
    return nullptr;
}

// The whole name must match, and %d takes one or more digits, as many as there are:
// "Pirate_Ballon_%d.png" accepts Pirate_Ballon_12.png but not Pirate_Ballon_.png. A digit right
// after %d in a pattern could therefore never match.
bool fileMatches(std::string_view file, std::string_view pattern) {
    std::size_t f = 0;
    for (std::size_t p = 0; p < pattern.size(); ++p) {
        if (pattern.substr(p, 2) == "%d") {
            const std::size_t digitsFrom = f;
            while (f < file.size() && isDigit(file[f])) ++f;
            if (f == digitsFrom) return false;
            // Steps over the '%'; the loop's own increment steps over the 'd'.
            ++p;
        } else if (f < file.size() && file[f] == pattern[p]) {
            ++f;
        } else {
            return false;
        }
    }
    return f == file.size();
}

int firstNumberIn(std::string_view file) {
    const auto first = std::find_if(file.begin(), file.end(), isDigit);
    int n = 0;
    // The bound keeps `n` from overflowing: 1234567 stops at 123456. A name without digits gives
    // 0.
    for (auto it = first; it != file.end() && isDigit(*it) && n < 100000; ++it) n = n * 10 + (*it - '0');
    return n;
}

eng::Vec2 windowCentre(const eng::Node& node) {
    const eng::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

// Visibility and zero scale are checked on the node and all its ancestors, since either one hides
// the whole subtree, but opacity is read from the node alone.
bool isShown(const eng::Node& node) {
    if (node.opacity() == 0) return false;
    for (const eng::Node* n = &node; n; n = n->parent())
        if (!n->isVisible() || n->scaleX() == 0.0f || n->scaleY() == 0.0f) return false;
    return true;
}

// The whole box must fit, edges included: one reaching from x 1000 to 1030 fails although part of
// it is in the window.
bool isWithinWindow(const eng::Rect& box) {
    return box.minX() >= kWindow.minX() && box.maxX() <= kWindow.maxX() && box.minY() >= kWindow.minY() &&
           box.maxY() <= kWindow.maxY();
}

Move Move::wait(double seconds) {
    Move m;
    m.seconds = seconds;
    return m;
}

Move Move::tap(eng::Vec2 at) {
    Move m;
    m.kind = Kind::Tap;
    m.at = at;
    return m;
}

Move Move::drag(eng::Vec2 from, eng::Vec2 to, double seconds) {
    Move m;
    m.kind = Kind::Drag;
    m.at = from;
    m.to = to;
    m.seconds = seconds;
    return m;
}

Move Move::hold(eng::Vec2 at, double mostSeconds, std::function<bool(const SceneView&)> until) {
    Move m;
    m.kind = Kind::Hold;
    m.at = at;
    m.to = at;
    m.seconds = mostSeconds;
    m.until = std::move(until);
    return m;
}

// Still a Hold, but with `to` moved away from `at`, where hold() sets both to the same point.
Move Move::push(eng::Vec2 at, eng::Vec2 to, double mostSeconds, std::function<bool(const SceneView&)> until) {
    Move m = hold(at, mostSeconds, std::move(until));
    m.to = to;
    return m;
}

Move Move::finished() {
    Move m;
    m.kind = Kind::Finished;
    return m;
}

Move Move::missing(std::string message) {
    Move m;
    m.kind = Kind::Missing;
    m.message = std::move(message);
    return m;
}

Move Move::stuck(std::string message) {
    Move m;
    m.kind = Kind::Stuck;
    m.message = std::move(message);
    return m;
}

namespace {

class StatelessPlayer : public ScenePlayer {
public:
    explicit StatelessPlayer(std::function<Move(const SceneView&)> next) : m_next(std::move(next)) {}
    Move next(const SceneView& view) override { return m_next(view); }

private:
    std::function<Move(const SceneView&)> m_next;
};

}  // namespace

// The factory keeps its function and copies it into each player, so it can be called repeatedly;
// the random source goes unused.
PlayerFactory statelessPlayer(std::function<Move(const SceneView&)> next) {
    return [next = std::move(next)](eng::Random&) { return std::make_unique<StatelessPlayer>(next); };
}

}  // namespace tools
