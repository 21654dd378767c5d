/*
 * Drives a Director with fixed 1/60 s ticks and checks what happens within and between frames: the
 * order of work, scene changes and fades, the clock, node release, and the mapping of touches and
 * window pixels. Tests usually build a scene, keep raw pointers to it, hand ownership over with
 * runWithScene, and then tick. Callbacks record into locals of the test, which the expectations
 * read after the ticks.
 */
#include "engine/scene/director.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/actions.hpp"
#include "engine/scene/layer.hpp"

namespace eng {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Reports its own destruction through a flag that the test owns. The flag is held by reference, so
// it must still exist when the scene is destroyed.
struct TrackedScene : Scene {
    explicit TrackedScene(bool& gone) : m_gone(gone) {}
    ~TrackedScene() override { m_gone = true; }
    bool& m_gone;
};

void run(Director& d, int frames) {
    for (int i = 0; i < frames; ++i) d.tick(kFrame);
}

TEST(Director, FrameDeliversInputThenTimersThenActions) {
    Director director;
    auto scene = std::make_unique<Scene>();
    Node* layer = scene->addChild(std::make_unique<Layer>(Size{1024, 768}));
    std::vector<std::string> log;
    layer->setTouchListener({.began = [&](const Touch&) {
        log.push_back("input");
        return true;
    }});
    layer->schedule("timer", 0.0f, [&](float) { log.push_back("timer"); });
    // Repeating an instant action forever must run it once a frame; the log holds a single
    // "action" after one tick.
    layer->runAction(act::repeatForever(act::callFunc([&] { log.push_back("action"); })));
    director.runWithScene(std::move(scene));
    director.queueTouchBegan(0, {10, 10});
    director.tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "timer", "action"}));
    EXPECT_DOUBLE_EQ(director.time(), kFrame);
    EXPECT_EQ(director.frames(), 1u);
}

TEST(Director, StartsOfScriptsCountFromTheirPhase) {
    // Each start runs a 1 s delay; it must end exactly 1 s after the moment it was started.
    Director director;
    auto scene = std::make_unique<Scene>();
    Scene* s = scene.get();
    Node* layer = scene->addChild(std::make_unique<Layer>(Size{1024, 768}));
    std::vector<std::pair<std::string, int>> ends;
    auto endsIn = [&](const char* what) {
        // The label is captured by copy because the callback runs long after endsIn has returned
        // and its parameter is gone.
        return act::seq(act::delay(1.0f), act::callFunc([&ends, &director, what] { ends.emplace_back(what, int(director.frames())); }));
    };
    layer->runAction(endsIn("before the first frame"));
    layer->scheduleOnce("t", 0.5f, [&] {
        layer->runAction(endsIn("from a timer at 0.5 s"));
        layer->scheduleOnce("t2", 1.0f, [&] { ends.emplace_back("timer from a timer", int(director.frames())); });
        auto loose = std::make_unique<Node>();
        // The action starts while the node is still outside the scene, yet its second must count
        // from the 0.5 s timer that started it.
        loose->runAction(endsIn("on a node added at 0.5 s"));
        s->addChild(std::move(loose));
    });
    layer->runAction(act::seq(act::delay(0.25f), act::callFunc([&] { layer->runAction(endsIn("from an action at 0.25 s")); })));
    layer->setTouchListener({.began = [&](const Touch&) {
        layer->runAction(endsIn("from a touch delivered in frame 11"));
        return true;
    }});
    director.runWithScene(std::move(scene));
    run(director, 10);
    director.queueTouchBegan(0, {1, 1});  // delivered at the start of frame 11, at 10/60 s
    run(director, 100);
    // A delay of 1 s is 60 frames, added to the frame of the start: the touch comes at 10/60 s and
    // ends at 70, the action at 0.25 s is frame 15 and ends at 75, and the timer at 0.5 s is frame
    // 30 and ends at 90. A start that counted from the wrong end of its frame would be off by one.
    std::vector<std::pair<std::string, int>> expected = {
        {"before the first frame", 60}, {"from a touch delivered in frame 11", 70},
        {"from an action at 0.25 s", 75}, {"from a timer at 0.5 s", 90},
        {"timer from a timer", 90}, {"on a node added at 0.5 s", 90},
    };
    // Three entries share frame 90, and their order within that frame is not part of the rule, so
    // both lists are sorted before comparing.
    std::sort(expected.begin(), expected.end());
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, expected);
}

