#pragma once

#include <string>

namespace eng {
class Node;
}
namespace host {
class HeadlessDriver;
}

namespace tools {

// One JSON line of the game's state: time, scene, globals, store, music, effects volume, the
// audio and host calls since the last dump, and the assets that could not be found.
std::string stateJson(host::HeadlessDriver& driver);

// One JSON line of the node tree under `root`: every node with its kind, name, tag, image file
// or label text, transform and look in its parent's space, its bounding box there, and its
// children in the order they were added.
std::string treeJson(const eng::Node& root);

}  // namespace tools
