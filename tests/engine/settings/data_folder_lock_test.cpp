#include "engine/settings/data_folder_lock.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/temporary_folder.hpp"

namespace {

namespace fs = std::filesystem;

// A second process holds the folder until it is killed with SIGKILL: no clean-up of its own
// runs, and the folder must be free all the same.
TEST(DataFolderLock, OneProcessAtATimeAndAKilledOneFreesTheFolder) {
    support::TemporaryFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const eng::DataFolderLock lock(folder.path());
        const char held = lock.state() == eng::DataFolderLock::State::Held ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'y');
    {
        const eng::DataFolderLock second(folder.path());
        EXPECT_EQ(second.state(), eng::DataFolderLock::State::Busy);
        EXPECT_NE(second.problem().find("already open"), std::string::npos) << second.problem();
    }
    ASSERT_EQ(kill(holder, SIGKILL), 0);
    ASSERT_EQ(waitpid(holder, nullptr, 0), holder);

    const eng::DataFolderLock after(folder.path());
    EXPECT_EQ(after.state(), eng::DataFolderLock::State::Held);
    EXPECT_TRUE(after.problem().empty());
    // Within one process too, a second copy of the lock finds the folder taken.
    EXPECT_EQ(eng::DataFolderLock(folder.path()).state(), eng::DataFolderLock::State::Busy);
}

TEST(DataFolderLock, PlantedEntryAtTheLocksNameIsNeitherFollowedNorWaitedOn) {
    const struct {
        const char* name;
        void (*plant)(const fs::path& at, const fs::path& victim);
    } cases[] = {
        {"link", [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
        {"fifo", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
        {"empty folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::TemporaryFolder folder, elsewhere;
        const fs::path victim = elsewhere.path() / "victim";
        std::ofstream(victim) << "untouched";
        c.plant(folder.path() / "settings.lock", victim);
        const eng::DataFolderLock lock(folder.path());
        EXPECT_EQ(lock.state(), eng::DataFolderLock::State::Held) << lock.problem();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path() / "settings.lock")));
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "untouched");
    }
}

}  // namespace
