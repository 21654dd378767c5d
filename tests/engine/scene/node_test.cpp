/*
 * Exercises nodes, their actions and their timers with no director behind them. The geometry tests
 * set position, anchor, scale and rotation, then compare boxes and converted points with values
 * worked out by hand. The lifetime tests watch when a removed node is destroyed, through a flag
 * set by its destructor or through live counts. The timing tests step a scene with runFrame at a
 * fixed 1/60 s, so a due time becomes a frame number that can be checked.
 */
#include "engine/scene/node.hpp"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/image.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/layer.hpp"
#include "engine/scene/scene.hpp"

namespace eng {
namespace {

// Sixty of these make one second, so a delay in seconds times 60 gives the frame number a test
// expects.
constexpr float kFrame = 1.0f / 60.0f;

// Compares the lower-left corner and the size with a small tolerance, because rotation and scaling
// leave float rounding in the results.
void expectRectNear(const Rect& r, const Rect& expected) {
    EXPECT_NEAR(r.minX(), expected.minX(), 1e-3f);
    EXPECT_NEAR(r.minY(), expected.minY(), 1e-3f);
    EXPECT_NEAR(r.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(r.size.height, expected.size.height, 1e-3f);
}

// The destructor writes through the reference, so the flag has to outlive the node; tests declare
// it before the parent or scene that owns the node.
struct Tracked : Node {
    explicit Tracked(bool& gone) : m_gone(gone) {}
    ~Tracked() override { m_gone = true; }
    bool& m_gone;
};

// The box is the axis-aligned extent of the content after scaling and turning about the anchor. In
// the scaled case 100 x 50 becomes 200 x 25, and its corner is (200 - 0.5 * 200, 100 - 0.5 * 25) =
// (100, 87.5). In the last case mirroring puts the box at x -100 to 0, and the half turn then
// brings it to x 0 to 100 and y -50 to 0.
TEST(Node, BoundingBoxFollowsPositionAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 position, anchor;
        float sx, sy, rotation;
        Rect expected;
    };
    const Size size{100, 50};
    const Case cases[] = {
        {"centred", {200, 100}, {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
        {"lower-left anchor", {200, 100}, {0, 0}, 1, 1, 0, {200, 100, 100, 50}},
        {"anchor above one", {0, 0}, {1, 2}, 1, 1, 0, {-100, -100, 100, 50}},
        {"scaled", {200, 100}, {0.5f, 0.5f}, 2, 0.5f, 0, {100, 87.5f, 200, 25}},
        {"mirrored keeps its box", {200, 100}, {0.5f, 0.5f}, -1, 1, 0, {150, 75, 100, 50}},
        {"mirrored off-centre anchor", {0, 0}, {0, 0}, -1, 1, 0, {-100, 0, 100, 50}},
        {"quarter turn", {200, 100}, {0.5f, 0.5f}, 1, 1, 90, {175, 50, 50, 100}},
        // Clockwise: the right edge of a lower-left anchored box swings below the anchor.
        {"quarter turn from its corner", {0, 0}, {0, 0}, 1, 1, 90, {0, -100, 50, 100}},
        {"half turn mirrored", {0, 0}, {0, 0}, -1, 1, 180, {0, -50, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node node;
        node.setContentSize(size);
        node.setPosition(c.position);
        node.setAnchorPoint(c.anchor);
        node.setScale(c.sx, c.sy);
        // Degrees, with positive angles turning clockwise.
        node.setRotation(c.rotation);
        expectRectNear(node.boundingBox(), c.expected);
    }
}

// No anchor is set here, so the expected numbers also rely on the default anchor being the centre
// and on the layer adding no offset of its own.
TEST(Node, ConvertsPointsThroughNestedTransforms) {
    Layer layer({1024, 768});
    auto* parent = layer.addChild(std::make_unique<Node>());
    parent->setContentSize({200, 100});
    parent->setPosition(500, 400);
    parent->setScale(2.0f);  // its box spans (300, 300) to (700, 500)
    auto* child = parent->addChild(std::make_unique<Node>());
    child->setContentSize({10, 10});
    child->setPosition(50, 25);
    child->setRotation(90);

    const Vec2 world = child->convertToWorldSpace({10, 5});
    // Parent space: the child's centre is (50, 25); (10, 5) is (+5, 0) from it, turned clockwise
    // to (0, -5), so (50, 20); then into the world: (300 + 2 * 50, 300 + 2 * 20).
    EXPECT_NEAR(world.x, 400.0f, 1e-3f);
    EXPECT_NEAR(world.y, 340.0f, 1e-3f);
    // The inverse must undo the scale and position of the parent as well as the child's own
    // rotation.
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10.0f, 1e-3f);
    EXPECT_NEAR(back.y, 5.0f, 1e-3f);

    // The parent's upper right corner maps back to its unscaled size: (700 - 300) / 2 = 200 and
    // (500 - 300) / 2 = 100.
    const Vec2 inParent = parent->convertToNodeSpace({700, 500});
    EXPECT_NEAR(inParent.x, 200.0f, 1e-3f);
    EXPECT_NEAR(inParent.y, 100.0f, 1e-3f);

    // The child's 10 x 10 box, turned and doubled: 20 x 20 about (400, 350) in the world.
    expectRectNear(child->worldBoundingBox(), {390, 340, 20, 20});
}

// A zero scale has no inverse, and a plain division would give infinity or NaN. The test asks for
// finite numbers and leaves their value open.
TEST(Node, ZeroScaleConvertsWithoutBlowingUp) {
    Node node;
    node.setContentSize({10, 10});
    node.setScale(0.0f);
    const Vec2 p = node.convertToNodeSpace({5, 5});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Nodes a and c share z 2, so their order is decided by arrival, while b (-1) and d (0) come first
// although they were added later than a.
TEST(Node, ChildrenSortByLocalZThenArrival) {
    Node parent;
    Node* a = parent.addChild(std::make_unique<Node>(), 2);
    Node* b = parent.addChild(std::make_unique<Node>(), -1);
    Node* c = parent.addChild(std::make_unique<Node>(), 2);
    Node* d = parent.addChild(std::make_unique<Node>(), 0);
    c->setTag(7);
    d->setName("deck");
    EXPECT_EQ(parent.childrenByZ(), (std::vector<Node*>{b, d, a, c}));
    EXPECT_EQ(parent.childByTag(7), c);
    EXPECT_EQ(parent.childByName("deck"), d);
    // An unknown tag is answered with null, so callers have to check the result.
    EXPECT_EQ(parent.childByTag(99), nullptr);
    EXPECT_LT(a->arrivalOrder(), c->arrivalOrder());
}

// With no scene there is no frame end to wait for, so the node is deleted inside removeFromParent
// and the child pointer dangles afterwards.
TEST(Node, RemovalOutsideASceneDestroysAtOnce) {
    bool gone = false;
    Node parent;
    Node* child = parent.addChild(std::make_unique<Tracked>(gone));
    child->removeFromParent();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(parent.children().empty());
}

TEST(Node, LiveCountsFollowASubtreeAndWhatItRuns) {
    // The counters are shared by the whole process, so the test compares with these starting
    // values instead of with zero.
    const long nodes = Node::liveCount(), actions = Action::liveCount(), timers = Node::liveTimerCount();
    const long textures = Texture::liveCount();
    {
        Scene scene;
        Node* child = scene.addChild(std::make_unique<Node>());
        Node* grandchild = child->addChild(std::make_unique<Node>());
        // A sequence is one action driving two more.
        grandchild->runAction(act::seq(act::delay(5.0f), act::callFunc([] {})));
        child->schedule("tick", 0.0f, [](float) {});
        child->scheduleOnce("later", 1.0f, [] {});
        auto texture = std::make_shared<Texture>();
        const Texture copy = *texture;
        // The scene counts as a node too, next to the child and the grandchild.
        EXPECT_EQ(Node::liveCount(), nodes + 3);
        EXPECT_EQ(Action::liveCount(), actions + 3);
        EXPECT_EQ(Node::liveTimerCount(), timers + 2);
        // A copied texture counts on its own, whereas a second shared_ptr to the same texture
        // would not.
        EXPECT_EQ(Texture::liveCount(), textures + 2);

        // Removed during a frame: counted until the frame ends.
        child->removeFromParent();
        EXPECT_EQ(Node::liveCount(), nodes + 3);
        // Destroying the child takes the grandchild with it, together with the running sequence
        // and both timers; of the three nodes just the scene is left.
        scene.releaseRemoved();
        EXPECT_EQ(Node::liveCount(), nodes + 1);
        EXPECT_EQ(Action::liveCount(), actions);
        EXPECT_EQ(Node::liveTimerCount(), timers);
    }
    EXPECT_EQ(Node::liveCount(), nodes);
    EXPECT_EQ(Texture::liveCount(), textures);
}

// The first step of the sequence removes the node that is running the sequence, so deleting the
// node inside that step would pull the action away while it still executes.
TEST(Node, RemovingItselfFromItsOwnActionOutsideASceneIsSafe) {
    bool gone = false;
    bool laterStep = false;
    Node parent;
    Node* child = parent.addChild(std::make_unique<Tracked>(gone));
    child->runAction(act::seq(act::removeSelf(), act::callFunc([&] { laterStep = true; })));
    child->runActions(kFrame, 1);  // under ASan this is where a premature delete shows
    // The deletion has happened by the time runActions returns, so child must not be used from
    // here on.
    EXPECT_TRUE(gone);
    EXPECT_FALSE(laterStep);
    EXPECT_TRUE(parent.children().empty());
}

// Inside a scene removal has two stages: the node leaves the tree immediately, and its memory is
// freed by releaseRemoved.
TEST(Node, RemovalInsideASceneWaitsForTheFrameEnd) {
    bool gone = false;
    Scene scene;
    Node* layer = scene.addChild(std::make_unique<Node>());
    Node* child = layer->addChild(std::make_unique<Tracked>(gone));
    int ticks = 0;
    child->schedule("tick", 0.0f, [&](float) { ++ticks; });

    scene.runFrame(kFrame);
    child->removeFromParent();
    EXPECT_TRUE(layer->children().empty());  // detached at once
    // The pointer can still be read here because the scene keeps the removed node alive.
    EXPECT_EQ(child->scene(), nullptr);
    EXPECT_FALSE(gone);                      // but still alive for call-backs holding it
    scene.runFrame(kFrame);
    EXPECT_EQ(ticks, 1);                     // and no longer run
    // The test makes this call itself, as no director is running the scene; child dangles after
    // it.
    scene.releaseRemoved();
    EXPECT_TRUE(gone);
}

// The action is started before the node has a scene, so its clock has to begin at the frame in
// which the node joins, not at the frame of runAction.
TEST(Node, ActionsStartedOnADetachedNodeAreStampedWhenItJoins) {
    Scene scene;
    scene.runFrame(kFrame);
    scene.runFrame(kFrame);
    auto loose = std::make_unique<Node>();
    int firedAtFrame = -1;
    // At 1/60 s a frame, the half-second delay takes 30 frames.
    loose->runAction(act::seq(act::delay(0.5f), act::callFunc([&] { firedAtFrame = int(scene.frame()); })));
    scene.runFrame(kFrame);  // not yet in the scene: nothing moves
    scene.addChild(std::move(loose));
    // Sixty more frames reach frame 63, well past the expected 33, so a late call would show up as
    // a wrong number rather than as -1.
    for (int i = 0; i < 60; ++i) scene.runFrame(kFrame);
    // Joined after frame 3, so it runs from frame 4 on: 30 frames later it ends.
    EXPECT_EQ(firedAtFrame, 33);
}

// --- timers ------------------------------------------------------------------------------------

TEST(Timer, OneShotFiresOnTheFirstFrameReachingItsDueTime) {
    // Pairs a delay with the frame, counted from 1, on which it must fire. For 0.02 s, frame 1 has
    // reached 0.0167 and frame 2 has reached 0.0333, so it fires on frame 2.
    struct Case {
        float delay;
        int frame;
    };
    // A delay of zero waits for the first frame. 1/60 has no exact float value, so the whole
    // multiples such as 1.0 s check that rounding does not push the call one frame late.
    for (const Case c : {Case{0.0f, 1}, Case{kFrame, 1}, Case{0.02f, 2}, Case{0.5f, 30}, Case{1.0f, 60},
                         Case{2.0f, 120}, Case{1.01f, 61}}) {
        Scene scene;
        int firedAt = -1, calls = 0;
        scene.scheduleOnce("once", c.delay, [&] {
            firedAt = int(scene.frame());
            ++calls;
        });
        // Runs on past the longest delay (frame 120), so a timer that fired twice would be
        // counted.
        for (int i = 0; i < 200; ++i) scene.runFrame(kFrame);
        EXPECT_EQ(firedAt, c.frame) << "delay " << c.delay;
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(scene.isScheduled("once"));
    }
}

TEST(Timer, IntervalTimersCarryTheRemainder) {
    // Every 0.02 s at 1/60 s frames: without the carried remainder it would fire every other
    // frame (30 times a second) instead of 50 times.
    Scene scene;
    // After frame 2 the clock holds 0.0333: it fires and keeps 0.0133. Frames 3 to 6 then fire as
    // well, making five calls in six frames and 50 in 60.
    int calls = 0;
    float total = 0.0f;
    scene.schedule("step", 0.02f, [&](float since) {
        ++calls;
        total += since;
    });
    for (int i = 0; i < 60; ++i) scene.runFrame(kFrame);
    EXPECT_EQ(calls, 50);
    EXPECT_NEAR(total, 1.0f, 1e-4f);  // each call gets the time since the last one
}

// The floats are compared exactly, so an interval of zero has to hand over the frame step
// unchanged.
TEST(Timer, PerFrameTimersGetTheStep) {
    Scene scene;
    std::vector<float> steps;
    scene.schedule("frame", 0.0f, [&](float dt) { steps.push_back(dt); });
    for (int i = 0; i < 3; ++i) scene.runFrame(kFrame);
    EXPECT_EQ(steps, (std::vector<float>{kFrame, kFrame, kFrame}));
}

// Timers run in the order they were scheduled. In the first frame "self" stops itself, "swap"
// replaces itself, "victim" runs once and "killer" then clears them all, so later frames call
// nothing.
TEST(Timer, UnschedulingAndReschedulingFromCallBacksIsSafe) {
    Scene scene;
    Node* node = scene.addChild(std::make_unique<Node>());
    int selfStopping = 0, replaced = 0, other = 0;
    node->schedule("self", 0.0f, [&](float) {
        ++selfStopping;
        node->unschedule("self");
    });
    node->schedule("swap", 0.0f, [&](float) {
        // Replacing the running function must not destroy it under our feet.
        node->schedule("swap", 0.0f, [&](float) { ++replaced; });
    });
    node->schedule("victim", 0.0f, [&](float) { ++other; });
    node->schedule("killer", 0.0f, [&](float) { node->unscheduleAll(); });
    for (int i = 0; i < 5; ++i) scene.runFrame(kFrame);
    EXPECT_EQ(selfStopping, 1);
    EXPECT_EQ(replaced, 0);  // "killer" ran after the swap in the first frame
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(node->isScheduled("victim"));
}

// The second call replaces the function but keeps the half second already elapsed, so the new
// function fires at frame 60 in total; a restarted clock would need until frame 90.
TEST(Timer, ReschedulingAKeyKeepsItsClock) {
    Scene scene;
    int firstCalls = 0, secondCalls = 0;
    scene.scheduleOnce("key", 1.0f, [&] { ++firstCalls; });
    for (int i = 0; i < 30; ++i) scene.runFrame(kFrame);
    scene.scheduleOnce("key", 1.0f, [&] { ++secondCalls; });
    for (int i = 0; i < 30; ++i) scene.runFrame(kFrame);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
}

}  // namespace
}  // namespace eng
