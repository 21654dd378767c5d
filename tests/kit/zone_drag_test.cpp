#include "kit/zone_drag.hpp"

#include <gtest/gtest.h>

#include "engine/scene/sprite.hpp"
#include "engine/core/image.hpp"
#include "tests/kit/kit_scene.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using kit_test::KitLayer;
using kit_test::kitScene;

constexpr eng::Vec2 kHome{200, 200};
const eng::Rect kZone{700, 300, 100, 100};

// A 40 x 40 sprite resting at kHome on a kit layer, and its drag.
class ZoneDragTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.launchToMainMenu());
        game.show(kitScene(game.services(), {}, [this](KitLayer& self) {
            auto texture = std::make_shared<eng::Texture>();
            texture->image = eng::Image(40, 40, 0xffffffffu);
            sprite = self.addChild(eng::Sprite::createWithTexture(texture), 3);
            sprite->setPosition(kHome);
            drag = kit::ZoneDrag(sprite, {.home = kHome, .restZ = 3, .draggedZ = 100, .refuseWhileReturning = GetParam()});
        }));
    }

    support::Game game;
    eng::Sprite* sprite = nullptr;
    kit::ZoneDrag drag;
};

TEST_P(ZoneDragTest, MissJumpsHomeAndHitIsFinal) {
    EXPECT_FALSE(drag.pickUp({400, 400}));  // beside the sprite
    ASSERT_TRUE(drag.pickUp({210, 190}));
    EXPECT_EQ(sprite->position(), (eng::Vec2{210, 190}));
    EXPECT_EQ(sprite->localZOrder(), 100);
    drag.follow({500, 500});
    bool home = false;
    EXPECT_EQ(drag.drop(kZone, [&] { home = true; }), kit::ZoneDrag::Drop::Miss);
    EXPECT_TRUE(drag.isReturning());

    // Caught again on the way home: refused, or taken off the jump.
    game.runToSceneTime(game.sceneTime() + 10 * host::HeadlessDriver::kFrame);
    const eng::Vec2 midJump = sprite->position();
    EXPECT_EQ(drag.pickUp(midJump), !GetParam());
    if (!GetParam()) {
        game.runToSceneTime(game.sceneTime() + 60 * host::HeadlessDriver::kFrame);
        EXPECT_EQ(sprite->position(), midJump) << "the jump home still moves a caught sprite";
        drag.follow(kHome);
        EXPECT_EQ(drag.drop(kZone), kit::ZoneDrag::Drop::Miss);
    }
    game.runToSceneTime(game.sceneTime() + 40 * host::HeadlessDriver::kFrame);
    // The first drop's callback belongs to its jump: taken off halfway, it never calls back.
    EXPECT_EQ(home, GetParam());
    EXPECT_EQ(sprite->position(), kHome);
    EXPECT_EQ(sprite->localZOrder(), 3);

    // A drop touching the zone by a corner is a hit; after it the sprite cannot be taken again.
    ASSERT_TRUE(drag.pickUp(kHome));
    drag.follow({kZone.origin.x - 19, kZone.origin.y - 19});
    EXPECT_EQ(drag.drop(kZone), kit::ZoneDrag::Drop::Hit);
    EXPECT_TRUE(drag.isDelivered());
    EXPECT_FALSE(drag.pickUp(sprite->position()));
    EXPECT_EQ(drag.drop(kZone), kit::ZoneDrag::Drop::NotDragging);
}

INSTANTIATE_TEST_SUITE_P(ReturningSprite, ZoneDragTest, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "Refused" : "Taken"; });

}  // namespace
