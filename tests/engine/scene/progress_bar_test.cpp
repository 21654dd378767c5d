/*
 * Checks which part of a 200 x 20 picture a progress bar shows for a given percentage, midpoint
 * and change rate.
 */
#include "engine/scene/progress_bar.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

// An axis with rate 1 shrinks to the percentage, and an axis with rate 0 keeps its full extent.
// The midpoint shares out the hidden part: at 25% from the right, 50 of 200 is visible and starts
// at 1 * (200 - 50) = 150; at 50% from the middle it starts at 0.5 * (200 - 100) = 50.
TEST(ProgressBar, ShowsThePartOfThePictureGivenByPercentage) {
    auto texture = std::make_shared<Texture>();
    texture->image = Image(200, 20);
    struct Case {
        const char* what;
        Vec2 midpoint, rate;
        float percentage;
        Rect expected;
    };
    const Case cases[] = {
        {"from the left, empty", {0, 0.5f}, {1, 0}, 0, {0, 0, 0, 20}},
        {"from the left, 40%", {0, 0.5f}, {1, 0}, 40, {0, 0, 80, 20}},
        {"from the left, full", {0, 0.5f}, {1, 0}, 100, {0, 0, 200, 20}},
        {"from the right", {1, 0.5f}, {1, 0}, 25, {150, 0, 50, 20}},
        {"from the middle", {0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 20}},
        {"vertical from the bottom", {0.5f, 0}, {0, 1}, 50, {0, 0, 200, 10}},
    };
    for (const Case& c : cases) {
        auto bar = ProgressBar::create(texture);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        const Rect r = bar->visibleRect();
        EXPECT_NEAR(r.minX(), c.expected.minX(), 1e-3f) << c.what;
        EXPECT_NEAR(r.minY(), c.expected.minY(), 1e-3f) << c.what;
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-3f) << c.what;
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-3f) << c.what;
        // The node keeps the size of the whole picture, whatever part is visible.
        EXPECT_EQ(bar->contentSize(), Size(200, 20));
    }
}

}  // namespace
}  // namespace eng
