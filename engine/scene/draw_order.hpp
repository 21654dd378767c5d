#pragma once

#include <vector>

#include "engine/scene/node.hpp"

namespace eng {

// Every node of the tree under `root` (root included) in the order it is drawn: children sorted
// by local z (arrival order breaking ties), those below 0 before their parent and the rest after;
// then the whole list stably re-sorted by global z. An invisible node hides its subtree unless
// `includeHidden`. Touch listeners are visited in the reverse of this order.
std::vector<const Node*> drawOrder(const Node& root, bool includeHidden = false);

}  // namespace eng
