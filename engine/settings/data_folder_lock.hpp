#pragma once

#include <filesystem>
#include <string>

namespace eng {

// One copy of the game at a time on a data folder: an advisory lock on a file in it, taken on
// construction and held for the object's life. The kernel lets go of it when the process ends,
// however it ends, so a crash never leaves the folder locked. A second copy finds it busy and
// must not write there: its saves would take back what the first one saved.
class DataFolderLock {
public:
    enum class State {
        Held,    // this process owns the folder
        Busy,    // another process does
        Failed,  // no lock could be taken (the folder cannot be made or written)
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return m_state; }
    // Why the lock is not held, in words for the player's grown-ups; empty when it is.
    const std::string& problem() const { return m_problem; }

private:
    int m_fd = -1;
    State m_state = State::Failed;
    std::string m_problem;
};

}  // namespace eng
