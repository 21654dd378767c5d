/*
 * Checks the sticker reward on a bare kit layer: when the gift box opens, how box, rays and
 * sticker are scaled at set scene times, and how the global HowMuchStikerUnlock rises, stops at 14
 * and reaches the memory store. A scene's setup lambda either offers the reward with a delay or
 * only builds it, in which case the test opens it through Gift_Box_Open. The expected 8 and 9 rest
 * on a count of 7 after launch, which the fixture does anew for each test.
 */
#include "kit/sticker_reward.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/game_state.hpp"
#include "engine/core/random.hpp"
#include "tests/kit/kit_scene.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using kit_test::KitLayer;
using kit_test::kitScene;

constexpr double kFrame = host::HeadlessDriver::kFrame;

class StickerRewardTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.launchToMainMenu()); }
    // Looks the layer up on each call, because game.show puts another scene in place of the one
    // before.
    KitLayer& layer() { return kit_test::runningKitLayer(*game.driver().runningScene()); }
    // A key that was never written makes at() throw, which fails the test.
    int storedCount() { return std::get<int>(game.memoryStore().entries().at("HowMuchStikerUnlock")); }

    support::Game game;
};

TEST_F(StickerRewardTest, RewardOpensAtItsDelayAndPlaysItsScript) {
    game.show(kitScene(game.services(), {}, [](KitLayer& self) { self.offerStickerReward(11, 2.0f); }));
    const kit::StickerReward& reward = layer().stickerReward();
    EXPECT_EQ(reward.bigSticker->file(), "Big_Sticker_11.png");
    EXPECT_EQ(reward.giftBox->position(), (eng::Vec2{954, 691}));
    EXPECT_EQ(reward.rays->localZOrder(), 50000);
    EXPECT_EQ(reward.bigSticker->localZOrder(), 50000);
    // Taken once the scene is up, so that flushes made during launch do not count.
    const int flushes = game.memoryStore().flushCount();

    struct Row {
        double t;
        float box, raysScale, stickerX, stickerY;
        const char* boxFile;
        int count;
    };
    // The script starts at 2 s: the box opens at 2.5, the rays go at 5, the sticker has flown
    // into the box at 6 and the box goes at 6.5.
    const Row rows[] = {
        {2.0 - 2 * kFrame, 0.0f, 0.0f, 0.0f, 0.0f, "Gift_Closed_Box.png", 7},
        {2.0 + kFrame, 1.0f, 1.0f, 0.8f, 1.0f, "Gift_Closed_Box.png", 8},
        {2.5 + kFrame, 1.0f, 1.0f, 0.8f, 1.0f, "Gift_Open_Box.png", 8},
        {4.9, 1.0f, 1.0f, 0.44f, 0.55f, "Gift_Open_Box.png", 8},
        {5.0 + 2 * kFrame, 1.0f, 0.0f, 0.4f, 0.5f, "Gift_Open_Box.png", 8},
        {6.0 + 2 * kFrame, 1.0f, 0.0f, 0.0f, 0.0f, "Gift_Closed_Box.png", 8},
        {6.5 + 2 * kFrame, 0.0f, 0.0f, 0.0f, 0.0f, "Gift_Closed_Box.png", 8},
    };
    for (const Row& row : rows) {
        game.runToSceneTime(row.t);
        EXPECT_FLOAT_EQ(reward.giftBox->scaleX(), row.box) << row.t;
        EXPECT_FLOAT_EQ(reward.rays->scaleX(), row.raysScale) << row.t;
        // The sticker shrinks evenly from 4 s to 6 s, half its size per second: at 4.9 s scaleY is
        // 1 - 0.9 / 2 = 0.55 and scaleX 0.8 * 0.55 = 0.44. Two frames past a listed time change
        // scaleY by about 0.017, which the tolerance covers.
        EXPECT_NEAR(reward.bigSticker->scaleX(), row.stickerX, 0.03f) << row.t;
        EXPECT_NEAR(reward.bigSticker->scaleY(), row.stickerY, 0.03f) << row.t;
        EXPECT_EQ(reward.giftBox->file(), row.boxFile) << row.t;
        EXPECT_EQ(HowMuchStikerUnlock, row.count) << row.t;
    }
    EXPECT_EQ(reward.bigSticker->position(), (eng::Vec2{935, 689}));
    EXPECT_EQ(storedCount(), 8);
    EXPECT_EQ(game.memoryStore().flushCount(), flushes + 1);
    // The rays have turned all along: 720 degrees every 10 s.
    EXPECT_NEAR(std::fmod(reward.rays->rotation(), 360.0f), std::fmod(72.0f * 6.5f, 360.0f), 4.0f);
}

TEST_F(StickerRewardTest, FullPaletteStaysAtFourteenAndIsStoredAgain) {
    HowMuchStikerUnlock = 14;
    game.show(kitScene(game.services(), {}, [](KitLayer& self) { self.buildStickerReward(9); }));
    const int flushes = game.memoryStore().flushCount();
    // Spoils the stored value, so the 14 read below can only come from the write in Gift_Box_Open.
    game.memoryStore().setInt("HowMuchStikerUnlock", 0);

    layer().Gift_Box_Open();
    EXPECT_EQ(HowMuchStikerUnlock, 14);
    EXPECT_EQ(storedCount(), 14);
    EXPECT_EQ(game.memoryStore().flushCount(), flushes + 1);
    // The reward still plays in full.
    EXPECT_FLOAT_EQ(layer().stickerReward().giftBox->scaleX(), 1.0f);
    game.driver().runFor(0.6);
    EXPECT_EQ(layer().stickerReward().giftBox->file(), "Gift_Open_Box.png");
}

TEST_F(StickerRewardTest, TwoRewardsRaiseByTwoAndStoreAfterEach) {
    game.show(kitScene(game.services(), {}, [](KitLayer& self) { self.buildStickerReward(12); }));
    const int flushes = game.memoryStore().flushCount();

    layer().Gift_Box_Open();
    EXPECT_EQ(storedCount(), 8);
    EXPECT_EQ(game.memoryStore().flushCount(), flushes + 1);

    // The flush baseline stays the one from before the first reward, so the total of two also
    // shows that changing scenes adds none.
    game.show(kitScene(game.services(), {}, [](KitLayer& self) { self.offerStickerReward(13, 1.0f); }));
    game.runToSceneTime(1.0 + kFrame);
    EXPECT_EQ(HowMuchStikerUnlock, 9);
    EXPECT_EQ(storedCount(), 9);
    EXPECT_EQ(game.memoryStore().flushCount(), flushes + 2);
}

TEST(StickerNumber, IsDrawnFromEightToFourteen) {
    eng::Random random(7);
    // Both start outside the drawn range on the far side, so the first draw replaces them.
    int lowest = 99, highest = 0;
    for (int i = 0; i < 500; ++i) {
        const int n = kit::drawStickerNumber(random);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    EXPECT_EQ(lowest, 8);
    EXPECT_EQ(highest, 14);
}

}  // namespace
