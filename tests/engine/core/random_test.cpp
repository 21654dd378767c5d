/*
 * Draws from seeded generators and checks the bounds of range, its odd arguments and the replay of
 * a sequence from its seed.
 */
#include "engine/core/random.hpp"

#include <climits>
#include <set>

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Random, RangeIsInclusiveAndCoversEveryValue) {
    struct Case { int lo, hi; };
    for (const Case c : {Case{1, 3}, Case{8, 14}, Case{-2, 2}, Case{5, 5}}) {
        Random random(7);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        // The widest case, 8 to 14, has 7 values, so 2000 draws practically cannot miss one; the
        // fixed seed keeps the outcome the same.
        EXPECT_EQ(seen.size(), std::size_t(c.hi - c.lo + 1)) << c.lo << ".." << c.hi;
    }
}

TEST(Random, ReversedRangeGivesLowerBoundAndFullRangeWorks) {
    Random random;
    EXPECT_EQ(random.range(9, 3), 9);
    // The whole int range must neither overflow nor loop forever.
    for (int i = 0; i < 100; ++i) (void)random.range(INT_MIN, INT_MAX);
}

TEST(Random, SameSeedReplaysSameSequence) {
    Random a(42), b(1);
    b.seed(42);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(a.next32(), b.next32());
        // Alternating the two calls also shows that range uses up the same amount of generator
        // state in both objects.
        ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
    }
}

}  // namespace
}  // namespace eng
