/*
 * Holds settings in a map in memory and saves them as one checksummed file with a backup beside
 * it. The constructor reads the main file, then the backup if it has to, and records in m_mainGood
 * and m_mainDamaged what it found. Setters change the map and mark it dirty; flush() hands a dirty
 * map to writeDurably(), which writes and syncs a temporary file before renaming it into place.
 * The two flags decide there whether the old main file becomes the backup or is set aside. Saving
 * goes through m_ops, while loading calls the system directly.
 */
#include "engine/settings/file_settings_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/settings/settings_format.hpp"

namespace eng {

namespace {

constexpr const char* kFileName = "settings.store";
constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kDamagedSuffix = ".damaged";

// Missing and Damaged stay apart because only a missing main file together with a missing backup
// counts as a first launch.
enum class ReadResult { Missing, Damaged, Good };

struct Loaded {
    ReadResult result = ReadResult::Missing;
    std::map<std::string, SettingsStore::Value> values;
    std::uint64_t generation = 0;
};

// Reads without ever blocking: a FIFO or a device in the file's place is damage, not a file
// to wait on, and so is anything else that is not a regular file.
Loaded readSettingsFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link is present and ends as
    // Damaged when open fails.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
    Loaded loaded;
    loaded.result = ReadResult::Damaged;
    // O_NONBLOCK stops open from waiting for a FIFO's writer; O_NOCTTY stops a terminal from
    // becoming the controlling one.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return loaded;
    struct stat info {};
    // One byte more than the largest valid file tells an oversized file apart.
    std::vector<std::uint8_t> bytes(settings_format::kMaxFileBytes + 1);
    std::size_t size = 0;
    // Asks the open descriptor, not the path, so the file judged is the file read.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A read may return less than asked, so go on until end of file or a full buffer. A full
    // buffer holds 98305 bytes, one over the limit, and decode() refuses it.
    while (ok && size < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!ok) return loaded;
    if (auto decoded = FileSettingsStore::decode(bytes.data(), size)) {
        loaded.result = ReadResult::Good;
        loaded.values = std::move(decoded->first);
        loaded.generation = decoded->second;
    }
    return loaded;
}

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

}  // namespace

// The wrappers leave errno as the system call set it. A replacement has to do the same, since
// writeDurably() reads errno to tell an interrupted call from a failed one.
FileOps FileOps::posix() {
    FileOps ops;
    ops.open = [](const char* path, int flags, int mode) { return ::open(path, flags, static_cast<mode_t>(mode)); };
    ops.write = [](int fd, const void* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); };
    ops.fsync = [](int fd) { return ::fsync(fd); };
    ops.close = [](int fd) { return ::close(fd); };
    ops.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    ops.unlink = [](const char* path) { return ::unlink(path); };
    return ops;
}

FileSettingsStore::FileSettingsStore(std::filesystem::path folder, Diagnostics& diagnostics, FileOps ops)
    : m_folder(std::move(folder)), m_path(m_folder / kFileName), m_diagnostics(diagnostics), m_ops(std::move(ops)) {
    const std::filesystem::path backup = m_path.string() + kBackupSuffix;
    const Loaded main = readSettingsFile(m_path);
    if (main.result == ReadResult::Good) {
        m_values = main.values;
        m_generation = main.generation;
        m_loadedFrom = "file";
        m_mainGood = true;
        return;
    }
    const Loaded old = readSettingsFile(backup);
    if (old.result == ReadResult::Good) {
        m_values = old.values;
        m_generation = old.generation;
        // m_mainGood stays false here, so the next save leaves this backup alone and puts only a
        // new main file in place.
        m_loadedFrom = "backup";
        if (main.result == ReadResult::Damaged) {
            m_mainDamaged = true;
            m_diagnostics.log("settings: " + m_path.string() + " is damaged; restored the backup (generation " +
                              std::to_string(m_generation) + "); the damaged file is set aside as " +
                              m_path.string() + kDamagedSuffix);
        }
        return;
    }
    // A missing main file with a damaged backup does not stop here: it goes on to "corrupt".
    if (main.result == ReadResult::Missing && old.result == ReadResult::Missing) {
        m_loadedFrom = "none";
        return;
    }
    // Values existed once: starting afresh here is a loss, not a first launch, so say it loudly.
    m_loadedFrom = "corrupt";
    m_mainDamaged = main.result == ReadResult::Damaged;
    m_diagnostics.log("settings: " + m_path.string() + " and its backup are unreadable; starting with no values" +
                      (m_mainDamaged ? "; the damaged file is set aside as " + m_path.string() + kDamagedSuffix : ""));
}

