// Every asset the game can ask for is there and decodes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/codec/png.hpp"
#include "engine/particles/particle_config.hpp"
#include "engine/text/font.hpp"
#include "tests/support/game_harness.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A WAV starts with its RIFF header; an MP3 with an ID3 tag or an MPEG audio frame sync.
bool looksLikeSound(const std::vector<std::uint8_t>& bytes, const std::string& extension) {
    if (bytes.size() < 12) return false;
    if (extension == ".wav") return std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
    if (std::memcmp(bytes.data(), "ID3", 3) == 0) return true;
    return bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

TEST(Assets, EveryBuiltFileDecodes) {
    const fs::path dir = WENDO_ASSET_DIR;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        const std::vector<std::uint8_t> bytes = readFile(entry.path());
        SCOPED_TRACE(name);
        if (extension == ".png") {
            const auto image = eng::decodePng(bytes.data(), bytes.size());
            ASSERT_TRUE(image.has_value());
            EXPECT_GT(image->width, 0);
            EXPECT_GT(image->height, 0);
        } else if (extension == ".plist") {
            const auto config = eng::parseParticlePlist(bytes.data(), bytes.size());
            ASSERT_TRUE(config.has_value());
            EXPECT_TRUE(fs::exists(dir / config->textureFileName)) << config->textureFileName;
        } else if (extension == ".ttf") {
            EXPECT_NE(eng::Font::load(bytes), nullptr);
        } else if (extension == ".wav" || extension == ".mp3") {
            EXPECT_TRUE(looksLikeSound(bytes, extension));
        } else {
            continue;
        }
        ++checked;
    }
    EXPECT_GT(checked, 300);
}

// Opens every scene of the game and lets it play its opening script: nothing it asks for is missing.
TEST(Assets, NoSceneAsksForAMissingName) {
    support::Game game;
    ASSERT_TRUE(game.launch());
    game.driver().runFor(4.5);
    // What a trip has chosen by the time these scenes run.
    WhichBoatSelected = 4;
    WhichPackate = 2;
    WhichFood = 3;
    for (const std::string& name : app::sceneTable().names()) {
        ASSERT_TRUE(game.open(name)) << name;
        game.driver().runFor(12.0);
    }
    EXPECT_EQ(game.driver().diagnostics().missing(), std::vector<std::string>{});
}

}  // namespace
