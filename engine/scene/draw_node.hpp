/*
 * Collects line segments in call order and hands them out through segments(); no drawing happens
 * here.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/scene/node.hpp"

namespace eng {

// Line segments with round ends, in the node's own space.
class DrawNode : public Node {
public:
    struct Segment {
        Vec2 from;
        Vec2 to;
        float radius;
        Color4F color;
        bool operator==(const Segment&) const = default;
    };

    const char* typeName() const override { return "DrawNode"; }
    static std::unique_ptr<DrawNode> create() { return std::make_unique<DrawNode>(); }

    void clear() { m_segments.clear(); }
    // Segments pile up across calls until clear(), so changing a shape means clearing and adding
    // it again.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) { m_segments.push_back({from, to, radius, color}); }
    // Refers to the live list, so later calls change what the caller sees.
    const std::vector<Segment>& segments() const { return m_segments; }

private:
    std::vector<Segment> m_segments;
};

}  // namespace eng