bool FileSettingsStore::getBool(const std::string& key, bool fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    // get_if gives null when the key holds an int, so the wrong type reads as the fallback instead
    // of throwing.
    const bool* v = std::get_if<bool>(&it->second);
    return v ? *v : fallback;
}

int FileSettingsStore::getInt(const std::string& key, int fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

void FileSettingsStore::set(const std::string& key, Value value) {
    if (!settings_format::isValidKey(key)) {
        m_diagnostics.log("settings: refused the key \"" + key.substr(0, settings_format::kMaxKeyLength) +
                          "\" (1 to 64 printable ASCII characters, no spaces)");
        return;
    }
    const auto it = m_values.find(key);
    // An unchanged value leaves the store clean and spares a disk write. The comparison includes
    // the type, so true and 1 are different values.
    if (it != m_values.end() && it->second == value) return;
    // Only new keys meet the limit; existing ones can still change in a full store. decode()
    // refuses files with more entries.
    if (it == m_values.end() && m_values.size() >= settings_format::kMaxEntries) {
        m_diagnostics.log("settings: refused the key \"" + key + "\": the store is full");
        return;
    }
    m_values[key] = value;
    m_dirty = true;
}

void FileSettingsStore::setBool(const std::string& key, bool value) { set(key, value); }
void FileSettingsStore::setInt(const std::string& key, int value) { set(key, value); }

bool FileSettingsStore::flush() {
    if (!m_dirty) return true;
    // The dirty mark survives a failed save, so a later flush tries again.
    if (!writeDurably()) return false;
    m_dirty = false;
    return true;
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
    // Stored in m_generation only once the new file is in place, so a failed attempt does not use
    // up the number.
    const std::uint64_t generation = m_generation + 1;
    const std::vector<std::uint8_t> bytes = encode(m_values, generation);

    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);

    // O_TRUNC clears whatever an interrupted save left in the temporary file.
    const int fd = m_ops.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    // The contents must be on disk before the rename makes them current, or a power cut could
    // leave the real name on an incomplete file.
    while ((rc = m_ops.fsync(fd)) != 0 && errno == EINTR) {}
    if (rc != 0) return fail("fsync", errno, fd, temp);
    // Close reports delayed write errors on some file systems; after a failed close the fd is gone.
    if (m_ops.close(fd) != 0) return fail("close", errno, -1, temp);

    if (m_mainDamaged && !m_keptDamaged) {
        // Keep the unreadable file for whoever wants to rescue it rather than overwrite it.
        m_ops.rename(path.c_str(), (path + kDamagedSuffix).c_str());
        m_keptDamaged = true;
    }
    // The file on disk is known good only when we loaded or wrote it; rotating a damaged file
    // into the backup's place would destroy the one good copy.
    if (m_mainGood && m_ops.rename(path.c_str(), backup.c_str()) != 0 && errno != ENOENT)
        return fail("keep backup", errno, -1, temp);
    // After the rotation above the main name is briefly absent; a crash at that point makes the
    // next load take the backup. ENOENT is let through there because a main file that is gone
    // leaves nothing to rotate.
    if (m_ops.rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno, -1, temp);
    m_mainGood = true;
    m_generation = generation;

    // The rename lives in the folder: until the folder is synced a power cut may undo it.
    const int dir = m_ops.open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    // Holds the error of a failed open; after a successful one it is replaced below, before close
    // can change errno.
    int syncErr = errno;
    if (dir >= 0) {
        while ((rc = m_ops.fsync(dir)) != 0 && errno == EINTR) {}
        syncErr = errno;
        m_ops.close(dir);
    }
    if (dir < 0 || rc != 0) {
        m_diagnostics.log("settings: saved " + path + " but could not sync its folder (" + errnoText(syncErr) +
                          "); a power cut may bring back the previous values");
        // The new file is already in place, but false leaves the store dirty, so the next flush
        // writes it again under a higher generation.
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
