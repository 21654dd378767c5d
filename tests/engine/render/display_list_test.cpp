#include "engine/render/display_list.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/assets/asset_catalog.hpp"
#include "engine/core/random.hpp"
#include "engine/render/damage.hpp"
#include "engine/render/node_painter.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/draw_node.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/progress_bar.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/engine/assets/asset_folder.hpp"

namespace eng {
namespace {

constexpr int kWidth = 96, kHeight = 64;

TexturePtr picture(int w, int h, std::uint32_t color) {
    auto t = std::make_shared<Texture>();
    t->image = Image(w, h, color);
    return t;
}

// A picture whose texels differ, so that flips and sampling show.
TexturePtr stripes(int w, int h) {
    TexturePtr t = picture(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->image.row(y)[x] = 0xff000000u | std::uint32_t(x * 40) << 16 | std::uint32_t(y * 50);
    return t;
}

// Which fields of two looks differ, in the order of NodeLook::fields().
template <class Tuple, std::size_t... I>
std::vector<bool> differing(const Tuple& a, const Tuple& b, std::index_sequence<I...>) {
    return {(std::get<I>(a) != std::get<I>(b))...};
}

using LookFields = decltype(std::declval<NodeLook>().fields());
constexpr std::size_t kLookFields = std::tuple_size_v<LookFields>;

// One node of every kind that draws, apart over a grey background, shown by a director.
struct EveryKind {
    EveryKind() {
        folder.write("spark.plist", std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                                "<key>maxParticles</key><integer>10</integer>"
                                                "<key>particleLifespan</key><real>5</real>"
                                                "<key>emissionRate</key><real>60</real>"
                                                "<key>startParticleSize</key><real>4</real>"
                                                "<key>speed</key><real>30</real>"
                                                "<key>startColorAlpha</key><real>1</real>"
                                                "<key>startColorRed</key><real>1</real>"
                                                "<key>textureFileName</key><string>dot.png</string>"
                                                "</dict></plist>"));
        folder.writePng("dot.png", 4, 4, 0xffffffffu);
        director.setDesignResolutionSize({kWidth, kHeight}, ResolutionPolicy::ExactFit);
        auto owned = std::make_unique<Scene>();
        Scene& scene = *owned;
        scene.addChild(Sprite::createWithTexture(picture(kWidth, kHeight, 0xff808080u)))->setAnchorPoint({0, 0});
        sprite = scene.addChild(Sprite::createWithTexture(stripes(5, 4)));
        sprite->setPosition(10.5f, 50);
        sprite->setScale(1.5f);
        label = scene.addChild(Label::createWithTTF(fonts, "a", "cartoonist_kooky.ttf", 14));
        label->setPosition(40, 50);
        bar = scene.addChild(ProgressBar::create(stripes(8, 3)));
        bar->setPosition(70, 50);
        bar->setPercentage(50);
        segments = scene.addChild(DrawNode::create());
        segments->drawSegment({5, 10}, {30, 20}, 1.5f, {1, 1, 0, 1});
        particles = scene.addChild(ParticleSystem::create(sparkAssets, random, "spark.plist"));
        particles->setPosition(60, 15);
        director.runWithScene(std::move(owned));
        particles->advance(0.1f);
    }

    // The frame as a whole redraw draws it.
    Image frame() {
        Image image(kWidth, kHeight);
        Renderer().renderFrame(director, image);
        return image;
    }
    void list(std::vector<DrawItem>& items) {
        const Node& scene = *director.view().scene;
        listDrawing(scene, Affine{1, 0, 0, -1, 0, float(kHeight)} * scene.nodeToParentTransform(), {0, 0, kWidth, kHeight},
                    items);
    }

    Diagnostics diagnostics{false};
    AssetCatalog fonts{{WENDO_ASSET_DIR}, diagnostics};
    testing::AssetFolder folder;
    AssetCatalog sparkAssets{{folder.path()}, diagnostics};
    Random random{5};
    Director director;
    Sprite* sprite;
    Label* label;
    ProgressBar* bar;
    DrawNode* segments;
    ParticleSystem* particles;
};

// Every property the draw functions read, changed on its own: each changes pixels, and each
// pixel that changed lies in the damage the display list finds. Together the changes reach every
// field of a node's look, so a field added without a change here fails.
TEST(DisplayList, EveryDrawnPropertyChangedIsDamage) {
    struct Change {
        const char* name;
        std::function<void(EveryKind&)> apply;
    };
    const Change changes[] = {
        {"sprite moved", [](EveryKind& k) { k.sprite->setPosition(12, 48); }},
        {"sprite turned", [](EveryKind& k) { k.sprite->setRotation(20); }},
        {"sprite scaled", [](EveryKind& k) { k.sprite->setScale(2, 1); }},
        {"sprite anchor", [](EveryKind& k) { k.sprite->setAnchorPoint({0, 0}); }},
        {"sprite hidden", [](EveryKind& k) { k.sprite->setVisible(false); }},
        {"sprite under the background", [](EveryKind& k) { k.sprite->setLocalZOrder(-1); }},
        {"sprite picture", [](EveryKind& k) { k.sprite->setTexture(picture(5, 4, 0xff00ff00u)); }},
        {"sprite sampling", [](EveryKind& k) { k.sprite->texture()->nearest = !k.sprite->texture()->nearest; }},
        {"sprite opacity", [](EveryKind& k) { k.sprite->setOpacity(90); }},
        {"sprite tint", [](EveryKind& k) { k.sprite->setColor({255, 0, 0}); }},
        {"sprite flipped across", [](EveryKind& k) { k.sprite->setFlippedX(true); }},
        {"sprite flipped upside down", [](EveryKind& k) { k.sprite->setFlippedY(true); }},
        {"sprite blend", [](EveryKind& k) { k.sprite->setBlendFunc(BlendFunc::additive()); }},
        {"label text", [](EveryKind& k) { k.label->setString("b"); }},
        {"label colour", [](EveryKind& k) { k.label->setTextColor({255, 0, 0, 255}); }},
        {"label opacity", [](EveryKind& k) { k.label->setOpacity(60); }},
        {"bar fills", [](EveryKind& k) { k.bar->setPercentage(80); }},
        {"bar midpoint", [](EveryKind& k) { k.bar->setMidpoint({1, 0}); }},
        {"bar opacity", [](EveryKind& k) { k.bar->setOpacity(60); }},
        {"segment added", [](EveryKind& k) { k.segments->drawSegment({40, 5}, {50, 12}, 1.0f, {0, 1, 1, 1}); }},
        {"segments cleared", [](EveryKind& k) { k.segments->clear(); }},
        {"segments opacity", [](EveryKind& k) { k.segments->setOpacity(60); }},
        {"particles fly on", [](EveryKind& k) { k.particles->advance(0.2f); }},
        {"particles opacity", [](EveryKind& k) { k.particles->setOpacity(60); }},
    };
    std::vector<bool> reached(kLookFields, false);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        EveryKind k;
        std::vector<DrawItem> before, now;
        k.list(before);
        const Image was = k.frame();
        change.apply(k);
        k.list(now);
        const Image is = k.frame();
        ASSERT_NE(was.pixels, is.pixels) << "the change shows";

        Damage damage({0, 0, kWidth, kHeight});
        addChanges(before, now, damage);
        int missed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (was.at(x, y) == is.at(x, y)) continue;
                bool inside = false;
                for (const PixelRect& r : damage.rects()) inside |= x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
                missed += inside ? 0 : 1;
            }
        EXPECT_EQ(missed, 0) << "changed pixels outside the damage";

        for (const DrawItem& item : now)
            for (const DrawItem& old : before) {
                if (item.id != old.id) continue;
                const std::vector<bool> diff =
                    differing(item.look.fields(), old.look.fields(), std::make_index_sequence<kLookFields>());
                for (std::size_t i = 0; i < kLookFields; ++i) reached[i] = reached[i] || diff[i];
                // `moving`, the last field, stands for a change every frame on its own.
                reached.back() = reached.back() || item.look.moving;
            }
    }
    for (std::size_t i = 0; i < kLookFields; ++i) EXPECT_TRUE(reached[i]) << "no change reaches field " << i << " of the look";
}

}  // namespace
}  // namespace eng