TEST(Director, ReplacesAtTheEndOfTheFrame) {
    Director director;
    bool firstGone = false;
    auto first = std::make_unique<TrackedScene>(firstGone);
    Scene* firstRaw = first.get();
    director.runWithScene(std::move(first));
    auto second = std::make_unique<Scene>();
    Scene* secondRaw = second.get();
    int firstFrames = 0;
    firstRaw->schedule("count", 0.0f, [&](float) {
        // The replacement is asked for from inside a timer of the running scene. Destroying that
        // scene at once would destroy the callback being run, which is why the switch waits for
        // the end of the frame. The equality test also keeps the moved-from pointer from being
        // passed twice.
        if (++firstFrames == 3) director.replaceScene(std::move(second));
    });
    run(director, 3);
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(director.runningScene(), secondRaw);
    EXPECT_EQ(secondRaw->frame(), 0u);  // the new scene's first frame is the next one

    // Called between frames: the running scene still runs the next frame.
    auto third = std::make_unique<Scene>();
    Scene* thirdRaw = third.get();
    director.replaceScene(std::move(third));
    EXPECT_EQ(director.runningScene(), secondRaw);
    run(director, 1);
    EXPECT_EQ(director.runningScene(), thirdRaw);
}

TEST(Director, FadeDarkensTheOldSceneThenRaisesTheNewOne) {
    Director director;
    bool oldGone = false;
    auto oldScene = std::make_unique<TrackedScene>(oldGone);
    Scene* oldRaw = oldScene.get();
    int oldTimer = 0, oldTouches = 0, newTouches = 0;
    oldScene->schedule("t", 0.0f, [&](float) { ++oldTimer; });
    // Counts the touch and claims it in one expression, since the raised count is above zero.
    oldScene->setTouchListener({.began = [&](const Touch&) { return ++oldTouches > 0; }});
    director.runWithScene(std::move(oldScene));
    run(director, 2);

    auto newScene = std::make_unique<Scene>();
    Scene* newRaw = newScene.get();
    newScene->setTouchListener({.began = [&](const Touch&) { return ++newTouches > 0; }});
    director.replaceScene(std::move(newScene), 1.0f);
    run(director, 1);  // the fade starts at the end of this frame
    EXPECT_TRUE(director.isInTransition());
    // From the start of the fade the incoming scene is already the running one, although view()
    // goes on showing the old one until the halfway point.
    EXPECT_EQ(director.runningScene(), newRaw);
    const int oldTimerAtFade = oldTimer;

    struct Expect {
        int frame;  // frames since the fade started
        const Scene* shown;
        float blackness;
    };
    int done = 0;
    // A 1 s fade is 30 frames down and 30 up. With n frames since the start, blackness is n/30 up
    // to frame 30 and (60 - n)/30 after it: 15 gives 0.5, 45 gives 0.5 and 59 gives 1/30. The
    // scene shown changes at full black, so the cut cannot be seen.
    for (const Expect e : {Expect{0, oldRaw, 0.0f}, Expect{15, oldRaw, 0.5f}, Expect{29, oldRaw, 29 / 30.0f},
                           Expect{30, newRaw, 1.0f}, Expect{45, newRaw, 0.5f}, Expect{59, newRaw, 1 / 30.0f}}) {
        run(director, e.frame - done);
        done = e.frame;
        EXPECT_EQ(director.view().scene, e.shown) << "frame " << e.frame;
        EXPECT_NEAR(director.view().blackness, e.blackness, 1e-3f) << "frame " << e.frame;
        EXPECT_FALSE(oldGone);
    }
    // Queued before the last frame of the fade, to show that input goes to the new scene and not
    // to the frozen one.
    director.queueTouchBegan(0, {5, 5});
    run(director, 1);  // frame 60: the fade is over
    EXPECT_TRUE(oldGone);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(director.view().scene, newRaw);
    EXPECT_EQ(director.view().blackness, 0.0f);
    EXPECT_EQ(oldTimer, oldTimerAtFade);  // frozen
    EXPECT_EQ(oldTouches, 0);
    EXPECT_EQ(newTouches, 1);
    EXPECT_EQ(newRaw->frame(), 60u);  // the new scene's clock ran through the fade
}

TEST(Director, ReplacementDuringAFadeDropsTheFrozenScene) {
    Director director;
    bool aGone = false, bGone = false;
    director.runWithScene(std::make_unique<TrackedScene>(aGone));
    auto b = std::make_unique<TrackedScene>(bGone);
    Scene* bRaw = b.get();
    director.replaceScene(std::move(b), 2.0f);
    // The fade starts at the end of the first of these frames, so 29 frames of its 60 frame
    // darkening half have passed and the first scene is still the one shown.
    run(director, 30);
    auto c = std::make_unique<Scene>();
    Scene* cRaw = c.get();
    director.replaceScene(std::move(c), 1.0f);
    run(director, 1);
    // Starting the second fade releases the scene frozen by the first. The scene that was coming
    // in takes its place as the outgoing one, with blackness beginning again at 0, and must live
    // until this fade ends.
    EXPECT_TRUE(aGone);
    EXPECT_FALSE(bGone);
    EXPECT_EQ(director.view().scene, bRaw);  // the new fade darkens the scene that was coming in
    EXPECT_NEAR(director.view().blackness, 0.0f, 1e-6f);
    run(director, 60);
    EXPECT_TRUE(bGone);
    EXPECT_EQ(director.runningScene(), cRaw);
}

