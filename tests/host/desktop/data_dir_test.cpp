/*
 * Runs a table of environments through host::defaultDataDir and compares the folder it picks. The
 * environment is passed in as a lookup function, so the result depends on the table alone and not
 * on the machine running the test.
 */
#include "host/desktop/data_dir.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(DataDir, FollowsXdgThenHome) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<std::filesystem::path> expected;
    };
    const std::filesystem::path game = host::kDataFolderName;
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/kid"}}, "/x/data" / game},
        {{{"HOME", "/home/kid"}}, "/home/kid/.local/share" / game},
        // Empty or relative XDG values are not usable and fall back to HOME.
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/kid"}}, "/home/kid/.local/share" / game},
        {{{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/kid"}}, "/home/kid/.local/share" / game},
        {{{"XDG_DATA_HOME", "rel"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Answers like std::getenv: null for an unset name, which keeps unset apart from set but
        // empty. The pointer stays valid because it points into the table's own string.
        const auto getenv = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(host::defaultDataDir(getenv), c.expected);
    }
}

}  // namespace
