#pragma once

#include "engine/scene/node.hpp"

namespace eng {

// A full-window node at the origin that scenes build their pictures in. Its anchor is (0, 0)
// and its content size the window (design) size, so its space is the window's.
class Layer : public Node {
public:
    const char* typeName() const override { return "Layer"; }
    explicit Layer(Size windowSize) {
        setAnchorPoint({0.0f, 0.0f});
        setContentSize(windowSize);
    }
};

}  // namespace eng
