#include "engine/scene/label.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/asset_catalog.hpp"
#include "tests/engine/assets/asset_folder.hpp"

namespace eng {
namespace {

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game's own font, which every build ships.
        const std::filesystem::path shipped = std::filesystem::path(WENDO_ASSET_DIR) / "cartoonist_kooky.ttf";
        ASSERT_TRUE(std::filesystem::exists(shipped)) << "no font in " << WENDO_ASSET_DIR;
        std::filesystem::copy_file(shipped, folder.path() / "cartoonist_kooky.ttf");
    }
    testing::AssetFolder folder;
    Diagnostics diagnostics{false};
    AssetCatalog assets{{folder.path()}, diagnostics};
};

TEST_F(LabelTest, ContentSizeIsTheRenderedText) {
    auto one = Label::createWithTTF(assets, "Hi Wendo.", "cartoonist_kooky.ttf", 20);
    auto two = Label::createWithTTF(assets, "Hi Wendo.\nPlease take this", "cartoonist_kooky.ttf", 20);
    ASSERT_NE(one->texture(), nullptr);
    EXPECT_EQ(one->contentSize(), Size(float(one->texture()->width()), float(one->texture()->height())));
    EXPECT_GT(one->contentSize().width, 40.0f);
    EXPECT_GT(two->contentSize().height, one->contentSize().height * 1.5f);  // "\n" breaks the line
    EXPECT_EQ(one->fontSize(), 20.0f);

    auto big = Label::createWithTTF(assets, "Hi Wendo.", "cartoonist_kooky.ttf", 40);
    // Doubling the font size should about double the height; the factor of 1.6 leaves room for
    // rounding in the font's metrics.
    EXPECT_GT(big->contentSize().height, one->contentSize().height * 1.6f);  // a point is a pixel
}

TEST_F(LabelTest, SetStringAndColourRenderAgain) {
    auto label = Label::createWithTTF(assets, "I", "cartoonist_kooky.ttf", 25);
    const Size before = label->contentSize();
    label->setString("I am lost. Please help me");
    EXPECT_GT(label->contentSize().width, before.width * 5);
    EXPECT_EQ(label->string(), "I am lost. Please help me");

    EXPECT_EQ(label->textColor(), (Color4B{255, 255, 255, 255}));
    label->setTextColor({0, 64, 156, 255});
    // The most opaque pixel carries the colour (premultiplied, so exact where alpha is full).
    std::uint32_t best = 0;
    // Pixels hold alpha in the top byte, then red, green and blue. Partly covered edge pixels have
    // scaled-down colours, so only a fully opaque one reads 0xff00409c, which is 0, 64, 156.
    for (std::uint32_t p : label->texture()->image.pixels)
        if ((p >> 24) > (best >> 24)) best = p;
    EXPECT_EQ(best, 0xff00409cu);

    label->setString("");
    // Empty text leaves no texture at all, so code that uses texture() must expect null.
    EXPECT_EQ(label->texture(), nullptr);
    EXPECT_EQ(label->contentSize(), Size(0, 0));
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabel) {
    auto label = Label::createWithTTF(assets, "text", "no_such_font.ttf", 20);
    EXPECT_EQ(label->texture(), nullptr);
    EXPECT_EQ(label->contentSize(), Size(0, 0));
    // The text is kept even though nothing could be rendered, and the missing font is recorded by
    // name.
    EXPECT_EQ(label->string(), "text");
    EXPECT_EQ(diagnostics.missing(), std::vector<std::string>{"no_such_font.ttf"});
}

}  // namespace
}  // namespace eng
