/*
 * Plays texture animations on a sprite and names the texture shown at chosen frame counts. Each
 * test builds a Stage, starts one action on its sprite, then asks shownAt for rising frame
 * numbers, which ticks the director at 60 frames a second. Delays therefore turn into whole
 * frames, such as 0.4 s into 24.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_catalog.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/engine/assets/asset_folder.hpp"

namespace eng {
namespace {

TexturePtr texture(const char* name, int side) {
    auto t = std::make_shared<Texture>();
    t->image = Image(side, side, 0xffffffffu);
    t->name = name;
    return t;
}

// The director owns the scene and the scene owns the sprite, so the sprite pointer is good only
// while that scene lives.
struct Stage {
    Director director;
    Sprite* sprite = nullptr;
    int done = 0;
    Stage() {
        auto scene = std::make_unique<Scene>();
        sprite = scene->addChild(Sprite::createWithTexture(texture("start", 1)));
        director.runWithScene(std::move(scene));
    }
    // Runs up to `frame` (counted from the start) and names the frame shown.
    std::string shownAt(int frame) {
        // Time only moves forward here: asking for a frame already passed ticks nothing and names
        // the current texture, so callers ask in ascending order.
        for (; done < frame; ++done) director.tick(1.0 / 60.0);
        return sprite->texture() ? sprite->texture()->name : "(none)";
    }
};

TEST(Animate, ShowsEachFrameForItsDelayFromTheFirstStep) {
    Stage stage;
    stage.sprite->runAction(act::animate({texture("f0", 1), texture("f1", 2), texture("f2", 3)}, 0.4f));
    struct Expect {
        int frame;
        const char* shown;
    };
    // Each texture lasts 24 frames, so changes fall on 24 and 48, and the last texture stays after
    // the action ends at 72.
    for (const Expect e : {Expect{0, "start"}, Expect{1, "f0"}, Expect{23, "f0"}, Expect{24, "f1"}, Expect{47, "f1"},
                           Expect{48, "f2"}, Expect{200, "f2"}}) {
        EXPECT_EQ(stage.shownAt(e.frame), e.shown) << "frame " << e.frame;
    }
    EXPECT_EQ(stage.sprite->contentSize(), Size(3, 3));
    EXPECT_EQ(stage.sprite->numberOfRunningActions(), 0u);
}

TEST(Animate, RepeatedCycleComesBackToTheFirstFrameOnTime) {
    // The water ripple: 21 frames of 0.4 s, over and over (8.4 s a cycle).
    std::vector<TexturePtr> frames;
    for (int i = 1; i <= 21; ++i) frames.push_back(texture(("Water_Ani_" + std::to_string(i)).c_str(), 1));
    Stage stage;
    stage.sprite->runAction(act::repeatForever(act::animate(frames, 0.4f)));
    // 21 textures of 24 frames make 504: the last one covers 480 to 503, and 504 wraps. The check
    // ten cycles later would show drift adding up.
    EXPECT_EQ(stage.shownAt(503), "Water_Ani_21");
    EXPECT_EQ(stage.shownAt(504), "Water_Ani_1");
    EXPECT_EQ(stage.shownAt(504 * 10 + 24), "Water_Ani_2");
}

TEST(Animate, MissingFramesShowNothing) {
    testing::AssetFolder folder;
    folder.writePng("Boat_Fan_1_1.png", 4, 4);
    folder.writePng("Boat_Fan_1_3.png", 4, 4);
    Diagnostics diagnostics(false);
    AssetCatalog assets({folder.path()}, diagnostics);
    Stage stage;
    stage.sprite->runAction(act::animate(assets, {"Boat_Fan_1_1.png", "Boat_Fan_1_2.png", "Boat_Fan_1_3.png"}, 0.5f));
    EXPECT_EQ(stage.shownAt(1), "Boat_Fan_1_1.png");
    // 0.5 s is 30 frames. The missing texture keeps its time slot, so the third still arrives at
    // 60 and not at 30.
    EXPECT_EQ(stage.shownAt(30), "(none)");
    EXPECT_EQ(stage.sprite->contentSize(), Size(0, 0));
    EXPECT_EQ(stage.shownAt(60), "Boat_Fan_1_3.png");
    EXPECT_EQ(diagnostics.missing(), std::vector<std::string>{"Boat_Fan_1_2.png"});
}

}  // namespace
}  // namespace eng
