#include "engine/scene/draw_order.hpp"

#include <algorithm>

namespace eng {

namespace {

void visit(const Node& node, bool includeHidden, std::vector<const Node*>& out) {
    if (!node.isVisible() && !includeHidden) return;
    const std::vector<Node*> children = node.childrenByZ();
    auto it = children.begin();
    for (; it != children.end() && (*it)->localZOrder() < 0; ++it) visit(**it, includeHidden, out);
    out.push_back(&node);
    for (; it != children.end(); ++it) visit(**it, includeHidden, out);
}

}  // namespace

std::vector<const Node*> drawOrder(const Node& root, bool includeHidden) {
    std::vector<const Node*> order;
    visit(root, includeHidden, order);
    std::stable_sort(order.begin(), order.end(),
                     [](const Node* a, const Node* b) { return a->globalZOrder() < b->globalZOrder(); });
    return order;
}

}  // namespace eng
