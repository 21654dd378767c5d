#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/codec/png.hpp"
#include "engine/core/image.hpp"

namespace eng::testing {

// A throw-away asset folder for one test: files are written into it by name and it is deleted
// with everything in it at the end.
class AssetFolder {
public:
    AssetFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wendo-assets-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
    }
    ~AssetFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(m_path / name, std::ios::binary) << bytes;
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        write(name, std::string(bytes.begin(), bytes.end()));
    }
    // A PNG of one opaque colour (0xAARRGGBB).
    void writePng(const std::string& name, int width, int height, std::uint32_t argb = 0xff2040c0u) const {
        write(name, encodePng(Image(width, height, argb)));
    }

private:
    std::filesystem::path m_path;
};

}  // namespace eng::testing
