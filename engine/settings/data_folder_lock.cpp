#include "engine/settings/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace eng {

namespace {

constexpr const char* kLockName = "settings.lock";

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// The lock file, opened without following a link or waiting on a FIFO; anything planted at
// its name that is not a regular file is removed (nobody can hold a lock on it through us).
int openLockFile(const std::string& path) {
    constexpr int kFlags = O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    for (int tries = 0; tries < 2; ++tries) {
        const int fd = ::open(path.c_str(), kFlags, 0644);
        struct stat info {};
        if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
        const int err = errno;
        if (fd >= 0) ::close(fd);
        else if (err != ELOOP && err != EISDIR && err != ENXIO) return -1;
        if (::unlink(path.c_str()) != 0 && ::rmdir(path.c_str()) != 0) break;
    }
    return -1;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (folder / kLockName).string();
    m_fd = openLockFile(path);
    if (m_fd < 0) {
        m_problem = "cannot lock the data folder " + folder.string() + " (" + errnoText(errno) + ")";
        return;
    }
    int rc;
    while ((rc = ::flock(m_fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (rc == 0) {
        m_state = State::Held;
        return;
    }
    const int err = errno;
    m_state = err == EWOULDBLOCK ? State::Busy : State::Failed;
    m_problem = m_state == State::Busy
                    ? "another copy of the game is already open on the data folder " + folder.string() +
                          ": close it first"
                    : "cannot lock the data folder " + folder.string() + " (" + errnoText(err) + ")";
    ::close(m_fd);
    m_fd = -1;
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace eng
