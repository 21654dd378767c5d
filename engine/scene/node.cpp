/*
 * Keeps the node tree and runs each node's timers and actions while their call-backs may change
 * both. The two lists share one scheme: an entry is stamped with the frame it was added in, runs
 * only in later frames, is merely flagged while a run is under way, and is swept when the node's
 * outermost run returns. Removed nodes go to their scene, or outside one to a per-thread list
 * while anything runs, rather than being destroyed under a call-back. Joining a scene hands out
 * missing stamps; leaving it ends the scripts of the whole subtree.
 */
#include "engine/scene/node.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/scene/action.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {

// Timers and actions of a node outside any scene have no frame to be stamped with yet; they
// take one when the node joins a scene.
constexpr std::uint64_t kUnstamped = std::numeric_limits<std::uint64_t>::max();
// Frames of 1/60 s add up to a due time only within rounding.
constexpr double kTimeEpsilon = 1e-6;

std::atomic<std::uint64_t> g_nextId{1};

// Nodes removed outside a scene while some node's timers or actions run: destroying them at
// once could pull the running call-back's own node from under it, so they wait until the
// outermost run returns.
thread_local int t_busy = 0;
thread_local std::vector<std::unique_ptr<Node>> t_graveyard;

struct BusyScope {
    BusyScope() { ++t_busy; }
    ~BusyScope() {
        if (--t_busy == 0 && !t_graveyard.empty()) {
            // Moved to a local first, so the destructors run against a list of their own and not
            // the shared one.
            const std::vector<std::unique_ptr<Node>> dead = std::move(t_graveyard);
            t_graveyard.clear();
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// An entry stamped in frame 5 is held back in frame 5 and runs from frame 6. Unstamped entries
// need their own test, as their marker is the largest value and is below no frame.
bool runnable(std::uint64_t stamp, std::uint64_t frame) { return stamp == kUnstamped || stamp < frame; }

}  // namespace

struct Node::Timer {
    std::string key;
    // Shared so that a call-back may reschedule its own key while it runs.
    std::shared_ptr<std::function<void(float)>> fn;
    double interval = 0.0;
    bool once = false;
    // The phase within the interval, which keeps a remainder after a call; sinceCall is the full
    // time since the last call and is what the call-back receives.
    double elapsed = 0.0;
    double sinceCall = 0.0;
    std::uint64_t stamp = kUnstamped;
    bool dead = false;
    [[no_unique_address]] LiveCount<Timer> live;
};

// Held by pointer in m_actions, so the address of `ended` stays the same when the vector grows.
struct Node::RunningAction {
    ActionPtr action;
    std::uint64_t stamp = kUnstamped;
    bool ended = false;  // finished or stopped; the action's stop flag points here
};

// Relaxed order is enough: ids need only be distinct.
Node::Node() : m_id(g_nextId.fetch_add(1, std::memory_order_relaxed)) {}

// Defined here because deleting timers and running actions needs their complete types, which the
// header only declares.
Node::~Node() = default;

long Node::liveTimerCount() { return LiveCount<Timer>::now(); }

// --- tree ------------------------------------------------------------------------------------

void Node::addChildNode(std::unique_ptr<Node> child, int localZ) {
    if (!child || child.get() == this || child->m_parent != nullptr) return;
    Node* raw = child.get();
    raw->m_parent = this;
    raw->m_localZ = localZ;
    // The counter only grows, so a child that is removed and added again sorts after its siblings
    // of equal z.
    raw->m_arrival = m_nextArrival++;
    m_children.push_back(std::move(child));
    if (m_scene != nullptr) raw->attachToScene(m_scene);
}

// Hands over ownership but leaves m_scene set, because disposeChild() still needs it. Gives null
// when `child` is not a direct child.
std::unique_ptr<Node> Node::takeChild(Node* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == m_children.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    m_children.erase(it);
    owned->m_parent = nullptr;
    return owned;
}

void Node::disposeChild(std::unique_ptr<Node> child) {
    // Read before detachFromScene() clears it. Everything here goes through `child`, not `this`:
    // in removeFromParent() the two are the same node.
    Scene* scene = child->m_scene;
    child->detachFromScene();
    if (scene != nullptr) {
        scene->keepUntilFrameEnd(std::move(child));
    } else if (t_busy > 0) {
        t_graveyard.push_back(std::move(child));
    }
    // Otherwise `child` is destroyed here.
}

void Node::removeFromParent() {
    if (m_parent == nullptr) return;
    std::unique_ptr<Node> self = m_parent->takeChild(this);
    if (self) disposeChild(std::move(self));  // `this` may be gone now
}

void Node::removeAllChildren() {
    while (!m_children.empty()) {
        std::unique_ptr<Node> child = takeChild(m_children.back().get());
        disposeChild(std::move(child));
    }
}

// Scripts added before joining take the current frame, so they first run in the next one.
void Node::attachToScene(Scene* scene) {
    m_scene = scene;
    const std::uint64_t now = scene->frame();
    for (auto& a : m_actions)
        if (a->stamp == kUnstamped) a->stamp = now;
    for (auto& t : m_timers)
        if (t->stamp == kUnstamped) t->stamp = now;
    for (auto& c : m_children) c->attachToScene(scene);
}

// If a call-back of this node caused the removal, the list being run is only flagged, so the loop
// up the stack keeps valid entries.
void Node::detachFromScene() {
    m_scene = nullptr;
    // A removed node's script ends with its removal.
    stopAllActions();
    unscheduleAll();
    for (auto& c : m_children) c->detachFromScene();
}

std::uint64_t Node::stampForNow() const { return m_scene != nullptr ? m_scene->frame() : kUnstamped; }

std::vector<Node*> Node::childrenByZ() const {
    std::vector<Node*> sorted;
    sorted.reserve(m_children.size());
    for (const auto& c : m_children) sorted.push_back(c.get());
    // std::sort is not stable, so arrival order is compared explicitly. Children with z 1, 0, 0 in
    // arrival order come out as second, third, first.
    std::sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
        return a->m_localZ != b->m_localZ ? a->m_localZ < b->m_localZ : a->m_arrival < b->m_arrival;
    });
    return sorted;
}

