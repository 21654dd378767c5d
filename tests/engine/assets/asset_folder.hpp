#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/codec/png.hpp"
#include "engine/core/image.hpp"
#include "tests/support/temporary_folder.hpp"

namespace eng::testing {

// A throw-away asset folder for one test: files are written into it by name and it is deleted
// with everything in it at the end.
class AssetFolder : public support::TemporaryFolder {
public:
    AssetFolder() : support::TemporaryFolder("wendo-assets") {}

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path() / name, std::ios::binary) << bytes;
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        write(name, std::string(bytes.begin(), bytes.end()));
    }
    // A PNG of one opaque colour (0xAARRGGBB).
    void writePng(const std::string& name, int width, int height, std::uint32_t argb = 0xff2040c0u) const {
        write(name, encodePng(Image(width, height, argb)));
    }
};

}  // namespace eng::testing
