#include "engine/settings/file_settings_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/settings/settings_format.hpp"
#include "engine/settings/settings_values.hpp"

namespace eng {

namespace {

constexpr const char* kFileName = "settings.store";
constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kDamagedSuffix = ".damaged";
constexpr const char* kInTheWaySuffix = ".in-the-way";
// A file that cannot be read is tried this many times before the game gives up saving.
constexpr int kReadTries = 3;
constexpr int kMostNumberedNames = 10000;

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

}  // namespace

FileOps FileOps::posix() {
    FileOps ops;
    ops.open = [](const char* path, int flags, int mode) { return ::open(path, flags, static_cast<mode_t>(mode)); };
    ops.read = [](int fd, void* data, std::size_t size) { return static_cast<long>(::read(fd, data, size)); };
    ops.write = [](int fd, const void* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); };
    ops.fsync = [](int fd) { return ::fsync(fd); };
    ops.close = [](int fd) { return ::close(fd); };
    ops.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    ops.unlink = [](const char* path) { return ::unlink(path); };
    ops.entryType = [](const char* path) {
        struct stat info {};
        if (::lstat(path, &info) == 0) return int(info.st_mode & S_IFMT);
        return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
    };
    ops.folderWritable = [](const char* folder) { return ::access(folder, W_OK | X_OK) == 0 || errno == ENOENT; };
    return ops;
}

// Reads without ever blocking or following a link: a FIFO, a device, a link or a folder in the
// file's place is damage, not a file to wait on. A call that fails is a file not read, which
// says nothing about what it holds.
FileSettingsStore::Loaded FileSettingsStore::read(const std::string& file) const {
    Loaded loaded;
    const int type = m_ops.entryType(file.c_str());
    if (type == 0) return loaded;
    if (type < 0) {
        loaded.err = errno;
        loaded.result = ReadResult::Unreadable;
        return loaded;
    }
    loaded.result = ReadResult::Damaged;
    if (type != S_IFREG) return loaded;
    const int fd = m_ops.open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0);
    if (fd < 0) {
        loaded.err = errno;
        if (errno == ENOENT) loaded.result = ReadResult::Missing;
        else if (errno != ELOOP && errno != ENXIO) loaded.result = ReadResult::Unreadable;
        return loaded;
    }
    // One byte more than the largest valid file tells an oversized file apart.
    std::vector<std::uint8_t> bytes(settings_format::kMaxFileBytes + 1);
    std::size_t size = 0;
    while (size < bytes.size()) {
        const long n = m_ops.read(fd, bytes.data() + size, bytes.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            loaded.err = errno;
            if (errno != EISDIR) loaded.result = ReadResult::Unreadable;
            m_ops.close(fd);
            return loaded;
        }
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
    m_ops.close(fd);
    if (auto decoded = decode(bytes.data(), size)) {
        loaded.result = ReadResult::Good;
        loaded.values = std::move(decoded->first);
        loaded.generation = decoded->second;
    }
    return loaded;
}

FileSettingsStore::Loaded FileSettingsStore::readTrying(const std::string& file) const {
    Loaded loaded = read(file);
    for (int tried = 1; tried < kReadTries && loaded.result == ReadResult::Unreadable; ++tried) loaded = read(file);
    return loaded;
}

