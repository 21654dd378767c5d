#pragma once

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/settings/file_settings_store.hpp"

namespace test {

// A folder on a disk that can lose power. File data is durable once its file was fsynced; names
// (creation, rename, unlink) once the folder was fsynced, and the journal may have kept any
// prefix of the name changes made since. The model starts from the real folder's files and
// never touches the real folder again.
class SimulatedDisk {
public:
    using Folder = std::map<std::string, std::string>;  // file name -> bytes

    explicit SimulatedDisk(std::filesystem::path folder) : m_folder(std::move(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            m_inodes.push_back({bytes, bytes});
            m_dir[entry.path().filename().string()] = static_cast<int>(m_inodes.size() - 1);
        }
        m_durableDir = m_dir;
    }

    // Every call after the first `ops` fails with EIO and changes nothing: the power is gone.
    void cutPowerAfter(int ops) { m_cutAfter = ops; }
    int opsRun() const { return m_ops; }

    eng::FileOps ops() {
        eng::FileOps o;
        o.open = [this](const char* path, int flags, int) { return live() ? open(path, flags) : dead(); };
        o.read = [this](int fd, void* data, std::size_t size) -> long {
            if (!live()) return dead();
            const auto it = m_fds.find(fd);
            if (it == m_fds.end() || it->second < 0) return badFd();
            const std::string& bytes = m_inodes[std::size_t(it->second)].data;
            std::size_t& offset = m_offsets[fd];
            const std::size_t n = std::min(size, bytes.size() - std::min(offset, bytes.size()));
            std::memcpy(data, bytes.data() + offset, n);
            offset += n;
            return static_cast<long>(n);
        };
        o.entryType = [this](const char* path) {
            if (!live()) return dead();
            return m_dir.count(name(path)) ? int(S_IFREG) : 0;
        };
        o.write = [this](int fd, const void* data, std::size_t size) -> long {
            if (!live()) return dead();
            const auto it = m_fds.find(fd);
            if (it == m_fds.end() || it->second < 0) return badFd();
            m_inodes[std::size_t(it->second)].data.append(static_cast<const char*>(data), size);
            return static_cast<long>(size);
        };
        o.fsync = [this](int fd) {
            if (!live()) return dead();
            const auto it = m_fds.find(fd);
            if (it == m_fds.end()) return badFd();
            if (it->second < 0) {
                m_durableDir = m_dir;
                m_pending.clear();
            } else {
                Inode& inode = m_inodes[std::size_t(it->second)];
                inode.durable = inode.data;
            }
            return 0;
        };
        o.close = [this](int fd) {
            m_offsets.erase(fd);
            return !live() ? dead() : m_fds.erase(fd) ? 0 : badFd();
        };
        o.rename = [this](const char* from, const char* to) {
            if (!live()) return dead();
            const auto it = m_dir.find(name(from));
            if (it == m_dir.end()) {
                errno = ENOENT;
                return -1;
            }
            const int inode = it->second;
            m_dir.erase(it);
            m_dir[name(to)] = inode;
            m_pending.push_back({name(from), name(to), inode});
            return 0;
        };
        o.unlink = [this](const char* path) {
            if (!live()) return dead();
            if (m_dir.erase(name(path)) == 0) {
                errno = ENOENT;
                return -1;
            }
            m_pending.push_back({name(path), "", -1});
            return 0;
        };
        return o;
    }

    // The folder as a reboot may find it: each prefix of the unsynced name changes applied to the
    // synced names, each file holding its synced bytes. Also the folder as a killed process
    // leaves it, where nothing is lost.
    std::vector<Folder> statesAfterPowerCut() const {
        std::vector<Folder> states;
        for (std::size_t kept = 0; kept <= m_pending.size(); ++kept) {
            std::map<std::string, int> dir = m_durableDir;
            for (std::size_t i = 0; i < kept; ++i) {
                const NameChange& c = m_pending[i];
                if (c.inode >= 0 && !c.from.empty()) dir.erase(c.from);
                if (c.inode >= 0) dir[c.to] = c.inode;
                else dir.erase(c.from);
            }
            Folder folder;
            for (const auto& [n, inode] : dir) folder[n] = m_inodes[std::size_t(inode)].durable;
            states.push_back(folder);
        }
        Folder killed;
        for (const auto& [n, inode] : m_dir) killed[n] = m_inodes[std::size_t(inode)].data;
        states.push_back(killed);
        return states;
    }

    static void materialize(const Folder& folder, const std::filesystem::path& where) {
        std::filesystem::remove_all(where);
        std::filesystem::create_directories(where);
        for (const auto& [n, bytes] : folder) std::ofstream(where / n, std::ios::binary) << bytes;
    }

private:
    struct Inode {
        std::string data, durable;
    };
    struct NameChange {
        std::string from, to;  // a creation has no `from`; an unlink no inode
        int inode;
    };

    bool live() { return ++m_ops <= m_cutAfter; }
    static int dead() {
        errno = EIO;
        return -1;
    }
    static int badFd() {
        errno = EBADF;
        return -1;
    }
    std::string name(const char* path) const { return std::filesystem::path(path).filename().string(); }

    int open(const char* path, int flags) {
        const int fd = m_nextFd++;
        if (std::filesystem::path(path) == m_folder) {
            m_fds[fd] = -1;
            return fd;
        }
        const std::string n = name(path);
        auto it = m_dir.find(n);
        if (it == m_dir.end()) {
            if (!(flags & O_CREAT)) {
                errno = ENOENT;
                return -1;
            }
            m_inodes.push_back({});
            const int inode = static_cast<int>(m_inodes.size() - 1);
            m_dir[n] = inode;
            m_pending.push_back({"", n, inode});
            m_fds[fd] = inode;
            return fd;
        }
        if ((flags & O_CREAT) && (flags & O_EXCL)) {
            errno = EEXIST;
            return -1;
        }
        if (flags & O_TRUNC) m_inodes[std::size_t(it->second)].data.clear();
        m_fds[fd] = it->second;
        return fd;
    }

    std::filesystem::path m_folder;
    std::vector<Inode> m_inodes;
    std::map<std::string, int> m_dir, m_durableDir;
    std::vector<NameChange> m_pending;
    std::map<int, int> m_fds;  // fd -> inode, -1 for the folder
    std::map<int, std::size_t> m_offsets;  // where each fd reads next
    int m_nextFd = 100;
    int m_ops = 0;
    int m_cutAfter = 1 << 30;
};

}  // namespace test
