#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/diagnostics.hpp"
#include "engine/core/image.hpp"
#include "engine/text/font.hpp"

namespace eng {

// Finds the game's asset files by name and loads them once. Names are plain file names such as
// "Boat_1_2.png" or "tap button.mp3"; a name with a folder part, "..", or an absolute path is
// rejected. Every name that cannot be found or decoded is reported once to the diagnostics.
class AssetCatalog {
public:
    static constexpr std::size_t kDefaultIdleBudget = std::size_t(48) << 20;
    // Every picture the game has together takes about 300 MB decoded.
    static constexpr std::size_t kDefaultHeldCap = std::size_t(1) << 30;

    AssetCatalog(std::vector<std::filesystem::path> searchDirs, Diagnostics& diagnostics);

    // Full path of `name` in the first search folder that holds it.
    std::optional<std::filesystem::path> resolve(const std::string& name) const;
    bool exists(const std::string& name) const { return resolve(name).has_value(); }

    // The decoded texture of a PNG file, shared by every caller; null when missing or broken,
    // or when holding it would take the pictures held past the cap (tried again when asked
    // again, since pictures may have been let go by then).
    TexturePtr texture(const std::string& name);
    // A TrueType face, shared; null when missing or broken.
    FontPtr font(const std::string& name);
    // The raw bytes of a file (particle definitions, sounds); nothing when missing.
    std::optional<std::vector<std::uint8_t>> readBytes(const std::string& name) const;

    // Pictures a coming scene will draw, decoded ahead of it one at a time (decodeQueued), so
    // that it builds without waiting on the decoder. Each decoded picture stays cached as if
    // the scene had asked for it.
    void queuePictures(const std::vector<std::string>& names);
    // Decodes the next queued picture not yet cached; false when none was left. A picture not
    // in the folders yet stays queued, unreported, for a later call.
    bool decodeQueued();
    bool hasQueuedPictures() const { return !m_queued.empty(); }
    // Pictures cached so far, misses not counted.
    std::size_t cachedTextureCount() const { return liveTextureCount() + idleTextureCount(); }

    // Textures still used outside the catalog (for leak checks).
    std::size_t liveTextureCount() const;
    // Cached textures nobody else holds: what purgeUnused would let go.
    std::size_t idleTextureCount() const;
    // Forgets textures nobody else holds.
    void purgeUnused();
    // How many bytes of pixels the catalog keeps in textures nobody else holds, so that a scene
    // coming back finds its pictures decoded. Past it, each new picture makes the catalog let go
    // of the idle ones used longest ago. The pictures of the scenes on screen, and those decoded
    // ahead of a coming scene until it asks for them, are never let go.
    void setIdleBudget(std::size_t bytes);
    std::size_t idleBytes() const;
    // How many bytes of pixels all the pictures held may take, so that a folder of huge
    // pictures cannot take all the memory there is: past it a picture is refused and reported.
    void setHeldCap(std::size_t bytes) { m_heldCap = bytes; }
    std::size_t heldBytes() const;

    Diagnostics& diagnostics() { return m_diagnostics; }
    const std::vector<std::filesystem::path>& searchDirs() const { return m_dirs; }

private:
    // Lets go of idle textures, those used longest ago first, until they fit `budget`.
    void trimIdle(std::size_t budget);

    std::vector<std::filesystem::path> m_dirs;
    Diagnostics& m_diagnostics;
    std::map<std::string, TexturePtr> m_textures;  // null entries remember misses
    std::map<std::string, std::uint64_t> m_lastUse;  // by the use counter below
    std::uint64_t m_uses = 0;
    std::size_t m_idleBudget = kDefaultIdleBudget;
    std::size_t m_heldCap = kDefaultHeldCap;
    std::set<std::string> m_refused;  // reported once each
    std::map<std::string, FontPtr> m_fonts;
    std::deque<std::string> m_queued;
    std::set<std::string> m_aheadOfUse;  // decoded from the queue, not asked for yet: never trimmed
};

}  // namespace eng
