/*
 * Checks how the desktop host picks its default asset folder and how it reports a folder it cannot
 * use. Both tests lay out real folders under a temporary root, since the answers depend on what
 * exists on disk.
 */
#include "host/desktop/asset_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temporary_folder.hpp"

namespace {

namespace fs = std::filesystem;

TEST(AssetDir, InstalledGameReadsBesideItsProgramAndTheBuildsReadsTheBuildFolder) {
    support::TemporaryFolder root;
    const fs::path build = root.path() / "build";
    const fs::path prefix = root.path() / "prefix";
    fs::create_directories(build);
    fs::create_directories(prefix / "bin");
    const fs::path relative = "../share/wendos-boat-trip";

    // A program inside the build folder gets the build's asset path unchanged. One elsewhere gets
    // the relative path resolved from its own folder: prefix/bin with ../share becomes
    // prefix/share. Paths compare by their text, so the result must have the .. folded away. The
    // program files themselves are not created.
    EXPECT_EQ(host::defaultAssetDir(build / "wendo", build, "/elsewhere/assets", relative), "/elsewhere/assets");
    EXPECT_EQ(host::defaultAssetDir(prefix / "bin" / "wendo", build, "/elsewhere/assets", relative),
              prefix / "share" / "wendos-boat-trip");
    // A build tree that is gone cannot claim the program.
    fs::remove_all(build);
    EXPECT_EQ(host::defaultAssetDir(prefix / "bin" / "wendo", build, "/elsewhere/assets", relative),
              prefix / "share" / "wendos-boat-trip");
}

TEST(AssetDir, MissingEmptyOrNotAFolderIsAProblemNamingIt) {
    support::TemporaryFolder root;
    const fs::path empty = root.path() / "empty";
    const fs::path file = root.path() / "file";
    const fs::path good = root.path() / "good";
    fs::create_directories(empty);
    fs::create_directories(good);
    std::ofstream(file) << "x";
    // One file of a single byte is enough for the folder to pass as not empty.
    std::ofstream(good / "Boat_1_1.png") << "x";

    const struct {
        fs::path dir;
        const char* says;
    } cases[] = {{root.path() / "none", "does not exist"}, {empty, "is empty"}, {file, "is not a folder"}};
    for (const auto& c : cases) {
        const auto problem = host::assetDirProblem(c.dir);
        // The result holds a message only when there is a problem, so this has to stop the test
        // before the message is dereferenced.
        ASSERT_TRUE(problem) << c.dir;
        EXPECT_NE(problem->find(c.dir.string()), std::string::npos) << *problem;
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    }
    EXPECT_FALSE(host::assetDirProblem(good));
}

}  // namespace
