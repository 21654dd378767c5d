#pragma once

#include <algorithm>
#include <memory>

#include "engine/core/image.hpp"
#include "engine/scene/node.hpp"

namespace eng {

// A horizontal or vertical bar display showing part of a picture. `midpoint` is where the bar
// grows from (0..1 in each axis), `changeRate` which axes grow with the percentage (1) or stay
// whole (0). With midpoint (0, 0.5) and rate (1, 0) the picture is revealed from the left.
class ProgressBar : public Node {
public:
    const char* typeName() const override { return "ProgressBar"; }

    static std::unique_ptr<ProgressBar> create(TexturePtr texture, std::string file = {});

    void setMidpoint(Vec2 m) { m_midpoint = m; }
    Vec2 midpoint() const { return m_midpoint; }
    void setBarChangeRate(Vec2 r) { m_rate = r; }
    Vec2 barChangeRate() const { return m_rate; }
    void setPercentage(float p) { m_percentage = std::clamp(p, 0.0f, 100.0f); }
    float percentage() const { return m_percentage; }

    const TexturePtr& texture() const { return m_texture; }
    const std::string& file() const { return m_file; }
    // The shown part of the picture, in the node's own space.
    Rect visibleRect() const;

private:
    TexturePtr m_texture;
    std::string m_file;
    Vec2 m_midpoint{0.0f, 0.5f};
    Vec2 m_rate{1.0f, 0.0f};
    float m_percentage = 0.0f;
};

}  // namespace eng
