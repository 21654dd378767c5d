#include "engine/scene/event_dispatcher.hpp"

#include <algorithm>

#include "engine/scene/draw_order.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {

Node* findById(Node& node, std::uint64_t id) {
    if (node.id() == id) return &node;
    for (const auto& c : node.children())
        if (Node* found = findById(*c, id)) return found;
    return nullptr;
}

// Listeners front-most first. Nodes removed by an earlier listener stay alive until the frame
// ends (removal inside a scene is deferred), so the list stays valid while it is walked; such
// nodes are skipped because they are no longer in the scene.
std::vector<Node*> frontToBack(Scene& scene) {
    const std::vector<const Node*> order = drawOrder(scene, true);
    std::vector<Node*> nodes;
    nodes.reserve(order.size());
    for (auto it = order.rbegin(); it != order.rend(); ++it) nodes.push_back(const_cast<Node*>(*it));
    return nodes;
}

}  // namespace

void EventDispatcher::dispatchTouchBegan(Scene& scene, const Touch& touch) {
    // A finger that went down again ends whatever it claimed before.
    std::erase_if(m_claims, [&](const Claim& c) { return c.touchId == touch.id; });
    if (!m_enabled) return;
    for (Node* node : frontToBack(scene)) {
        if (node->scene() != &scene) continue;
        const TouchListener* listener = node->touchListener();
        if (listener == nullptr || !listener->began) continue;
        // A copy: the call-back may replace its own listener.
        const auto began = listener->began;
        if (began(touch)) m_claims.push_back({touch.id, node->id()});
    }
}

void EventDispatcher::dispatchTouchMoved(Scene& scene, const Touch& touch) {
    if (!m_enabled) return;
    std::vector<Claim> claims;
    for (const Claim& c : m_claims)
        if (c.touchId == touch.id) claims.push_back(c);
    for (const Claim& c : claims) {
        Node* node = findById(scene, c.nodeId);
        if (node == nullptr) {
            std::erase_if(m_claims, [&](const Claim& k) { return k.touchId == c.touchId && k.nodeId == c.nodeId; });
            continue;
        }
        const TouchListener* listener = node->touchListener();
        if (listener == nullptr || !listener->moved) continue;
        const auto moved = listener->moved;
        moved(touch);
    }
}

void EventDispatcher::dispatchTouchEnded(Scene& scene, const Touch& touch) {
    std::vector<Claim> claims;
    for (const Claim& c : m_claims)
        if (c.touchId == touch.id) claims.push_back(c);
    std::erase_if(m_claims, [&](const Claim& c) { return c.touchId == touch.id; });
    if (!m_enabled) return;
    for (const Claim& c : claims) {
        Node* node = findById(scene, c.nodeId);
        if (node == nullptr) continue;
        const TouchListener* listener = node->touchListener();
        if (listener == nullptr || !listener->ended) continue;
        const auto ended = listener->ended;
        ended(touch);
    }
}

void EventDispatcher::dispatchKeyReleased(Scene& scene, int keyCode) {
    if (!m_enabled) return;
    for (Node* node : frontToBack(scene)) {
        if (node->scene() != &scene || !node->isKeyboardEnabled()) continue;
        const KeyListener* listener = node->keyListener();
        if (listener == nullptr || !listener->released) continue;
        const auto released = listener->released;
        released(keyCode);
    }
}

}  // namespace eng
