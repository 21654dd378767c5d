/*
 * Checks that a sprite takes its size, file name and texture from the image it loads through the
 * asset catalog, and what it holds when that image is missing. Real PNG files in a temporary
 * folder back the catalog.
 */
#include "engine/scene/sprite.hpp"

#include <gtest/gtest.h>

#include "engine/assets/asset_catalog.hpp"
#include "tests/engine/assets/asset_folder.hpp"

namespace eng {
namespace {

using testing::AssetFolder;

TEST(Sprite, TakesItsSizeFromItsImageAndSharesIt) {
    AssetFolder folder;
    folder.writePng("Back_Btn.png", 80, 60);
    folder.writePng("Gift_Open_Box.png", 120, 90);
    Diagnostics diagnostics(false);
    AssetCatalog assets({folder.path()}, diagnostics);

    auto a = Sprite::create(assets, "Back_Btn.png");
    auto b = Sprite::create(assets, "Back_Btn.png");
    EXPECT_EQ(a->contentSize(), Size(80, 60));
    EXPECT_EQ(a->file(), "Back_Btn.png");
    // Both sprites hold the same texture object, so the image is loaded once for the two of them.
    EXPECT_EQ(a->texture(), b->texture());

    a->setTexture(assets, "Gift_Open_Box.png");
    EXPECT_EQ(a->contentSize(), Size(120, 90));
    EXPECT_EQ(a->file(), "Gift_Open_Box.png");

    auto c = Sprite::createWithTexture(b->texture());
    EXPECT_EQ(c->contentSize(), Size(80, 60));
    // The name comes from the texture itself, as no file name is passed here.
    EXPECT_EQ(c->file(), "Back_Btn.png");
}

TEST(Sprite, MissingImageGivesAnEmptySpriteAndOneDiagnosticPerName) {
    AssetFolder folder;
    folder.writePng("here.png", 10, 10);
    Diagnostics diagnostics(false);
    AssetCatalog assets({folder.path()}, diagnostics);

    auto a = Sprite::create(assets, "Boat_9_1.png");
    auto b = Sprite::create(assets, "Boat_9_1.png");
    auto c = Sprite::create(assets, "here.png");
    // A failed change must also drop the old texture and size, rather than leave the 10 x 10
    // picture in place under a new name.
    c->setTexture(assets, "Boat_9_2.png");
    for (const Sprite* s : {a.get(), b.get(), c.get()}) {
        EXPECT_EQ(s->texture(), nullptr);
        EXPECT_EQ(s->contentSize(), Size(0, 0));
        EXPECT_EQ(s->boundingBox().size, Size(0, 0));
    }
    EXPECT_EQ(a->file(), "Boat_9_1.png");
    EXPECT_EQ(c->file(), "Boat_9_2.png");
    // Three failed requests give two entries, because the second request for the same name is not
    // reported again.
    EXPECT_EQ(diagnostics.missing(), (std::vector<std::string>{"Boat_9_1.png", "Boat_9_2.png"}));
    EXPECT_EQ(diagnostics.lines().size(), 2u);
}

}  // namespace
}  // namespace eng
