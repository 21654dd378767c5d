// A sprite drawn to its canvas edge shows a flat cut where the canvas ends, so every picture
// keeps a clear margin, except those meant to meet the screen's edge or a copy of themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/codec/png.hpp"

namespace {

namespace fs = std::filesystem;

// Full-screen backdrops, strips that tile or scroll into a copy of themselves, and pictures
// that stand at a screen edge or are cut along another picture's edge on purpose.
const std::set<std::string>& edgePictures() {
    static const std::set<std::string> names = {
        // Full-screen backdrops and foregrounds.
        "Sky_BackGround.png", "Dark_bg.png", "QX_SpaceScreenLandscape.png", "SpaceScreenLandscape.png",
        "MS_BG.png", "boat_selectiobg.png", "water_repeat.png", "water_repeat2.png", "Storm_BG.png",
        "Storm_water_repeat.png", "SV_Rain_1.png", "SV_Rain_2.png", "Storm_cloud.png", "Saving_People_bg.png",
        "Water_Part.png", "Dirty_Sea_BG.png", "bed_Sea_Cleanes_bg.png", "Fishing_bg1.png", "Puppy_bg.png",
        "Fruit_Home_bg.png", "Gift_Home_bg.png", "Mail_View_bg.png",
        // The pirate attack seen from Wendo's deck fills the screen.
        "Pirate_bg_1.png", "Pirate_bg_2.png", "Pirate_bg_3.png", "Pirate_bg_4.png", "Pirate_bg_5.png",
        "Pirate_bg_6.png",
        // The progress bar's fill, shown cut to the trip's share.
        "LS_Progress.png",
        // The pier runs off the screen's left edge; the claw's cable up off its top.
        "Package_Taking_house.png", "Use_machine_open.png", "Use_machine_close.png", "machine_UpPartOpen.png",
        // The menu's palm tree stands with its bush on the screen's bottom edge.
        "MS_Tree.png",
        // The sunbeams after the storm come down from behind the storm cloud at the screen's top.
        "Storm_rays.png",
        // A fish's box is what the hook must touch, so the fish reaches its canvas's edges; the
        // pointing hand's fingertip is its anchor on the top edge.
        "Fish_1.png", "Fish_2.png", "Fish_3.png", "Fish_4.png", "Fish_5.png", "Fish_6.png", "Fish_7.png", "Fish_8.png",
        "Hand_Indication.png",
        // Figures whose lower edge is always covered: Wendo's legs by the hull face (on deck and
        // fishing), the rescued people's by the hull face on deck and the near water on the sea
        // map, the pirate's by his ship's bulwark.
        "Common_Cher_BODY.png", "Pirate_body.png", "Fishing_Cher_body.png", "Saving_Cher_Front_1_1.png",
        "Saving_Cher_Front_1_2.png", "Saving_Cher_Front_1_3.png", "Saving_Cher_Front_1_4.png",
        "Saving_Cher_Front_2_1.png", "Saving_Cher_Front_2_2.png", "Saving_Cher_Front_2_3.png",
        "Saving_Cher_Front_2_4.png", "Saving_Cher_Front_3_1.png", "Saving_Cher_Front_3_2.png",
        "Saving_Cher_Front_3_3.png", "Saving_Cher_Front_3_4.png",
    };
    return names;
}

// Alpha (0..255) of a premultiplied ARGB pixel.
int alphaAt(const eng::Image& image, int x, int y) {
    return static_cast<int>(image.at(x, y) >> 24);
}

// How many pixels of the outermost ring of the canvas are more than faintly drawn.
int opaqueBorderPixels(const eng::Image& image) {
    constexpr int kFaint = 24;
    int count = 0;
    for (int x = 0; x < image.width; ++x) {
        count += alphaAt(image, x, 0) > kFaint;
        count += alphaAt(image, x, image.height - 1) > kFaint;
    }
    for (int y = 1; y + 1 < image.height; ++y) {
        count += alphaAt(image, 0, y) > kFaint;
        count += alphaAt(image, image.width - 1, y) > kFaint;
    }
    return count;
}

TEST(BorderMargin, NoSpriteIsCutByItsOwnCanvas) {
    const fs::path dir = WENDO_ASSET_DIR;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    std::vector<std::string> faults;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".png" || edgePictures().contains(name)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto image = eng::decodePng(bytes.data(), bytes.size());
        ASSERT_TRUE(image.has_value()) << name;
        ++checked;
        const int pixels = opaqueBorderPixels(*image);
        if (pixels > 0) faults.push_back(name + " (" + std::to_string(pixels) + ")");
    }
    std::sort(faults.begin(), faults.end());
    EXPECT_GT(checked, 300);
    EXPECT_TRUE(faults.empty()) << [&] {
        std::string list;
        for (const std::string& name : faults) list += "\n  " + name;
        return list;
    }();
}

// The check itself: a picture whose shape touches one edge is caught, one inside a margin is not.
TEST(BorderMargin, ATouchOfOneEdgeIsCaught) {
    eng::Image image(6, 5);
    image.pixels[2 * 6 + 2] = 0xFF000000u;
    EXPECT_EQ(opaqueBorderPixels(image), 0);
    image.pixels[2 * 6 + 5] = 0xFF000000u;
    EXPECT_EQ(opaqueBorderPixels(image), 1);
}

}  // namespace
