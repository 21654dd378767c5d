#include "host/desktop/data_dir.hpp"


namespace host {

std::optional<std::filesystem::path> defaultDataDir(const std::function<const char*(const char*)>& getenv) {
    // Relative values are ignored, as the XDG rules say: they would move with the working folder.
    if (const char* xdg = getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / kDataFolderName;
    if (const char* home = getenv("HOME"); home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / kDataFolderName;
    return std::nullopt;
}

}  // namespace host
