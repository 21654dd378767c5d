/*
 * Flattens a node tree into draw order by a recursive walk that carries each node's map, followed
 * by a sort on global z. Both public functions share this path; the plain one starts from the
 * identity map and drops the maps.
 */
#include "engine/scene/draw_order.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

void visit(const Node& node, Affine map, bool includeHidden, std::vector<PlacedNode>& out) {
    if (!node.isVisible() && !includeHidden) return;
    // Rounded before the children are visited, so they inherit it: 10.6 becomes 11, and an
    // unrotated, unscaled node's child at offset 0.25 lands on 11.25.
    if (node.isOnWholePixels()) {
        map.tx = std::round(map.tx);
        map.ty = std::round(map.ty);
    }
    const std::vector<Node*> children = node.childrenByZ();
    auto it = children.begin();
    for (; it != children.end() && (*it)->localZOrder() < 0; ++it)
        visit(**it, map * (*it)->nodeToParentTransform(), includeHidden, out);
    out.push_back({&node, map});
    for (; it != children.end(); ++it) visit(**it, map * (*it)->nodeToParentTransform(), includeHidden, out);
}

std::vector<PlacedNode> placed(const Node& root, const Affine& rootMap, bool includeHidden) {
    std::vector<PlacedNode> order;
    visit(root, rootMap, includeHidden, order);
    // Stability keeps the walk's order among nodes of equal global z.
    std::stable_sort(order.begin(), order.end(), [](const PlacedNode& a, const PlacedNode& b) {
        return a.node->globalZOrder() < b.node->globalZOrder();
    });
    return order;
}

}  // namespace

std::vector<const Node*> drawOrder(const Node& root, bool includeHidden) {
    const std::vector<PlacedNode> order = placed(root, Affine::identity(), includeHidden);
    std::vector<const Node*> nodes;
    nodes.reserve(order.size());
    for (const PlacedNode& p : order) nodes.push_back(p.node);
    return nodes;
}

std::vector<PlacedNode> placedDrawOrder(const Node& root, const Affine& rootMap) { return placed(root, rootMap, false); }

}  // namespace eng