// Looks at direct children only; with duplicate tags the earliest arrival wins.
Node* Node::childByTag(int tag) const {
    for (const auto& c : m_children)
        if (c->m_tag == tag) return c.get();
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (const auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

// Nothing to re-sort: childrenByZ() sorts afresh on each call.
void Node::setLocalZOrder(int z) { m_localZ = z; }

// The node holds the only shared owner, made on first request, so the token expires with the node.
std::weak_ptr<const void> Node::lifeToken() const {
    if (!m_life) m_life = std::make_shared<char>(0);
    return m_life;
}

// --- transform -------------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    // Negated because m_rotation is clockwise while sine and cosine turn anticlockwise: 90 degrees
    // gives cs 0 and sn -1.
    const double radians = -double(m_rotation) * std::numbers::pi / 180.0;
    const float cs = float(std::cos(radians));
    const float sn = float(std::sin(radians));
    const Affine rotate{cs, sn, -sn, cs, 0.0f, 0.0f};
    const Vec2 anchorPoints{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    // Applied right to left: anchor to the origin, scale, rotate, then move, so the anchor point
    // lands on the position. A 100 x 50 node at (200, 100) with a centred anchor and scale 2 has
    // its lower-left corner at (100, 50).
    return Affine::translation(m_position.x, m_position.y) * rotate * Affine::scaling(m_scaleX, m_scaleY) *
           Affine::translation(-anchorPoints.x, -anchorPoints.y);
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, up to the root; nothing is cached, so a moved
    // parent counts at once.
    for (const Node* p = m_parent; p != nullptr; p = p->m_parent) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0.0f, 0.0f, m_contentSize.width, m_contentSize.height});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyToRect({0.0f, 0.0f, m_contentSize.width, m_contentSize.height});
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return nodeToWorldTransform().inverted().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

// --- actions ---------------------------------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    auto run = std::make_unique<RunningAction>();
    run->action = std::move(action);
    run->stamp = stampForNow();
    // Linked before start(), so the action has its stop flag from the beginning.
    run->action->m_stopped = &run->ended;
    Action* raw = run->action.get();
    m_actions.push_back(std::move(run));
    raw->start(*this);
    return raw;
}

void Node::stopAllActions() {
    for (auto& a : m_actions) a->ended = true;
    // Clearing during a run would destroy the action being stepped; runActions() skips flagged
    // entries and sweeps them later.
    if (m_actionDepth == 0) m_actions.clear();
}

void Node::stopAction(const Action* action) {
    for (auto& a : m_actions)
        if (a->action.get() == action) a->ended = true;
    if (m_actionDepth == 0) std::erase_if(m_actions, [](const auto& a) { return a->ended; });
}

std::size_t Node::numberOfRunningActions() const {
    return std::size_t(std::count_if(m_actions.begin(), m_actions.end(), [](const auto& a) { return !a->ended; }));
}