FileSettingsStore::FileSettingsStore(std::filesystem::path folder, Diagnostics& diagnostics, FileOps ops)
    : m_folder(std::move(folder)), m_path(m_folder / kFileName), m_diagnostics(diagnostics), m_ops(std::move(ops)) {
    // A folder that refuses new files is known before the first sticker is won: the grown-ups
    // are told at once, and a save that does go through later says they are kept again.
    m_savesKept = !m_ops.folderWritable || m_ops.folderWritable(m_folder.c_str());
    const std::string path = m_path.string();
    const Loaded main = readTrying(path);
    if (main.result == ReadResult::Good) {
        m_values = main.values;
        m_generation = main.generation;
        m_loadedFrom = "file";
        m_mainGood = true;
        return;
    }
    const std::string backup = path + kBackupSuffix;
    const Loaded old = readTrying(backup);
    if (main.result == ReadResult::Unreadable || old.result == ReadResult::Unreadable) {
        // Either may be the one good copy: replacing nothing is the only safe way to play on.
        const bool fromBackup = old.result == ReadResult::Good;
        if (fromBackup) {
            m_values = old.values;
            m_generation = old.generation;
        }
        m_loadedFrom = "unreadable";
        m_readOnly = true;
        m_savesKept = false;
        const bool mainUnread = main.result == ReadResult::Unreadable;
        m_diagnostics.log("settings: could not read " + (mainUnread ? path : backup) + " (" +
                          errnoText(mainUnread ? main.err : old.err) + "); playing with " +
                          (fromBackup ? "the backup's values (generation " + std::to_string(m_generation) + ")"
                                      : std::string("no values")) +
                          " and saving nothing, so the files stay as they are");
        return;
    }
    const std::string damagedAs = main.result == ReadResult::Damaged
                                      ? "; the damaged file is set aside as " + freeName(path + kDamagedSuffix)
                                      : "";
    if (old.result == ReadResult::Good) {
        m_values = old.values;
        m_generation = old.generation;
        m_loadedFrom = "backup";
        if (main.result == ReadResult::Damaged)
            m_diagnostics.log("settings: " + path + " is damaged; restored the backup (generation " +
                              std::to_string(m_generation) + ")" + damagedAs);
        return;
    }
    if (main.result == ReadResult::Missing && old.result == ReadResult::Missing) {
        m_loadedFrom = "none";
        return;
    }
    // Values existed once: starting afresh here is a loss, not a first launch, so say it loudly.
    m_loadedFrom = "corrupt";
    m_diagnostics.log("settings: " + path + " and its backup are unreadable; starting with no values" + damagedAs);
}

bool FileSettingsStore::getBool(const std::string& key, bool fallback) const {
    return settings_values::read(m_values, key, fallback);
}

int FileSettingsStore::getInt(const std::string& key, int fallback) const {
    return settings_values::read(m_values, key, fallback);
}

void FileSettingsStore::set(const std::string& key, Value value) {
    if (!settings_format::isValidKey(key)) {
        m_diagnostics.log("settings: refused the key \"" + key.substr(0, settings_format::kMaxKeyLength) +
                          "\" (1 to 64 printable ASCII characters, no spaces)");
        return;
    }
    const auto it = m_values.find(key);
    if (it != m_values.end() && it->second == value) return;
    if (it == m_values.end() && m_values.size() >= settings_format::kMaxEntries) {
        m_diagnostics.log("settings: refused the key \"" + key + "\": the store is full");
        return;
    }
    if (settings_values::lowers(m_values, m_growing, key, value)) {
        m_diagnostics.log("settings: kept " + key + " at " + std::to_string(std::get<int>(it->second)) +
                          " rather than lower it to " + std::to_string(std::get<int>(value)));
        return;
    }
    m_values[key] = value;
    m_dirty = true;
}

void FileSettingsStore::setBool(const std::string& key, bool value) { set(key, value); }
void FileSettingsStore::setInt(const std::string& key, int value) { set(key, value); }

bool FileSettingsStore::flush() {
    if (m_readOnly) return false;
    if (!m_dirty) return true;
    m_savesKept = writeDurably();
    if (!m_savesKept) return false;
    m_dirty = false;
    return true;
}

std::string FileSettingsStore::freeName(const std::string& base) const {
    if (m_ops.entryType(base.c_str()) == 0) return base;
    for (int n = 2; n < kMostNumberedNames; ++n) {
        const std::string name = base + "." + std::to_string(n);
        if (m_ops.entryType(name.c_str()) == 0) return name;
    }
    return base + "." + std::to_string(kMostNumberedNames);
}

bool FileSettingsStore::clearName(const std::string& name) {
    const int type = m_ops.entryType(name.c_str());
    if (type < 0) return false;
    if (type == 0) return true;
    // A folder may hold someone's files: moved aside, never emptied. Removing anything else
    // (a link, a FIFO, a stale temporary file) touches nothing but the name.
    if (type == S_IFDIR) return m_ops.rename(name.c_str(), freeName(name + kInTheWaySuffix).c_str()) == 0;
    return m_ops.unlink(name.c_str()) == 0 || errno == ENOENT;
}

// Only a file made here and now is written to: an exclusive creation neither follows a link
// nor opens a FIFO, a device or an old temporary file left at the name.
int FileSettingsStore::openFresh(const std::string& name) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = m_ops.open(name.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST && clearName(name)) fd = m_ops.open(name.c_str(), kFlags, 0644);
    return fd;
}

