/*
 * Sends touches and keys straight through an EventDispatcher to a scene of three overlapping
 * listeners and compares the log of deliveries. Began goes to the listeners from front to back;
 * moved and ended go only to those that claimed the touch by returning true. The tests then
 * disturb this between or during events by hiding or removing nodes, clearing a listener, or
 * switching the dispatcher off.
 */
#include "engine/scene/event_dispatcher.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"

namespace eng {
namespace {

// A scene with three listening nodes; the log records "<node>:<event>" in delivery order.
struct Fixture {
    Scene scene;
    EventDispatcher dispatcher;
    std::vector<std::string> log;
    Node* back = nullptr;
    Node* front = nullptr;
    Node* passer = nullptr;  // listens, never claims

    Fixture() {
        back = scene.addChild(std::make_unique<Node>(), 0);
        front = scene.addChild(std::make_unique<Node>(), 1);
        passer = scene.addChild(std::make_unique<Node>(), 2);
        listen(back, "back", true);
        listen(front, "front", true);
        listen(passer, "passer", false);
    }
    void listen(Node* node, std::string name, bool claims) {
        // The listeners keep a pointer to the fixture, so it must stay where it was built. The
        // name is copied because the parameter ends with this call.
        node->setTouchListener({.began = [this, name, claims](const Touch&) {
                                    log.push_back(name + ":began");
                                    return claims;
                                },
                                .moved = [this, name](const Touch&) { log.push_back(name + ":moved"); },
                                .ended = [this, name](const Touch&) { log.push_back(name + ":ended"); }});
        // Each node gets a key listener, but it stays silent until the test calls
        // setKeyboardEnabled on that node.
        node->setKeyListener({.released = [this, name](int key) { log.push_back(name + ":key" + std::to_string(key)); }});
    }
    void gesture(int id = 0) {
        Touch t{id, {1, 1}, {1, 1}, {1, 1}};
        dispatcher.dispatchTouchBegan(scene, t);
        dispatcher.dispatchTouchMoved(scene, t);
        dispatcher.dispatchTouchEnded(scene, t);
    }
};

TEST(EventDispatcher, ClaimsOnBeganFrontMostFirstWithoutSwallowing) {
    Fixture f;
    f.gesture();
    // Three began calls and two each of moved and ended make seven entries. The front node's claim
    // does not keep the touch from the back node.
    EXPECT_EQ(f.log, (std::vector<std::string>{"passer:began", "front:began", "back:began", "front:moved",
                                               "back:moved", "front:ended", "back:ended"}));
}

TEST(EventDispatcher, HiddenNodesStillListen) {
    Fixture f;
    f.front->setVisible(false);
    f.gesture();
    EXPECT_EQ(f.log.size(), 7u);
}

TEST(EventDispatcher, DropsEverythingWhileOff) {
    Fixture f;
    // With key handling on, an empty log can only be due to the dispatcher being off.
    f.back->setKeyboardEnabled(true);
    f.dispatcher.setEnabled(false);
    f.gesture();
    f.dispatcher.dispatchKeyReleased(f.scene, kKeyBack);
    EXPECT_TRUE(f.log.empty());

    // Switched off between began and ended: the end is lost, and the stale claim with it.
    f.dispatcher.setEnabled(true);
    Touch t{3, {1, 1}, {1, 1}, {1, 1}};
    f.dispatcher.dispatchTouchBegan(f.scene, t);
    f.dispatcher.setEnabled(false);
    f.dispatcher.dispatchTouchEnded(f.scene, t);
    f.dispatcher.setEnabled(true);
    f.log.clear();
    // The same touch id is used again on purpose: had the old claims survived the lost end, both
    // claimers would log a move here.
    f.dispatcher.dispatchTouchMoved(f.scene, t);
    EXPECT_TRUE(f.log.empty());
}

TEST(EventDispatcher, RemovedClaimersGetNothingMore) {
    Fixture f;
    Touch t{0, {1, 1}, {1, 1}, {1, 1}};
    f.dispatcher.dispatchTouchBegan(f.scene, t);
    f.front->removeFromParent();
    // No director runs here to end the frame, so the test itself destroys the detached node. From
    // here on f.front dangles, and the dispatcher must not reach the node through its stored
    // claim.
    f.scene.releaseRemoved();  // the claimer is gone for good
    f.log.clear();
    f.dispatcher.dispatchTouchMoved(f.scene, t);
    f.dispatcher.dispatchTouchEnded(f.scene, t);
    EXPECT_EQ(f.log, (std::vector<std::string>{"back:moved", "back:ended"}));
}

TEST(EventDispatcher, ListenerRemovedByAnEarlierOneIsSkipped) {
    Fixture f;
    f.passer->setTouchListener({.began = [&](const Touch&) {
        f.front->removeFromParent();
        // Clearing drops the function that is still running, so the dispatcher has to keep it
        // alive until it returns. The front node, removed before its turn, gets no began at all.
        f.passer->clearTouchListener();  // its own listener, while it runs
        return false;
    }});
    f.gesture();
    EXPECT_EQ(f.log, (std::vector<std::string>{"back:began", "back:moved", "back:ended"}));
}

TEST(EventDispatcher, KeyReleasesReachNodesWithKeyHandlingOn) {
    Fixture f;
    f.back->setKeyboardEnabled(true);
    f.passer->setKeyboardEnabled(true);
    f.dispatcher.dispatchKeyReleased(f.scene, kKeyBack);
    // Keys go front to back like touches but need no claim. The front node is passed over because
    // its key handling was never turned on.
    EXPECT_EQ(f.log, (std::vector<std::string>{"passer:key6", "back:key6"}));
}

}  // namespace
}  // namespace eng