void Node::runActions(float dt, std::uint64_t frame) {
    BusyScope busy;
    ++m_actionDepth;
    // Actions started meanwhile wait for the next frame: they are past `count`.
    const std::size_t count = m_actions.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference survives call-backs that add actions: the vector may reallocate, the entry
        // does not move.
        RunningAction& run = *m_actions[i];
        if (run.ended || !runnable(run.stamp, frame)) continue;
        // A negative result means still running; zero or more means finished, and the leftover
        // time is not used here.
        if (run.action->step(dt) >= 0.0f) run.ended = true;
    }
    if (--m_actionDepth == 0) std::erase_if(m_actions, [](const auto& a) { return a->ended; });
}

// --- timers ----------------------------------------------------------------------------------

void Node::schedule(const std::string& key, float interval, std::function<void(float)> fn) {
    // A live timer with this key keeps its stamp and elapsed time: 0.4 s into its wait, a new
    // interval of 0.5 s is due after 0.1 s more. Dead ones are passed over, so a one-shot timer
    // can schedule its own key again from its call-back.
    for (auto& t : m_timers) {
        if (!t->dead && t->key == key) {
            t->fn = std::make_shared<std::function<void(float)>>(std::move(fn));
            // A negative interval becomes 0, which means every frame.
            t->interval = std::max(0.0, double(interval));
            t->once = false;
            return;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->fn = std::make_shared<std::function<void(float)>>(std::move(fn));
    timer->interval = std::max(0.0, double(interval));
    timer->stamp = stampForNow();
    m_timers.push_back(std::move(timer));
}

void Node::scheduleOnce(const std::string& key, float delay, std::function<void()> fn) {
    schedule(key, delay, [fn = std::move(fn)](float) {
        if (fn) fn();
    });
    // Set afterwards because schedule() clears the flag on a timer it reuses.
    for (auto& t : m_timers)
        if (!t->dead && t->key == key) t->once = true;
}

void Node::unschedule(const std::string& key) {
    for (auto& t : m_timers)
        if (t->key == key) t->dead = true;
    if (m_timerDepth == 0) std::erase_if(m_timers, [](const auto& t) { return t->dead; });
}

void Node::unscheduleAll() {
    for (auto& t : m_timers) t->dead = true;
    if (m_timerDepth == 0) m_timers.clear();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const auto& t) { return !t->dead && t->key == key; });
}

void Node::runTimers(float dt, std::uint64_t frame) {
    BusyScope busy;
    ++m_timerDepth;
    // Timers added by call-backs lie past `count` and wait for a later run, even outside a scene
    // where no stamp holds them back.
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& t = *m_timers[i];
        if (t.dead || !runnable(t.stamp, frame)) continue;
        t.elapsed += dt;
        t.sinceCall += dt;
        if (t.elapsed + kTimeEpsilon < t.interval) continue;
        if (t.once) {
            // Marked before the call, so inside it isScheduled() no longer counts this timer.
            t.dead = true;
        } else if (t.interval <= 0.0) {
            t.elapsed = 0.0;
        } else {
            // Carry the remainder so an interval timer does not drift with the frame step; a step
            // longer than the interval calls once and keeps only the phase.
            t.elapsed -= t.interval;
            // With an interval of 1 s and 3.5 s elapsed, the subtraction leaves 2.5 and fmod
            // leaves 0.5.
            if (t.elapsed >= t.interval) t.elapsed = std::fmod(t.elapsed, t.interval);
        }
        const float since = float(t.sinceCall);
        t.sinceCall = 0.0;
        // This copy keeps the function alive if the call replaces t.fn.
        const auto fn = t.fn;
        if (*fn) (*fn)(since);
    }
    if (--m_timerDepth == 0) std::erase_if(m_timers, [](const auto& t) { return t->dead; });
}

// --- input -----------------------------------------------------------------------------------

void Node::setTouchListener(TouchListener listener) { m_touchListener = std::make_unique<TouchListener>(std::move(listener)); }

void Node::clearTouchListener() { m_touchListener.reset(); }

// Null when none is set; the pointer is invalid after the listener is replaced or cleared.
const TouchListener* Node::touchListener() const { return m_touchListener.get(); }

void Node::setKeyListener(KeyListener listener) { m_keyListener = std::make_unique<KeyListener>(std::move(listener)); }

// Given out whether or not key handling is enabled, which isKeyboardEnabled() tells.
const KeyListener* Node::keyListener() const { return m_keyListener.get(); }

}  // namespace eng
