#include "engine/scene/scene.hpp"

namespace eng {

namespace {

void collect(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (const auto& c : node.children()) collect(*c, out);
}

}  // namespace

Scene::Scene() {
    m_scene = this;
    setAnchorPoint({0.0f, 0.0f});
}

Scene::~Scene() = default;

void Scene::runFrame(float dt) {
    ++m_frame;
    m_time += dt;
    // One list for both phases: nodes added meanwhile join from the next frame on, and nodes
    // removed meanwhile stay alive (kept until the frame's end) but are no longer in the scene.
    std::vector<Node*> nodes;
    collect(*this, nodes);
    for (Node* n : nodes)
        if (n->scene() == this) n->runTimers(dt, m_frame);
    for (Node* n : nodes) {
        if (n->scene() == this) n->runActions(dt, m_frame);
        if (n->scene() == this) n->advance(dt);
    }
}

void Scene::releaseRemoved() {
    std::vector<std::unique_ptr<Node>> removed;
    removed.swap(m_removed);
}

void Scene::keepUntilFrameEnd(std::unique_ptr<Node> node) {
    if (node) m_removed.push_back(std::move(node));
}

}  // namespace eng