// Common exit for failed saves. An fd of -1 means nothing is left to close, an empty temp nothing
// to delete. The error comes in by value because close and unlink may change errno.
bool FileSettingsStore::fail(const std::string& step, int err, int fd, const std::string& temp) {
    if (fd >= 0) m_ops.close(fd);
    if (!temp.empty()) m_ops.unlink(temp.c_str());
    m_diagnostics.log("settings: could not save " + m_path.string() + " (" + step + ": " + errnoText(err) +
                      "); the previous values stay on disk");
    return false;
}

bool FileSettingsStore::writeDurably() {
    const std::string path = m_path.string();
    const std::string temp = path + kTempSuffix;
    const std::string backup = path + kBackupSuffix;

    // What stands at the file's name now decides what becomes of it, and holds the counts a
    // save must not lower, whoever wrote them.
    const Loaded now = read(path);
    std::uint64_t generation = m_generation;
    bool keepAsBackup = m_mainGood;
    if (now.result == ReadResult::Good) {
        for (const std::string& key : m_growing) {
            const auto stored = now.values.find(key);
            const int* theirs = stored == now.values.end() ? nullptr : std::get_if<int>(&stored->second);
            const auto held = m_values.find(key);
            const int* ours = held == m_values.end() ? nullptr : std::get_if<int>(&held->second);
            if (theirs && (!ours || *ours < *theirs)) m_values[key] = *theirs;
        }
        generation = std::max(generation, now.generation);
        keepAsBackup = true;
    } else if (now.result != ReadResult::Unreadable) {
        // A damaged file is no backup: rotating it into the backup's place would destroy the
        // one good copy.
        keepAsBackup = false;
    }
    ++generation;
    const std::vector<std::uint8_t> bytes = encode(m_values, generation);

    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);

    const int fd = openFresh(temp);
    if (fd < 0) return fail("open", errno, -1, "");

    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = m_ops.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that makes no progress would spin forever; treat it as a full disk.
        if (n <= 0) return fail("write", n == 0 ? ENOSPC : errno, fd, temp);
        done += static_cast<std::size_t>(n);
    }
    int rc;
    while ((rc = m_ops.fsync(fd)) != 0 && errno == EINTR) {}
    if (rc != 0) return fail("fsync", errno, fd, temp);
    // Close reports delayed write errors on some file systems; after a failed close the fd is gone.
    if (m_ops.close(fd) != 0) return fail("close", errno, -1, temp);

    // Every damaged copy is kept, each under a name of its own, for whoever wants to rescue it.
    if (now.result == ReadResult::Damaged &&
        m_ops.rename(path.c_str(), freeName(path + kDamagedSuffix).c_str()) != 0 && errno != ENOENT)
        return fail("set the damaged file aside", errno, -1, temp);
    if (keepAsBackup) {
        // A file renamed onto a folder fails; onto anything else it replaces the name alone.
        const bool folderInTheWay = m_ops.entryType(backup.c_str()) == S_IFDIR;
        if (folderInTheWay && !clearName(backup)) return fail("keep backup", errno, -1, temp);
        if (m_ops.rename(path.c_str(), backup.c_str()) != 0 && errno != ENOENT)
            return fail("keep backup", errno, -1, temp);
    }
    if (m_ops.rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno, -1, temp);
    m_mainGood = true;
    m_generation = generation;

    // The rename lives in the folder: until the folder is synced a power cut may undo it.
    const int dir = m_ops.open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    int syncErr = errno;
    if (dir >= 0) {
        while ((rc = m_ops.fsync(dir)) != 0 && errno == EINTR) {}
        syncErr = errno;
        m_ops.close(dir);
    }
    if (dir < 0 || rc != 0) {
        m_diagnostics.log("settings: saved " + path + " but could not sync its folder (" + errnoText(syncErr) +
                          "); a power cut may bring back the previous values");
        return false;
    }
    return true;
}

std::vector<std::uint8_t> FileSettingsStore::encode(const std::map<std::string, Value>& values,
                                                    std::uint64_t generation) {
    return settings_format::encode(values, generation);
}

std::optional<std::pair<std::map<std::string, SettingsStore::Value>, std::uint64_t>> FileSettingsStore::decode(
    const std::uint8_t* data, std::size_t size) {
    return settings_format::decode(data, size);
}

}  // namespace eng
