#include "engine/assets/asset_catalog.hpp"

#include <gtest/gtest.h>

#include "tests/engine/assets/asset_folder.hpp"

namespace eng {
namespace {

using testing::AssetFolder;

TEST(AssetCatalog, ResolvesInTheFirstFolderThatHoldsTheName) {
    AssetFolder first, second;
    first.writePng("both.png", 2, 2);
    second.writePng("both.png", 3, 3);
    second.writePng("second.png", 4, 4);
    Diagnostics diagnostics(false);
    AssetCatalog assets({first.path(), second.path()}, diagnostics);

    EXPECT_EQ(assets.resolve("both.png"), first.path() / "both.png");
    EXPECT_EQ(assets.resolve("second.png"), second.path() / "second.png");
    EXPECT_FALSE(assets.exists("nowhere.png"));
    EXPECT_EQ(assets.texture("both.png")->width(), 2);
    EXPECT_TRUE(diagnostics.missing().empty());  // resolving alone reports nothing
}

TEST(AssetCatalog, RefusesNamesThatReachOutsideItsFolders) {
    AssetFolder outer;
    const auto inner = outer.path() / "assets";
    std::filesystem::create_directory(inner);
    outer.writePng("secret.png", 1, 1);  // reachable as "../secret.png" if names were trusted
    std::filesystem::create_directory(inner / "sub");
    Diagnostics diagnostics(false);
    AssetCatalog assets({inner}, diagnostics);

    const std::string absolute = (outer.path() / "secret.png").string();
    for (const std::string& name : {std::string("../secret.png"), std::string("sub/../../secret.png"), absolute,
                                    std::string("..\\secret.png"), std::string(""), std::string("."),
                                    std::string(".."), std::string("sub")}) {
        EXPECT_FALSE(assets.resolve(name)) << name;
        EXPECT_EQ(assets.texture(name), nullptr) << name;
        EXPECT_FALSE(assets.readBytes(name)) << name;
    }
}

TEST(AssetCatalog, SharesOneDecodedTexturePerFile) {
    AssetFolder folder;
    folder.writePng("Boat_1_1.png", 5, 3, 0xff00ff00u);
    Diagnostics diagnostics(false);
    AssetCatalog assets({folder.path()}, diagnostics);

    TexturePtr a = assets.texture("Boat_1_1.png");
    ASSERT_NE(a, nullptr);
    // A second request must not touch the file again: replace it and ask once more.
    folder.writePng("Boat_1_1.png", 9, 9);
    TexturePtr b = assets.texture("Boat_1_1.png");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->name, "Boat_1_1.png");
    EXPECT_EQ(a->width(), 5);
    EXPECT_EQ(a->height(), 3);
    EXPECT_EQ(a->texelAt(4, 2), 0xff00ff00u);
    EXPECT_FALSE(a->isCropped());  // nothing clear to drop
    EXPECT_EQ(assets.liveTextureCount(), 1u);
}

TEST(AssetCatalog, QueuedPicturesAreDecodedOneACallAndThenServedFromTheCache) {
    AssetFolder folder;
    folder.writePng("a.png", 2, 2);
    folder.writePng("b.png", 3, 3);
    Diagnostics diagnostics(false);
    AssetCatalog assets({folder.path()}, diagnostics);
    const TexturePtr early = assets.texture("a.png");

    // A picture already cached, or queued twice, costs no call; one not there yet waits
    // unreported until it comes.
    assets.queuePictures({"a.png", "late.png", "b.png", "b.png"});
    EXPECT_TRUE(assets.hasQueuedPictures());
    EXPECT_TRUE(assets.decodeQueued());
    EXPECT_EQ(assets.cachedTextureCount(), 2u);
    EXPECT_FALSE(assets.decodeQueued());
    EXPECT_TRUE(assets.hasQueuedPictures());
    EXPECT_TRUE(diagnostics.missing().empty());
    folder.writePng("late.png", 4, 4);
    EXPECT_TRUE(assets.decodeQueued());
    EXPECT_EQ(assets.cachedTextureCount(), 3u);
    EXPECT_FALSE(assets.decodeQueued());
    EXPECT_FALSE(assets.hasQueuedPictures());

    folder.writePng("b.png", 9, 9);  // the cached picture is served, not the file
    EXPECT_EQ(assets.texture("b.png")->width(), 3);
    EXPECT_EQ(assets.texture("a.png"), early);
}

TEST(AssetCatalog, PurgeForgetsOnlyTexturesNobodyHolds) {
    AssetFolder folder;
    folder.writePng("kept.png", 1, 1);
    folder.writePng("dropped.png", 1, 1);
    Diagnostics diagnostics(false);
    AssetCatalog assets({folder.path()}, diagnostics);

    TexturePtr kept = assets.texture("kept.png");
    (void)assets.texture("dropped.png");  // nobody keeps it
    EXPECT_EQ(assets.liveTextureCount(), 1u);
    EXPECT_EQ(assets.idleTextureCount(), 1u);
    folder.writePng("dropped.png", 7, 7);
    assets.purgeUnused();
    EXPECT_EQ(assets.idleTextureCount(), 0u);
    EXPECT_EQ(assets.texture("kept.png"), kept);
    TexturePtr reloaded = assets.texture("dropped.png");
    EXPECT_EQ(reloaded->width(), 7);  // decoded afresh
    EXPECT_EQ(assets.liveTextureCount(), 2u);
}

TEST(AssetCatalog, IdleTexturesPastTheBudgetGoLeastRecentlyUsedFirst) {
    AssetFolder folder;
    for (const char* name : {"held.png", "old.png", "recent.png", "new.png"}) folder.writePng(name, 8, 8);
    Diagnostics diagnostics(false);
    AssetCatalog assets({folder.path()}, diagnostics);
    assets.setIdleBudget(8 * 8 * 4);  // room for one idle picture

    const TexturePtr held = assets.texture("held.png");
    (void)assets.texture("old.png");
    (void)assets.texture("recent.png");
    (void)assets.texture("old.png");  // asked for again: now the more recent of the two idle ones
    // Redrawn on disk: a picture the catalog let go comes back at the new size.
    for (const char* name : {"held.png", "old.png", "recent.png"}) folder.writePng(name, 5, 5);
    (void)assets.texture("new.png");  // a miss: the idle ones are trimmed to the budget first
    EXPECT_EQ(assets.texture("held.png"), held);           // a held picture never goes
    EXPECT_EQ(assets.texture("old.png")->width(), 8);      // kept
    EXPECT_EQ(assets.texture("recent.png")->width(), 5);   // let go, decoded afresh
    assets.setIdleBudget(0);
    EXPECT_EQ(assets.idleTextureCount(), 0u);
    EXPECT_EQ(assets.liveTextureCount(), 1u);

    // A picture decoded ahead of its scene waits for it, whatever the budget.
    folder.writePng("ahead.png", 8, 8);
    assets.queuePictures({"ahead.png"});
    ASSERT_TRUE(assets.decodeQueued());
    folder.writePng("ahead.png", 5, 5);
    (void)assets.texture("new.png");  // a miss: all that is idle goes but the waiting picture
    EXPECT_EQ(assets.texture("ahead.png")->width(), 8);  // the scene finds it decoded
    (void)assets.texture("old.png");  // a miss: once asked for, it goes like any other
    EXPECT_EQ(assets.texture("ahead.png")->width(), 5);
}

// A folder of huge pictures cannot take all the memory: past the cap a picture is refused,
// said once, and served again once pictures held were let go.
TEST(AssetCatalog, PicturesPastTheHeldCapAreRefusedUntilThereIsRoom) {
    AssetFolder folder;
    for (const char* name : {"first.png", "second.png", "third.png"}) folder.writePng(name, 8, 8);
    Diagnostics diagnostics(false);
    AssetCatalog assets({folder.path()}, diagnostics);
    assets.setHeldCap(2 * 8 * 8 * 4);

    const TexturePtr first = assets.texture("first.png");
    TexturePtr second = assets.texture("second.png");
    ASSERT_TRUE(first && second);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(assets.texture("third.png"), nullptr);
    EXPECT_EQ(assets.heldBytes(), std::size_t(2 * 8 * 8 * 4));
    ASSERT_EQ(diagnostics.lines().size(), 1u);
    EXPECT_NE(diagnostics.lines()[0].find("refused third.png (8 x 8)"), std::string::npos) << diagnostics.lines()[0];

    second.reset();  // idle now: let go to make room
    EXPECT_NE(assets.texture("third.png"), nullptr);
    EXPECT_EQ(assets.texture("first.png"), first);
}

TEST(AssetCatalog, ReportsMissingAndBrokenFilesOncePerName) {
    AssetFolder folder;
    folder.write("broken.png", std::string("\x89PNG\r\n\x1a\nnot really", 18));
    folder.write("empty.png", std::string());
    Diagnostics diagnostics(false);
    AssetCatalog assets({folder.path()}, diagnostics);

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(assets.texture("missing.png"), nullptr);
        EXPECT_EQ(assets.texture("broken.png"), nullptr);
        EXPECT_EQ(assets.texture("empty.png"), nullptr);
        EXPECT_EQ(assets.font("missing.ttf"), nullptr);
        EXPECT_EQ(assets.font("broken.png"), nullptr);
    }
    EXPECT_EQ(diagnostics.missing(), (std::vector<std::string>{"missing.png", "broken.png", "empty.png", "missing.ttf"}));
    EXPECT_EQ(diagnostics.lines().size(), 4u);
}

