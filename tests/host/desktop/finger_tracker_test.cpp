/*
 * Feeds made-up SDL mouse and touch events to host::FingerTracker and compares the finger events
 * that come out. The small builders fill in the events, feed() passes them in order to one tracker
 * with a fixed window size, and each test compares phases and positions. The tracker remembers
 * which finger is held between events, so the order inside each list is part of the test.
 */
#include "host/desktop/finger_tracker.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Phase = host::FingerEvent::Phase;
// Mouse positions are pixels of this window and come out as fractions of it: 600,150 becomes
// 0.75,0.25.
constexpr int kW = 800;
constexpr int kH = 600;

// SDL_Event is a union, so only the member that matches the type is filled in. The default which
// of 0 is an ordinary mouse, not SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event mouseDown(int x, int y, Uint32 which = 0) { return mouseButton(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT, which); }
SDL_Event mouseUp(int x, int y, Uint32 which = 0) { return mouseButton(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_LEFT, which); }
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Touch positions are already fractions of the window, unlike the mouse's pixels. The default
// device differs from SDL_MOUSE_TOUCHID, so the event counts as a real touch.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Events the tracker ignores add nothing to the result. The tracker is taken by reference, so a
// test can feed it again and go on from the state it was left in.
std::vector<host::FingerEvent> feed(host::FingerTracker& tracker, const std::vector<SDL_Event>& events) {
    std::vector<host::FingerEvent> out;
    for (const SDL_Event& e : events)
        if (const auto f = tracker.handle(e, kW, kH)) out.push_back(*f);
    return out;
}

TEST(FingerTracker, MouseDragBecomesOneFingerInWindowFractions) {
    host::FingerTracker tracker;
    // The moves before the press and after the release must yield nothing: a mouse counts as a
    // finger only while its button is down.
    const auto out = feed(tracker, {mouseMove(10, 10), mouseDown(400, 300), mouseMove(600, 150), mouseUp(800, 0),
                                    mouseMove(5, 5)});
    const std::vector<host::FingerEvent> expected = {
        {Phase::Began, 0.5f, 0.5f}, {Phase::Moved, 0.75f, 0.25f}, {Phase::Ended, 1.0f, 0.0f}};
    EXPECT_EQ(out, expected);
    EXPECT_FALSE(tracker.isDown());
}

TEST(FingerTracker, IgnoresOtherButtonsAndClampsOutsideTheWindow) {
    host::FingerTracker tracker;
    // The right button's press must not begin a finger, nor its release end the left button's
    // drag. Each axis is clamped by itself, so -50,900 becomes 0,1.
    const auto out = feed(tracker, {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), mouseDown(100, 100),
                                    mouseMove(-50, 900), mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT),
                                    mouseUp(-50, 900)});
    const std::vector<host::FingerEvent> expected = {
        {Phase::Began, 0.125f, 1.0f / 6.0f}, {Phase::Moved, 0.0f, 1.0f}, {Phase::Ended, 0.0f, 1.0f}};
    EXPECT_EQ(out, expected);
}

TEST(FingerTracker, TouchIsNotDoubledBySdlsMouseCopies) {
    host::FingerTracker tracker;
    // Each touch is followed by the mouse event SDL makes from it, at the same spot: 160,180 in
    // this window is 0.2,0.3. Only the mouse id tells the copy from a real mouse.
    const auto out = feed(tracker, {finger(SDL_FINGERDOWN, 7, 0.2f, 0.3f), mouseDown(160, 180, SDL_TOUCH_MOUSEID),
                                    finger(SDL_FINGERMOTION, 7, 0.4f, 0.3f), mouseMove(320, 180, SDL_TOUCH_MOUSEID),
                                    finger(SDL_FINGERUP, 7, 0.4f, 0.5f), mouseUp(320, 300, SDL_TOUCH_MOUSEID)});
    const std::vector<host::FingerEvent> expected = {
        {Phase::Began, 0.2f, 0.3f}, {Phase::Moved, 0.4f, 0.3f}, {Phase::Ended, 0.4f, 0.5f}};
    EXPECT_EQ(out, expected);
    // Nor are touches SDL makes from the mouse.
    EXPECT_TRUE(feed(tracker, {finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}).empty());
}

TEST(FingerTracker, SecondFingerAndMouseAreIgnoredWhileOneIsDown) {
    host::FingerTracker tracker;
    // Finger 2 lifts while finger 1 is still held, so a lift has to be matched by finger id or it
    // would end the wrong one.
    const auto out = feed(tracker, {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
                                    finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), mouseDown(10, 10), mouseMove(20, 20),
                                    finger(SDL_FINGERUP, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 1, 0.1f, 0.2f),
                                    // The finger is free again: a new one can take it.
                                    finger(SDL_FINGERDOWN, 2, 0.6f, 0.6f)});
    const std::vector<host::FingerEvent> expected = {
        {Phase::Began, 0.1f, 0.1f}, {Phase::Ended, 0.1f, 0.2f}, {Phase::Began, 0.6f, 0.6f}};
    EXPECT_EQ(out, expected);

    // The other way round, the mouse holds the finger and a touch comes and goes. A count of two
    // shows that the touch added nothing.
    host::FingerTracker mouseFirst;
    const auto out2 = feed(mouseFirst, {mouseDown(0, 0), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
                                        finger(SDL_FINGERUP, 1, 0.5f, 0.5f), mouseUp(0, 0)});
    ASSERT_EQ(out2.size(), 2u);
    EXPECT_EQ(out2[1].phase, Phase::Ended);
}

TEST(FingerTracker, CancelLiftsAHeldFingerWhereItWas) {
    host::FingerTracker tracker;
    EXPECT_FALSE(tracker.cancel());
    feed(tracker, {mouseDown(200, 300), mouseMove(400, 300)});
    // The lift is reported at the last position seen, 400,300 or 0.5,0.5, and not at the press at
    // 200,300.
    EXPECT_EQ(tracker.cancel(), (host::FingerEvent{Phase::Ended, 0.5f, 0.5f}));
    EXPECT_FALSE(tracker.isDown());
    // The button's own release afterwards is not a second lift.
    EXPECT_TRUE(feed(tracker, {mouseUp(400, 300)}).empty());
}

}  // namespace
