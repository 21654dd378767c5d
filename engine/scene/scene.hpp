#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.hpp"

namespace eng {

// The root of a picture the director runs. It keeps nodes removed during a frame alive until
// the frame has ended, and counts the frames it has run (its own clock).
class Scene : public Node {
public:
    const char* typeName() const override { return "Scene"; }
    Scene();
    ~Scene() override;

    // Class name of the game's layer in this scene (the tree dump and the script runner's
    // "scene" read it); set by the game's scene factories.
    void setClassName(std::string name) { m_className = std::move(name); }
    const std::string& className() const { return m_className; }

    // Frames this scene has run and its time in seconds.
    std::uint64_t frame() const { return m_frame; }
    double time() const { return m_time; }

    // Director use: one frame of this scene (timers, then actions and per-node hooks), and the
    // end-of-frame clean-up of removed nodes.
    void runFrame(float dt);
    void releaseRemoved();
    // Node use: keeps a removed node alive until the end of the frame.
    void keepUntilFrameEnd(std::unique_ptr<Node> node);

private:
    std::string m_className;
    std::uint64_t m_frame = 0;
    double m_time = 0.0;
    std::vector<std::unique_ptr<Node>> m_removed;
};

}  // namespace eng
