/*
 * Counts descriptor links whose target starts with "socket:", as Linux names them; links that
 * cannot be read are skipped, and an unreadable folder gives 0.
 */
#include "tools/open_sockets.hpp"

#include <filesystem>
#include <string>
#include <system_error>

namespace tools {

int openSocketCount() {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        const std::string target = std::filesystem::read_symlink(entry.path(), linkError).string();
        if (!linkError && target.rfind("socket:", 0) == 0) ++n;
    }
    return n;
}

}  // namespace tools
