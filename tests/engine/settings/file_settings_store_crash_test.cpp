#include "engine/settings/file_settings_store.hpp"
#include "tests/engine/settings/killing_ops.hpp"
#include "tests/support/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
const char* const kKeys[] = {"FirstTimeLaunch", "HowMuchStikerUnlock", "isFirstTimeOnBoat"};

// Every key holds the same round number, so a reload shows at a glance whether it is one whole
// write or a mix of two.
void writeRound(eng::SettingsStore& store, int round) {
    store.setBool(kKeys[0], round % 2 == 1);
    store.setInt(kKeys[1], round);
    store.setInt(kKeys[2], -round);
}

// Rounds 1 and 2 written and flushed in turn: the file holds round 2, its backup round 1.
bool writeRoundsOneAndTwo(const fs::path& folder) {
    eng::Diagnostics diagnostics(false);
    eng::FileSettingsStore store(folder, diagnostics);
    writeRound(store, 1);
    if (!store.flush()) return false;
    writeRound(store, 2);
    return store.flush();
}

// The round a reloaded folder holds, or -1 when its values are no single round.
int reloadedRound(const fs::path& folder) {
    eng::Diagnostics diagnostics(false);
    eng::FileSettingsStore store(folder, diagnostics);
    if (store.loadedFrom() == "corrupt" || store.entries().size() != 3) return -1;
    const int round = store.getInt(kKeys[1], -1);
    const bool consistent = store.getBool(kKeys[0]) == (round % 2 == 1) && store.getInt(kKeys[2], 1) == -round;
    return consistent ? round : -1;
}

// A writer process killed before each file system call of its write in turn.
TEST(FileSettingsStoreCrash, ProcessKilledAtEachStepLeavesOldOrNewValues) {
    support::TemporaryFolder folder;
    ASSERT_TRUE(writeRoundsOneAndTwo(folder.path()));
    int kills = 0;
    for (int step = 0;; ++step) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            eng::Diagnostics diagnostics(false);
            eng::FileSettingsStore store(folder.path(), diagnostics, test::killedBeforeStep(step));
            writeRound(store, 3);
            _exit(store.flush() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const int round = reloadedRound(folder.path());
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            ASSERT_EQ(round, 3) << "after a completed write";
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++kills;
        ASSERT_TRUE(round == 2 || round == 3) << "killed before step " << step << ": round " << round;
        // Undo a write that got through, so every step starts from the same files.
        if (round == 3) {
            ASSERT_TRUE(writeRoundsOneAndTwo(folder.path()));
        }
    }
    EXPECT_GE(kills, 8);
    RecordProperty("kills", kills);
    std::printf("killed the writer at %d steps\n", kills);
}

// A writer saving round after round, killed at random moments. Each flush that returned is
// acknowledged through a pipe; a reload must show that round or the one being written.
TEST(FileSettingsStoreCrash, ProcessKilledAtRandomMomentsLeavesOldOrNewValues) {
    const unsigned seed = 20240611;
    std::mt19937 rng(seed);
    const int kKills = 150;
    int caughtMidWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        support::TemporaryFolder folder;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            eng::Diagnostics diagnostics(false);
            eng::FileSettingsStore store(folder.path(), diagnostics);
            for (int round = 1;; ++round) {
                writeRound(store, round);
                if (!store.flush()) _exit(1);
                if (write(pipeFds[1], &round, sizeof round) != sizeof round) _exit(2);
            }
        }
        close(pipeFds[1]);
        int acked = 0;
        ASSERT_EQ(read(pipeFds[0], &acked, sizeof acked), ssize_t(sizeof acked));
        usleep(std::uniform_int_distribution<unsigned>(0, 3000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        for (int r; read(pipeFds[0], &r, sizeof r) == ssize_t(sizeof r);) acked = r;
        close(pipeFds[0]);

        const int round = reloadedRound(folder.path());
        ASSERT_TRUE(round == acked || round == acked + 1)
            << "seed " << seed << " kill " << kill << ": acknowledged " << acked << ", reloaded " << round;
        caughtMidWrite += round == acked + 1;
    }
    RecordProperty("kills", kKills);
    std::printf("killed the writer %d times; %d reloads found the unacknowledged round\n", kKills, caughtMidWrite);
}

}  // namespace
