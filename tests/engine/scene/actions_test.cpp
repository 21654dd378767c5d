/*
 * These tests run timed node actions through the director's frame loop at a fixed 1/60 s step and
 * check two things: the frame numbers in which call-backs fire, and the node properties reached
 * after a given number of frames. Each test builds its own stage, starts actions on nodes, ticks
 * the director and then compares. Expected frames are seconds times 60, so a step that loses or
 * gains a frame shows up as a wrong number.
 */
#include "engine/scene/actions.hpp"

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/director.hpp"
#include "engine/scene/sprite.hpp"

namespace eng {
namespace {

// A running scene with one node, stepped at 1/60 s.
struct Stage {
    Director director;
    // Plain pointers to objects owned elsewhere: the director is handed the scene, and the scene
    // holds the node. They are only good while those owners keep the objects.
    Scene* scene = nullptr;
    Node* node = nullptr;

    Stage() {
        auto s = std::make_unique<Scene>();
        // The address must be taken before the move below, which leaves `s` empty; the scene
        // itself stays where it is.
        scene = s.get();
        node = scene->addChild(std::make_unique<Node>());
        director.runWithScene(std::move(s));
    }
    // Takes a number of further ticks, not a frame to reach, so successive calls add up: 1 and
    // then 29 ends at frame 30.
    void frames(int n) {
        for (int i = 0; i < n; ++i) director.tick(1.0 / 60.0);
    }
    // The running tick is already counted when actions run, so something fired in the very first
    // tick reads 1, not 0.
    int frame() const { return int(director.frames()); }
    // A call-back that notes the frames it runs in.
    ActionPtr note(std::vector<int>& into) {
        // Captures the stage and the vector by reference, so neither may move or go away while the
        // action can still fire.
        return act::callFunc([this, &into] { into.push_back(frame()); });
    }
};

// Time left when one step ends must pass to the next within the same tick. Otherwise each boundary
// could cost a frame and the later call-backs would drift.
TEST(Sequence, CarriesLeftoverTimeToNextStep) {
    struct Case {
        const char* what;
        std::function<ActionPtr(Stage&, std::vector<int>&)> make;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {"0.5 s then 0.5 s", [](Stage& s, auto& v) { return act::seq(act::delay(0.5f), act::delay(0.5f), s.note(v)); }, {60}},
        {"thirds", [](Stage& s, auto& v) {
             // As a float, a third is slightly too large, so three of them come to a hair over 1
             // s. The call-back is still expected in frame 60, not 61.
             return act::seq(act::delay(1 / 3.0f), act::delay(1 / 3.0f), act::delay(1 / 3.0f), s.note(v));
         }, {60}},
        {"instants after a delay run in its last frame", [](Stage& s, auto& v) {
             // The zero delay must not cost a frame either, so the third note shares frame 60 with
             // the first two.
             return act::seq(act::delay(1.0f), s.note(v), s.note(v), act::delay(0.0f), s.note(v));
         }, {60, 60, 60}},
        {"moves count like delays", [](Stage& s, auto& v) {
             return act::seq(act::moveBy(0.25f, {1, 0}), act::delay(0.25f), act::rotateTo(0.5f, 3), s.note(v));
         }, {60}},
        {"repeat hands over between passes", [](Stage& s, auto& v) {
             // One pass is 0.4 * 60 = 24 frames, so pass n fires in frame 24n. A frame lost at
             // each hand-over would give 24, 49, 74 instead.
             return act::repeat(act::seq(act::delay(0.4f), s.note(v)), 5);
         }, {24, 48, 72, 96, 120}},
        {"nested sequences", [](Stage& s, auto& v) {
             return act::seq(act::seq(act::delay(0.25f), s.note(v)), act::seq(act::delay(0.75f), s.note(v)));
         }, {15, 60}},
        {"spawn ends with its longest part", [](Stage& s, auto& v) {
             // The empty spawn takes no time and the pair lasts as long as its 1 s part, giving
             // frame 60; half a second more gives 90.
             return act::seq(act::spawn({}), act::all(act::delay(0.5f), act::delay(1.0f)), s.note(v), act::delay(0.5f), s.note(v));
         }, {60, 90}},
        {"empty parts", [](Stage& s, auto& v) { return act::seq(act::sequence({}), s.note(v)); }, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        std::vector<int> fired;
        stage.node->runAction(c.make(stage, fired));
        // Runs past the latest expected frame, 120, so that a surplus call-back would also fail
        // the comparison.
        stage.frames(150);
        EXPECT_EQ(fired, c.frames);
    }
}

TEST(Action, IntervalActionsFollowTheirCurves) {
    struct Case {
        const char* what;
        // Runs before the action is started, so relative actions such as moveBy find these values
        // as their start.
        std::function<void(Node&)> setup;
        std::function<ActionPtr()> make;
        int frame;
        std::function<float(const Node&)> read;
        float expected;
    };
    auto x = [](const Node& n) { return n.position().x; };
    auto y = [](const Node& n) { return n.position().y; };
    auto sx = [](const Node& n) { return n.scaleX(); };
    auto sy = [](const Node& n) { return n.scaleY(); };
    auto rot = [](const Node& n) { return n.rotation(); };
    auto alpha = [](const Node& n) { return float(n.opacity()); };
    auto none = [](Node&) {};
    // The inner lambda copies `p`, because the parameter is gone by the time the setup is called.
    auto at = [](Vec2 p) { return [p](Node& n) { n.setPosition(p); }; };
    // Progress is frame / (60 * duration). A jump adds its arc to the straight path: jumpTo at
    // frame 60 of 120 is halfway, (363 + 689) / 2 = 526, plus the full height 10 gives 536. With
    // two hops in 1 s, frame 15 is the top of the first and frame 30 is back on the ground. Angles
    // are interpolated as plain numbers, so 350 to 360 passes 355 and 0 to -360 passes -180.
    const Case cases[] = {
        {"moveTo halfway", none, [] { return act::moveTo(1, {100, 40}); }, 30, x, 50},
        {"moveBy from where it starts", at({5, 5}), [] { return act::moveBy(1, {10, 20}); }, 60, y, 25},
        {"jumpBy at the top of its first hop", none, [] { return act::jumpBy(1, {100, 0}, 10, 2); }, 15, y, 10},
        {"jumpBy between hops", none, [] { return act::jumpBy(1, {100, 0}, 10, 2); }, 30, y, 0},
        {"jumpBy moves along", none, [] { return act::jumpBy(1, {100, 0}, 10, 2); }, 15, x, 25},
        {"jumpTo lands exactly", at({552, 363}), [] { return act::jumpTo(2, {935, 689}, 10, 1); }, 120, y, 689},
        {"jumpTo mid-hop", at({552, 363}), [] { return act::jumpTo(2, {935, 689}, 10, 1); }, 60, y, 536},
        {"scaleTo two axes", none, [] { return act::scaleTo(1, 0.72f, 0.9f); }, 60, sx, 0.72f},
        {"scaleBy multiplies the start", [](Node& n) { n.setScale(2, 4); }, [] { return act::scaleBy(1, 0.9f); }, 60, sy, 3.6f},
        {"rotateTo does not wrap", [](Node& n) { n.setRotation(350); }, [] { return act::rotateTo(1, 360); }, 30, rot, 355},
        {"rotateTo past a full turn", none, [] { return act::rotateTo(2, -360); }, 60, rot, -180},
        {"rotateBy adds", [](Node& n) { n.setRotation(10); }, [] { return act::rotateBy(1, 720); }, 60, rot, 730},
        {"instant rotate", none, [] { return act::rotateTo(0, 5); }, 1, rot, 5},
        {"fadeTo", [](Node& n) { n.setOpacity(0); }, [] { return act::fadeTo(1, 250); }, 30, alpha, 125},
        {"fadeOut", none, [] { return act::fadeOut(0.5f); }, 30, alpha, 0},
        {"fadeIn", [](Node& n) { n.setOpacity(0); }, [] { return act::fadeIn(1); }, 60, alpha, 255},
        // t*t*((s+1)*t - s) at t = 0.5: the boat first pulls back.
        {"back-in pulls back", none, [] { return act::easeBackIn(act::moveTo(1, {100, 0})); }, 30, x, -8.76975f},
        {"back-in arrives", none, [] { return act::easeBackIn(act::moveTo(0.8f, {-497, 0})); }, 48, x, -497},
        {"place", none, [] { return act::place({7, 8}); }, 1, x, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        c.setup(*stage.node);
        stage.node->runAction(c.make());
        stage.frames(c.frame);
        EXPECT_NEAR(c.read(*stage.node), c.expected, 1e-3f);
    }
}

TEST(Action, ShowAndHide) {
    Stage stage;
    stage.node->runAction(act::seq(act::hide(), act::delay(0.5f), act::show()));
    stage.frames(1);
    EXPECT_FALSE(stage.node->isVisible());
    // Brings the total to 30 frames, the one in which the 0.5 s delay ends and show() runs.
    stage.frames(29);
    EXPECT_TRUE(stage.node->isVisible());
}

TEST(Action, FlipsSprites) {
    Stage stage;
    Sprite* sprite = stage.scene->addChild(Sprite::createWithTexture(nullptr));
    sprite->runAction(act::seq(act::flipX(true), act::flipY(true), act::delay(0.5f), act::flipX(false)));
    stage.node->runAction(act::flipX(true));  // not a sprite: nothing to flip, nothing breaks
    stage.frames(1);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    stage.frames(29);
    EXPECT_FALSE(sprite->isFlippedX());
}

TEST(Action, LaterStartedActionsOfANodeWinEachFrame) {
    // The menu's play button: a pop-in and a pulse started together; the pulse governs.
    Stage stage;
    // The pulse takes this zero as its start, which is why frame 30, halfway through its first
    // second, expects 0.72 / 2 = 0.36 and 0.9 / 2 = 0.45.
    stage.node->setScale(0.0f);
    stage.node->runAction(act::seq(act::delay(0.5f), act::scaleTo(0.3f, 1.0f)));
    stage.node->runAction(act::repeatForever(act::seq(act::scaleTo(1, 0.72f, 0.9f), act::scaleTo(1, 0.8f, 1.0f))));
    struct Expect {
        int frame;
        float sx, sy;
    };
    int done = 0;
    for (const Expect e : {Expect{30, 0.36f, 0.45f}, Expect{60, 0.72f, 0.9f}, Expect{120, 0.8f, 1.0f}, Expect{180, 0.72f, 0.9f}}) {
        // Only the difference is ticked, because the table holds absolute frames: 30, 30, 60 and
        // 60 ticks.
        stage.frames(e.frame - done);
        done = e.frame;
        EXPECT_NEAR(stage.node->scaleX(), e.sx, 1e-4f) << "frame " << e.frame;
        EXPECT_NEAR(stage.node->scaleY(), e.sy, 1e-4f) << "frame " << e.frame;
    }
}

TEST(Action, StopAllActionsCancelsPendingCallBacks) {
    Stage stage;
    std::vector<int> fired;
    stage.node->runAction(act::seq(act::delay(1.0f), stage.note(fired)));
    stage.node->runAction(act::repeatForever(act::seq(act::delay(0.1f), stage.note(fired))));
    stage.frames(30);
    // By now the 0.1 s loop has fired several times while the 1 s call-back is pending. The 120
    // frames after the stop would cover both.
    const std::size_t before = fired.size();
    EXPECT_EQ(stage.node->numberOfRunningActions(), 2u);
    stage.node->stopAllActions();
    EXPECT_EQ(stage.node->numberOfRunningActions(), 0u);
    stage.frames(120);
    EXPECT_EQ(fired.size(), before);
}

TEST(Action, StoppingFromInsideACallBackEndsTheRestAndAllowsANewStart) {
    Stage stage;
    std::vector<int> later, other, restarted;
    Node* node = stage.node;
    node->runAction(act::seq(act::delay(2.0f), stage.note(other)));
    node->runAction(act::seq(act::delay(0.5f), act::callFunc([&] {
                                 // This stops the very sequence the call-back runs in, and the
                                 // closure still reads its captures on the next line. Stopping
                                 // must therefore not destroy a running action before its
                                 // call-back returns.
                                 node->stopAllActions();
                                 node->runAction(act::seq(act::delay(0.5f), stage.note(restarted)));
                             }),
                             stage.note(later)));
    // The same inside a spawn: its second part must not fire once the first has stopped all.
    Node* spawner = stage.scene->addChild(std::make_unique<Node>());
    // Both parts fall due in frame 30, so the stop has to take effect between two parts of the
    // same tick.
    spawner->runAction(act::all(act::seq(act::delay(0.5f), act::callFunc([&] { spawner->stopAllActions(); })),
                                act::seq(act::delay(0.5f), stage.note(later))));
    stage.frames(200);
    EXPECT_TRUE(later.empty());
    EXPECT_TRUE(other.empty());
    // Started in frame 30's action phase: it advances from frame 31 on.
    EXPECT_EQ(restarted, std::vector<int>{60});
}

TEST(Repeat, CountsPassesAndMinusOneMeansForever) {
    Stage stage;
    std::vector<int> three, forever, minusOne;
    Node* a = stage.scene->addChild(std::make_unique<Node>());
    Node* b = stage.scene->addChild(std::make_unique<Node>());
    stage.node->runAction(act::repeat(act::seq(act::delay(0.25f), stage.note(three)), 3));
    a->runAction(act::repeatForever(act::seq(act::delay(0.5f), stage.note(forever))));
    // The cast yields 4294967295, the largest 32-bit count. The run must match repeatForever frame
    // for frame.
    b->runAction(act::repeat(act::seq(act::delay(0.5f), stage.note(minusOne)), static_cast<std::uint32_t>(-1)));
    // 600 frames are 10 s, room for 20 passes of 30 frames; the counted repeat is finished after
    // its third pass, in frame 45.
    stage.frames(600);
    EXPECT_EQ(three, (std::vector<int>{15, 30, 45}));
    EXPECT_EQ(stage.node->numberOfRunningActions(), 0u);
    EXPECT_EQ(forever.size(), 20u);
    EXPECT_EQ(minusOne, forever);
    EXPECT_EQ(a->numberOfRunningActions(), 1u);
    EXPECT_EQ(b->numberOfRunningActions(), 1u);
}

// A pass without length uses up no time, so an endless repeat that kept going until the tick was
// spent would never return. One pass per frame is the limit.
TEST(Repeat, EndlessZeroLengthPassesRunOncePerFrame) {
    Stage stage;
    std::vector<int> fired;
    stage.node->runAction(act::repeatForever(stage.note(fired)));
    // Has no call-back to check; what matters is that ticking it comes back at all.
    stage.node->runAction(act::repeatForever(act::seq(act::delay(0), act::spawn({}))));
    stage.frames(3);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
}

TEST(Action, NumberOfRunningActionsCountsUnfinishedOnes) {
    Stage stage;
    stage.node->runAction(act::moveBy(1.0f, {10, 0}));
    // Counts as one action despite its two parts, and lasts until the longer one ends in frame
    // 120.
    stage.node->runAction(act::all(act::moveBy(2.0f, {10, 0}), act::scaleBy(1.0f, 0.9f)));
    EXPECT_EQ(stage.node->numberOfRunningActions(), 2u);
    stage.frames(60);
    EXPECT_EQ(stage.node->numberOfRunningActions(), 1u);
    stage.frames(60);
    EXPECT_EQ(stage.node->numberOfRunningActions(), 0u);
}

TEST(Action, StopActionEndsOnlyThatAction) {
    Stage stage;
    std::vector<int> kept, stopped;
    stage.node->runAction(act::seq(act::delay(0.5f), stage.note(kept)));
    // The returned pointer serves as the handle for stopping, used here before any tick could end
    // the action.
    Action* victim = stage.node->runAction(act::seq(act::delay(0.5f), stage.note(stopped)));
    stage.node->stopAction(victim);
    stage.frames(60);
    EXPECT_EQ(kept, std::vector<int>{30});
    EXPECT_TRUE(stopped.empty());
}

TEST(Action, TargetedRunsOnAnotherNodeAndSurvivesItsRemoval) {
    Stage stage;
    Node* other = stage.scene->addChild(std::make_unique<Node>());
    Node* doomed = stage.scene->addChild(std::make_unique<Node>());
    // The action belongs to the stage's node, which is where it is counted, but it moves `other`;
    // the runner's own position stays at the origin.
    stage.node->runAction(act::targeted(*other, act::moveBy(1.0f, {60, 0})));
    stage.node->runAction(act::targeted(*doomed, act::moveBy(1.0f, {60, 0})));
    stage.frames(30);
    EXPECT_NEAR(other->position().x, 30.0f, 1e-3f);
    EXPECT_EQ(stage.node->position(), Vec2());
    doomed->removeFromParent();
    stage.frames(60);  // `doomed` is destroyed after frame 30; its action must just end
    EXPECT_NEAR(other->position().x, 60.0f, 1e-3f);
    EXPECT_EQ(stage.node->numberOfRunningActions(), 0u);
}

TEST(Action, RemoveSelfDetachesAndEndsTheNodesScript) {
    Stage stage;
    std::vector<int> after;
    stage.node->runAction(act::seq(act::delay(0.5f), act::removeSelf(), stage.note(after)));
    stage.frames(29);
    EXPECT_EQ(stage.scene->children().size(), 1u);
    // Frame 30 ends the delay, and the node leaves the scene within that same tick. The note
    // placed directly after removeSelf() must not run, although it would be due in this frame too.
    stage.frames(1);
    EXPECT_TRUE(stage.scene->children().empty());
    stage.frames(30);
    EXPECT_TRUE(after.empty());
}

}  // namespace
}  // namespace eng