TEST(Director, NeverSwitchesTheDispatcherItself) {
    Director director;
    director.runWithScene(std::make_unique<Scene>());
    director.eventDispatcher().setEnabled(false);
    director.replaceScene(std::make_unique<Scene>(), 0.5f);
    // 40 frames cover the one that starts the fade and the 30 of the fade itself, so a director
    // that enabled input when the fade ended would be caught. The second half checks the opposite
    // setting with a plain replacement.
    run(director, 40);
    EXPECT_FALSE(director.eventDispatcher().isEnabled());
    director.eventDispatcher().setEnabled(true);
    director.replaceScene(std::make_unique<Scene>());
    run(director, 2);
    EXPECT_TRUE(director.eventDispatcher().isEnabled());
}

TEST(Director, StoppedAnimationLetsNoTimePass) {
    Director director;
    auto scene = std::make_unique<Scene>();
    int calls = 0;
    scene->schedule("t", 0.0f, [&](float) { ++calls; });
    director.runWithScene(std::move(scene));
    director.stopAnimation();
    run(director, 10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(director.time(), 0.0);
    director.startAnimation();
    // The ten ticks made while stopped are not caught up: one tick after the restart gives one
    // timer call.
    run(director, 1);
    EXPECT_EQ(calls, 1);
}

TEST(Director, ReleasesRemovedNodesAtTheFrameEnd) {
    Director director;
    auto scene = std::make_unique<Scene>();
    struct Tracked : Node {
        explicit Tracked(bool& g) : gone(g) {}
        ~Tracked() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    Node* doomed = scene->addChild(std::make_unique<Tracked>(gone));
    bool aliveDuringFrame = false;
    // The node is removed in the middle of a frame, and the flag is read straight after. Code
    // later in the same frame may therefore still hold a pointer to a removed node, but not in the
    // next frame.
    scene->scheduleOnce("drop", 0.0f, [&] {
        doomed->removeFromParent();
        aliveDuringFrame = !gone;
    });
    director.runWithScene(std::move(scene));
    run(director, 1);
    EXPECT_TRUE(aliveDuringFrame);
    EXPECT_TRUE(gone);
}

TEST(Director, ExactFitMapsWindowPixelsToDesignPoints) {
    Director director;
    director.setFrameSize({2048, 1536});
    // Without a design resolution the window size is the frame size. Once one is set, winSize
    // stays at the design size whatever the frame is.
    EXPECT_EQ(director.winSize(), Size(2048, 1536));
    director.setDesignResolutionSize({1024, 768}, ResolutionPolicy::ExactFit);
    struct Case {
        Size frame;
        Vec2 pixel, design;
    };
    // Window y runs down and design y runs up, so x = px * 1024 / width and y = 768 - py * 768 /
    // height. For pixel (400, 150) in 800 x 600 that gives 512 and 768 - 192 = 576.
    const Case cases[] = {
        {{2048, 1536}, {0, 0}, {0, 768}},
        {{2048, 1536}, {2048, 1536}, {1024, 0}},
        {{2048, 1536}, {1024, 768}, {512, 384}},
        {{800, 600}, {400, 150}, {512, 576}},
        {{1920, 1080}, {960, 1080}, {512, 0}},  // each axis stretched on its own
        {{1920, 1080}, {480, 270}, {256, 576}},
    };
    for (const Case& c : cases) {
        director.setFrameSize(c.frame);
        EXPECT_EQ(director.winSize(), Size(1024, 768));
        const Vec2 p = director.frameToDesign(c.pixel);
        EXPECT_NEAR(p.x, c.design.x, 1e-3f);
        EXPECT_NEAR(p.y, c.design.y, 1e-3f);
    }
}

TEST(Director, TouchesCarryTheirStartAndPreviousLocations) {
    Director director;
    auto scene = std::make_unique<Scene>();
    std::vector<Touch> seen;
    scene->setTouchListener({.began = [&](const Touch& t) {
                                 seen.push_back(t);
                                 return true;
                             },
                             .moved = [&](const Touch& t) { seen.push_back(t); },
                             .ended = [&](const Touch& t) { seen.push_back(t); }});
    director.runWithScene(std::move(scene));
    director.queueTouchBegan(0, {10, 10});
    // Began and moved share one tick and must both arrive, in order. The end comes a tick later,
    // so the start and previous locations have to be kept between frames.
    director.queueTouchMoved(0, {20, 15});
    director.tick(kFrame);
    director.queueTouchEnded(0, {30, 20});
    director.tick(kFrame);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].location, Vec2(20, 15));
    EXPECT_EQ(seen[1].previousLocation, Vec2(10, 10));
    EXPECT_EQ(seen[2].startLocation, Vec2(10, 10));
    EXPECT_EQ(seen[2].previousLocation, Vec2(20, 15));
}

}  // namespace
}  // namespace eng
