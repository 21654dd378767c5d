// The boat pictures fit the places the scenes show them in.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/png.hpp"

namespace {

namespace fs = std::filesystem;

// Game y (up from the canvas bottom) of the ripple's waterline on the hull in boat selection:
// the ripple at (512, 384) over a boat at (497, 488) on a 542 tall canvas.
constexpr int kSelectionWaterline = 384 - (488 - 542 / 2);
// The sea map's progress frame (660 x 84 at (514, 120), squeezed to 0.8) over the hull at
// (212, 347), squeezed the same way: the canvas corner it covers, x from here on, y below.
constexpr int kProgressFromX = static_cast<int>((514 - 660 * 0.8 / 2 - 212) / 0.8 + 637 / 2.0);
constexpr int kProgressBelowY = static_cast<int>(120 + 84 / 2 - (347 - 542 / 2));

std::optional<eng::Image> picture(const std::string& name) {
    std::ifstream in(fs::path(WENDO_ASSET_DIR) / name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return eng::decodePng(bytes.data(), bytes.size());
}

bool drawn(const eng::Image& image, int x, int gameY) {
    return (image.pixels[static_cast<std::size_t>((image.height - 1 - gameY) * image.width + x)] >> 24) >= 128;
}

TEST(BoatArt, MostOfTheStickerFaceStandsAboveTheWaterAndNothingLiesUnderTheProgressBar) {
    for (int boat = 1; boat <= 7; ++boat) {
        SCOPED_TRACE("boat " + std::to_string(boat));
        const auto face = picture("Boat_" + std::to_string(boat) + "_2.png");
        const auto body = picture("Boat_" + std::to_string(boat) + "_1.png");
        ASSERT_TRUE(face && body);
        ASSERT_EQ(face->width, body->width);
        ASSERT_EQ(face->height, body->height);
        long faceAll = 0, faceAbove = 0, bodyOnly = 0, underBar = 0;
        for (int y = 0; y < face->height; ++y) {
            for (int x = 0; x < face->width; ++x) {
                const bool onFace = drawn(*face, x, y);
                faceAll += onFace;
                faceAbove += onFace && y >= kSelectionWaterline;
                bodyOnly += !onFace && drawn(*body, x, y);
                underBar += (onFace || drawn(*body, x, y)) && x >= kProgressFromX && y < kProgressBelowY;
            }
        }
        EXPECT_GT(faceAbove * 2, faceAll) << faceAbove << " of " << faceAll;
        // What the body shows beside the face is only the deck's edge, not a side of its own
        // that a sticker would fall through.
        EXPECT_LT(bodyOnly * 10, faceAll) << bodyOnly;
        EXPECT_EQ(underBar, 0);
    }
}

}  // namespace
