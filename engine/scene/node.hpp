#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/blend.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/live_count.hpp"
#include "engine/scene/events.hpp"

namespace eng {

class Action;
class Scene;


// A node of the scene graph. A parent owns its children; everything else holds plain pointers
// that stay valid while the node is in its scene (removal during a frame is deferred to the
// frame's end). Transform: position in the parent's space (origin lower-left), anchor as a
// fraction of the content size, scale x/y (negative mirrors), rotation in degrees clockwise.
// Opacity is the node's own and does not cascade; an invisible node hides its whole subtree.
class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Type name shown in tree dumps ("Node", "Sprite", "Label", ...).
    virtual const char* typeName() const { return "Node"; }

    // --- tree -------------------------------------------------------------------------------
    // Adds `child` with a local z (equal z draws in arrival order) and returns it.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int localZ = 0) {
        T* raw = child.get();
        addChildNode(std::unique_ptr<Node>(std::move(child)), localZ);
        return raw;
    }
    void addChildNode(std::unique_ptr<Node> child, int localZ);
    // Detaches the node from its parent. Inside a running scene it is destroyed at the end of
    // the frame (so call-backs that remove their own node are safe); elsewhere at once.
    void removeFromParent();
    void removeAllChildren();
    Node* parent() const { return m_parent; }
    // The scene the node is in, or null.
    Scene* scene() const { return m_scene; }
    // Children in arrival order.
    const std::vector<std::unique_ptr<Node>>& children() const { return m_children; }
    // Children sorted by local z, arrival order breaking ties.
    std::vector<Node*> childrenByZ() const;
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;

    void setLocalZOrder(int z);
    int localZOrder() const { return m_localZ; }
    // Arrival order among siblings (grows with every addChild).
    std::uint64_t arrivalOrder() const { return m_arrival; }
    // Global z: draws the node by this value across the whole scene (its children keep their
    // own); nodes of equal global z keep scene-graph order. 0 for ordinary nodes.
    void setGlobalZOrder(float z) { m_globalZ = z; }
    float globalZOrder() const { return m_globalZ; }

    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& name() const { return m_name; }

    // --- transform and look --------------------------------------------------------------
    void setPosition(Vec2 p) { m_position = p; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    Vec2 position() const { return m_position; }
    void setAnchorPoint(Vec2 a) { m_anchor = a; }
    Vec2 anchorPoint() const { return m_anchor; }
    void setContentSize(Size s) { m_contentSize = s; }
    Size contentSize() const { return m_contentSize; }
    void setScale(float s) { m_scaleX = s; m_scaleY = s; }
    void setScale(float sx, float sy) { m_scaleX = sx; m_scaleY = sy; }
    void setScaleX(float s) { m_scaleX = s; }
    void setScaleY(float s) { m_scaleY = s; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    void setRotation(float degreesClockwise) { m_rotation = degreesClockwise; }
    float rotation() const { return m_rotation; }
    void setOpacity(std::uint8_t o) { m_opacity = o; }
    std::uint8_t opacity() const { return m_opacity; }
    void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    // Drawn with its origin on a whole pixel of the frame (its subtree with it): scenery that
    // drifts a fraction of a pixel a frame then changes the frame only when it reaches the next
    // pixel, and is laid down without resampling.
    void setOnWholePixels(bool v) { m_onWholePixels = v; }
    bool isOnWholePixels() const { return m_onWholePixels; }

    // Maps the node's own space (origin at its content's lower-left corner) to its parent's.
    Affine nodeToParentTransform() const;
    // Maps the node's own space to the scene's (world) space.
    Affine nodeToWorldTransform() const;
    // The content rectangle mapped into the parent's space, and into world (design) space.
    Rect boundingBox() const;
    Rect worldBoundingBox() const;
    // Converts a point of world (design) space into the node's own space, and back.
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // --- actions ------------------------------------------------------------------------------
    // Starts `action` on this node; actions of one node advance in the order they were started.
    Action* runAction(std::unique_ptr<Action> action);
    // Stops every action of the node, pending call-backs included.
    void stopAllActions();
    void stopAction(const Action* action);
    std::size_t numberOfRunningActions() const;

    // --- timers -------------------------------------------------------------------------------
    // Calls `fn` every `interval` seconds (0: every frame) with the time since its last call.
    // Scheduling a key that is already scheduled only replaces its function and interval.
    void schedule(const std::string& key, float interval, std::function<void(float)> fn);
    // Calls `fn` once, on the first frame whose time reaches now + delay.
    void scheduleOnce(const std::string& key, float delay, std::function<void()> fn);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // --- input ----------------------------------------------------------------------------
    // A single-touch listener with scene-graph priority (front-most node first); touches are
    // not swallowed. Replaces an earlier listener of this node.
    void setTouchListener(TouchListener listener);
    void clearTouchListener();
    const TouchListener* touchListener() const;
    // Key releases reach the node's key listener while key handling is enabled.
    void setKeyListener(KeyListener listener);
    void setKeyboardEnabled(bool enabled) { m_keyboardEnabled = enabled; }
    bool isKeyboardEnabled() const { return m_keyboardEnabled; }
    const KeyListener* keyListener() const;

    // --- engine hooks ---------------------------------------------------------------------
    // Per-frame hook for nodes that simulate something of their own (particles); runs in the
    // action phase. The default does nothing.
    virtual void advance(float dt) { (void)dt; }
    // Runs due timers, then actions; called by the director once per frame per node.
    void runTimers(float dt, std::uint64_t frame);
    void runActions(float dt, std::uint64_t frame);
    // Unique id for as long as the process lives.
    std::uint64_t id() const { return m_id; }
    // A token that expires when the node is destroyed, for actions aimed at another node.
    std::weak_ptr<const void> lifeToken() const;
    // Nodes and scheduled timers in existence, for leak checks.
    static long liveCount() { return LiveCount<Node>::now(); }
    static long liveTimerCount();

private:
    friend class Scene;
    struct Timer;
    struct RunningAction;
    void attachToScene(Scene* scene);
    void detachFromScene();
    std::unique_ptr<Node> takeChild(Node* child);
    void disposeChild(std::unique_ptr<Node> child);
    std::uint64_t stampForNow() const;

    std::uint64_t m_id;
    Node* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::uint64_t m_nextArrival = 0;
    std::uint64_t m_arrival = 0;
    int m_localZ = 0;
    float m_globalZ = 0.0f;
    int m_tag = -1;
    std::string m_name;

    Vec2 m_position;
    Vec2 m_anchor{0.5f, 0.5f};
    Size m_contentSize;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    std::uint8_t m_opacity = 255;
    bool m_visible = true;
    bool m_onWholePixels = false;
    bool m_keyboardEnabled = false;

    std::vector<std::unique_ptr<RunningAction>> m_actions;
    std::vector<std::unique_ptr<Timer>> m_timers;
    int m_actionDepth = 0;  // >0 while this node's actions run: erasing waits
    int m_timerDepth = 0;
    mutable std::shared_ptr<const void> m_life;
    std::unique_ptr<TouchListener> m_touchListener;
    std::unique_ptr<KeyListener> m_keyListener;
    [[no_unique_address]] LiveCount<Node> m_live;
};

}  // namespace eng
