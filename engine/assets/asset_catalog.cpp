#include "engine/assets/asset_catalog.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/codec/png.hpp"

namespace eng {

namespace {

// Asset names are plain file names: anything that could reach outside the asset folders is
// refused before the file system sees it.
bool isPlainName(const std::string& name) {
    // The ".." test matches anywhere, so "a..b.png" is refused too.
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    for (const char ch : name)
        if (ch == '/' || ch == '\\' || ch == ':' || ch == '\0') return false;
    return true;
}

// Larger than any file the game ships; a bigger one is treated as broken.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(256) << 20;

std::size_t pixelBytes(const Texture& texture) {
    return texture.image.pixels.size() * sizeof(std::uint32_t);
}

}  // namespace

AssetCatalog::AssetCatalog(std::vector<std::filesystem::path> searchDirs, Diagnostics& diagnostics)
    : m_dirs(std::move(searchDirs)), m_diagnostics(diagnostics) {}

std::optional<std::filesystem::path> AssetCatalog::resolve(const std::string& name) const {
    if (!isPlainName(name)) return std::nullopt;
    for (const auto& dir : m_dirs) {
        std::filesystem::path candidate = dir / name;
        // With an error code the check does not throw: a folder that cannot be read counts as not
        // holding the file, and the search goes on.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> AssetCatalog::readBytes(const std::string& name) const {
    const auto path = resolve(name);
    if (!path) {
        m_diagnostics.reportMissing(name);
        return std::nullopt;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(*path, ec);
    std::ifstream in(*path, std::ios::binary);
    // Exactly 256 MiB still passes. The size is checked before the buffer is allocated.
    if (ec || size > kMaxFileBytes || !in) {
        m_diagnostics.reportMissing(name);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // An empty file is a success with no bytes; a file that shrank after it was measured fails the
    // read.
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        m_diagnostics.reportMissing(name);
        return std::nullopt;
    }
    return bytes;
}

TexturePtr AssetCatalog::texture(const std::string& name) {
    m_lastUse[name] = ++m_uses;
    m_aheadOfUse.erase(name);
    if (auto it = m_textures.find(name); it != m_textures.end()) return it->second;
    trimIdle(m_idleBudget);
    TexturePtr texture;
    if (const auto bytes = readBytes(name)) {
        if (auto image = decodePng(bytes->data(), bytes->size())) {
            texture = std::make_shared<Texture>();
            texture->image = std::move(*image);
            texture->name = name;
            cropToVisible(*texture);
            // Pictures kept only for a scene coming back go first.
            if (heldBytes() + pixelBytes(*texture) > m_heldCap) trimIdle(0);
            if (heldBytes() + pixelBytes(*texture) > m_heldCap) {
                if (m_refused.insert(name).second)
                    m_diagnostics.log("assets: refused " + name + " (" + std::to_string(texture->image.width) + " x " +
                                      std::to_string(texture->image.height) + "): the pictures held would pass " +
                                      std::to_string(m_heldCap >> 20) + " MB");
                return nullptr;
            }
        } else {
            m_diagnostics.reportMissing(name);
        }
    }
    m_textures.emplace(name, texture);
    return texture;
}

FontPtr AssetCatalog::font(const std::string& name) {
    // Fonts have no budget and stay cached as long as the catalog lives.
    if (auto it = m_fonts.find(name); it != m_fonts.end()) return it->second;
    FontPtr font;
    if (auto bytes = readBytes(name)) {
        font = Font::load(std::move(*bytes));
        if (!font) m_diagnostics.reportMissing(name);
    }
    m_fonts.emplace(name, font);
    return font;
}

void AssetCatalog::queuePictures(const std::vector<std::string>& names) {
    m_queued.insert(m_queued.end(), names.begin(), names.end());
}

bool AssetCatalog::decodeQueued() {
    for (auto it = m_queued.begin(); it != m_queued.end();) {
        if (m_textures.contains(*it)) {
            it = m_queued.erase(it);
            continue;
        }
        // A picture still on its way (a package the browser is fetching) stays queued: decoding
        // it now would keep it missing for good.
        if (!resolve(*it)) {
            ++it;
            continue;
        }
        const std::string name = std::move(*it);
        m_queued.erase(it);
        texture(name);
        m_aheadOfUse.insert(name);
        return true;
    }
    return false;
}

std::size_t AssetCatalog::liveTextureCount() const {
    std::size_t live = 0;
    for (const auto& [name, texture] : m_textures)
        if (texture && texture.use_count() > 1) ++live;
    return live;
}

std::size_t AssetCatalog::idleTextureCount() const {
    std::size_t idle = 0;
    for (const auto& [name, texture] : m_textures)
        if (texture && texture.use_count() == 1) ++idle;
    return idle;
}

// Counts pictures decoded ahead too, which trimIdle leaves out, so the result can stay above the
// budget after a trim.
std::size_t AssetCatalog::idleBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, texture] : m_textures)
        if (texture && texture.use_count() == 1) bytes += pixelBytes(*texture);
    return bytes;
}

std::size_t AssetCatalog::heldBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, texture] : m_textures)
        if (texture) bytes += pixelBytes(*texture);
    return bytes;
}

void AssetCatalog::setIdleBudget(std::size_t bytes) {
    m_idleBudget = bytes;
    trimIdle(m_idleBudget);
}

void AssetCatalog::trimIdle(std::size_t budget) {
    std::vector<std::pair<std::uint64_t, std::string>> idle;
    std::size_t bytes = 0;
    for (const auto& [name, texture] : m_textures) {
        if (!texture || texture.use_count() != 1 || m_aheadOfUse.contains(name)) continue;
        idle.emplace_back(m_lastUse[name], name);
        bytes += pixelBytes(*texture);
    }
    if (bytes <= budget) return;
    std::sort(idle.begin(), idle.end());
    for (const auto& [use, name] : idle) {
        if (bytes <= budget) break;
        auto it = m_textures.find(name);
        bytes -= pixelBytes(*it->second);
        m_textures.erase(it);
        m_lastUse.erase(name);
    }
}

// Looks at neither the budget nor the decoded-ahead marks, unlike trimIdle.
void AssetCatalog::purgeUnused() {
    // Remembered misses stay: they cost nothing and spare the file system another look.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
}

}  // namespace eng
