#pragma once

#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/scene/node.hpp"

namespace eng {

// Every node of the tree under `root` (root included) in the order it is drawn: children sorted
// by local z (arrival order breaking ties), those below 0 before their parent and the rest after;
// then the whole list stably re-sorted by global z. An invisible node hides its subtree unless
// `includeHidden`. Touch listeners are visited in the reverse of this order.
std::vector<const Node*> drawOrder(const Node& root, bool includeHidden = false);

// A node in draw order with the map from its own space to where `rootMap` takes the root's.
struct PlacedNode {
    const Node* node;
    Affine toTarget;
};

// The visible nodes under `root` in draw order (as drawOrder gives them), each with its map:
// `rootMap` times the transforms of the node's ancestors below the root and its own, moved to
// the nearest whole pixel for nodes on whole pixels and their subtrees.
std::vector<PlacedNode> placedDrawOrder(const Node& root, const Affine& rootMap);

}  // namespace eng