TEST(AssetCatalog, ReadsRawBytes) {
    AssetFolder folder;
    const std::string bytes("plist\0with a zero", 17);
    folder.write("fallingstar.plist", bytes);
    Diagnostics diagnostics(false);
    AssetCatalog assets({folder.path()}, diagnostics);

    const auto read = assets.readBytes("fallingstar.plist");
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
    EXPECT_FALSE(assets.readBytes("tap button.mp3"));
    EXPECT_EQ(diagnostics.missing(), std::vector<std::string>{"tap button.mp3"});
}

TEST(AssetCatalog, LoadsAndSharesFonts) {
    // The game's own font, which every build ships.
    const std::filesystem::path shipped = std::filesystem::path(WENDO_ASSET_DIR) / "cartoonist_kooky.ttf";
    ASSERT_TRUE(std::filesystem::exists(shipped)) << "no font in " << WENDO_ASSET_DIR;
    AssetFolder folder;
    std::filesystem::copy_file(shipped, folder.path() / "cartoonist_kooky.ttf");
    Diagnostics diagnostics(false);
    AssetCatalog assets({folder.path()}, diagnostics);

    FontPtr font = assets.font("cartoonist_kooky.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(assets.font("cartoonist_kooky.ttf"), font);
    EXPECT_TRUE(diagnostics.missing().empty());
}

}  // namespace
}  // namespace eng
