/*
 * Exercises the set of rectangles that says which pixels of a frame have to be redrawn. Tables of
 * rectangles are added one by one to a Damage and checked for number, area and the fallback to the
 * whole frame. For the first table and for two hundred rounds of seeded random rectangles,
 * expectSound also compares the result pixel by pixel with what was added. Rectangles are half
 * open: x1 and y1 lie just outside.
 */
#include "engine/render/damage.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.hpp"

namespace eng {
namespace {

constexpr PixelRect kFrame{0, 0, 200, 100};

bool covers(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects)
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
}

// Every pixel of every rectangle added is in the damage, no two of its rectangles overlap, and
// all of them lie in the frame.
void expectSound(const Damage& damage, const std::vector<PixelRect>& added) {
    const std::vector<PixelRect>& rects = damage.rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const PixelRect& a = rects[i];
        ASSERT_FALSE(a.empty());
        ASSERT_TRUE(a.x0 >= kFrame.x0 && a.y0 >= kFrame.y0 && a.x1 <= kFrame.x1 && a.y1 <= kFrame.y1);
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const PixelRect& b = rects[j];
            // The comparisons are strict because rectangles that only share an edge do not
            // overlap: x 0 to 10 beside x 10 to 20 passes.
            ASSERT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) << i << " and " << j << " overlap";
        }
    }
    // Added rectangles may stick out of the frame, and only the part inside has to be covered. An
    // empty one runs no iterations.
    for (const PixelRect& r : added)
        for (int y = std::max(r.y0, kFrame.y0); y < std::min(r.y1, kFrame.y1); ++y)
            for (int x = std::max(r.x0, kFrame.x0); x < std::min(r.x1, kFrame.x1); ++x)
                ASSERT_TRUE(covers(rects, x, y)) << x << "," << y;
}

TEST(Damage, MergesNeighboursKeepsDistantPartsApartAndCutsOverlaps) {
    struct Case {
        const char* name;
        std::vector<PixelRect> added;
        std::size_t rects;
        std::int64_t area;
    };
    // A join takes in the gap, and no pixel counts twice. Joining x 10 to 20 with 25 to 35 gives
    // 25 * 10 = 250. The tall band adds 20 * 100 less the 20 * 20 crossing, 1600. Cutting to the
    // frame leaves 10 * 10 + 10 * 5 = 150.
    const Case cases[] = {
        {"one", {{10, 10, 20, 30}}, 1, 200},
        {"the same twice", {{10, 10, 20, 30}, {10, 10, 20, 30}}, 1, 200},
        {"one inside another", {{0, 0, 100, 50}, {10, 10, 20, 20}}, 1, 5000},
        {"side by side", {{10, 10, 20, 20}, {20, 10, 30, 20}}, 1, 200},
        {"near enough to join", {{10, 10, 20, 20}, {25, 10, 35, 20}}, 1, 250},
        {"far apart", {{0, 0, 10, 10}, {150, 80, 160, 90}}, 2, 200},
        {"a wide band crossed by a tall one", {{0, 40, 200, 60}, {90, 0, 110, 100}}, 3, 4000 + 1600},
        {"cut to the frame", {{-50, -50, 10, 10}, {190, 95, 300, 300}}, 2, 150},
        {"empty ones add nothing", {{10, 10, 10, 50}, {30, 30, 20, 40}, {500, 0, 600, 10}}, 0, 0},
        {"a chain that joins up", {{0, 0, 10, 10}, {40, 0, 50, 10}, {10, 0, 40, 10}}, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Damage damage(kFrame);
        for (const PixelRect& r : c.added) damage.add(r);
        expectSound(damage, c.added);
        EXPECT_EQ(damage.rects().size(), c.rects);
        EXPECT_EQ(damage.area(), c.area);
    }
}

TEST(Damage, PastItsLimitsItIsTheWholeFrame) {
    struct Case {
        const char* name;
        DamageLimits limits;
        bool whole;
    };
    // Three rectangles of 100 pixels each, too far apart to join.
    const PixelRect frame{0, 0, 1000, 1000};
    // The third limit is a cost for each row of each rectangle: 3 * 10 rows at 1 raise the 300
    // pixels to 330, so 330 still passes and 329 does not.
    const Case cases[] = {
        {"within both", {300, 3}, false},
        {"one pixel too many", {299, 3}, true},
        {"one rectangle too many", {300, 2}, true},
        {"rows counted", {330, 3, 1}, false},
        {"one row too many", {329, 3, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Damage damage(frame, c.limits);
        for (const PixelRect& r : {PixelRect{0, 0, 10, 10}, PixelRect{500, 0, 510, 10}, PixelRect{0, 500, 10, 510}}) damage.add(r);
        EXPECT_EQ(damage.whole(), c.whole);
        EXPECT_EQ(damage.rects().size(), c.whole ? 1u : 3u);
        // Once the damage is the whole frame, adding more must not shrink or split it.
        damage.add({50, 50, 60, 60});
        if (c.whole) {
            EXPECT_EQ(damage.rects().front(), frame);
        }
    }
}

TEST(Damage, RandomRectanglesAreCoveredOnceEach) {
    Random rng{9};
    for (int round = 0; round < 200; ++round) {
        Damage damage(kFrame);
        std::vector<PixelRect> added;
        const int count = 1 + rng.range(0, 40);
        for (int i = 0; i < count; ++i) {
            const int x = rng.range(-20, 210), y = rng.range(-20, 110);
            // Odd rounds draw narrow rectangles, and rounds not divisible by three low ones, so
            // the mix runs from specks over long strips to large boxes.
            const int w = rng.range(0, round % 2 ? 12 : 120), h = rng.range(0, round % 3 ? 12 : 90);
            added.push_back({x, y, x + w, y + h});
            damage.add(added.back());
        }
        expectSound(damage, added);
        // A fatal assertion in expectSound leaves only that helper, so the test has to stop itself
        // before the next round.
        if (HasFatalFailure()) return;
        EXPECT_LE(damage.area(), std::int64_t(200) * 100);
    }
}

}  // namespace
}  // namespace eng
