// The first launch killed part way, in child processes: native builds only (the browser build's
// tests run under Node, which cannot fork).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "app/app_delegate.hpp"
#include "engine/settings/file_settings_store.hpp"
#include "tests/engine/settings/killing_ops.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/temporary_folder.hpp"

namespace {

using Entries = std::map<std::string, eng::SettingsStore::Value>;

// The first launch on a real settings file, killed before each of its file system calls in
// turn: the next launch finds none of the first launch's values, or all of them.
TEST(Launch, KilledAnywhereInTheFirstLaunchLeavesNoneOrAllOfItsValues) {
    const Entries firstLaunch{{"FirstTimeLaunch", true},
                              {"HowMuchStikerUnlock", 7},
                              {"isFirstTimeOnBoat", false},
                              {"FirstTimeMove", false}};
    int kills = 0;
    for (int step = 0;; ++step) {
        support::TemporaryFolder folder;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            support::Game game;
            eng::FileSettingsStore store(folder.path(), game.services().diagnostics, test::killedBeforeStep(step));
            const eng::Services& s = game.services();
            eng::Services services{s.director, s.assets, s.audio, store, s.random, s.host, s.renderer, s.diagnostics};
            app::AppDelegate launched(services, game.push());
            _exit(launched.applicationDidFinishLaunching() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        eng::Diagnostics diagnostics(false);
        const eng::FileSettingsStore next(folder.path(), diagnostics);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(next.entries(), firstLaunch);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++kills;
        ASSERT_TRUE(next.entries().empty() || next.entries() == firstLaunch) << "killed before step " << step;
    }
    EXPECT_GE(kills, 8);
}


}  // namespace
