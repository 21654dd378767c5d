#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/diagnostics.hpp"
#include "engine/settings/settings_store.hpp"

namespace eng {

// The file system calls the settings file makes, so tests can fail or interrupt any of them.
struct FileOps {
    std::function<int(const char* path, int flags, int mode)> open;
    std::function<long(int fd, void* data, std::size_t size)> read;
    std::function<long(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
    // What stands at `path`, a link not followed: its S_IFMT type bits, 0 when nothing does,
    // -1 (errno set) when that cannot be told.
    std::function<int(const char* path)> entryType;
    // False when the folder plainly refuses new files (read-only, no write permission); a folder
    // not made yet counts as writable, since the first save makes it. Unset: always writable.
    std::function<bool(const char* folder)> folderWritable;
    static FileOps posix();
};

// The settings file: one file in a folder, written durably (a fresh temporary file in the same
// folder, every byte written, fsync, close checked, rename over the old file, fsync of the
// folder). The file carries a format tag, a generation number and a checksum; the previous good
// file is kept as a backup.
//
// Loading tells two failures apart. A file that cannot be read (a failing open or read) is
// tried again; when it stays unreadable the game plays on the backup's values (or none) and
// nothing is written, so the file that may well be good is never replaced (`savesKept()` is
// false). A file that was read and found damaged, or anything in its place that is not a
// regular file (a link, a FIFO, a device, a folder), gives way to the backup; it is set aside
// under a numbered name before the first write, so every damaged copy is kept. When the file
// and its backup are both damaged the store is empty and `loadedFrom()` says "corrupt", never
// taken for a first launch. Nothing is ever read or written through a link, and nothing is
// waited on. A failed write keeps the old file, is logged to the diagnostics and the game goes on.
class FileSettingsStore : public SettingsStore {
public:
    FileSettingsStore(std::filesystem::path folder, Diagnostics& diagnostics, FileOps ops = FileOps::posix());

    bool getBool(const std::string& key, bool fallback = false) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    bool flush() override;
    std::map<std::string, Value> entries() const override { return m_values; }
    void keepGrowing(const std::string& key) override { m_growing.insert(key); }
    bool savesKept() const override { return m_savesKept; }

    const std::filesystem::path& path() const { return m_path; }
    std::uint64_t generation() const { return m_generation; }
    // Where the values came from at load: "file", "backup", "none" (first launch), "corrupt",
    // or "unreadable" (the file could not be read: nothing is written).
    const std::string& loadedFrom() const { return m_loadedFrom; }

    // The file format (exposed for the fuzzer and the crash tests).
    static std::vector<std::uint8_t> encode(const std::map<std::string, Value>& values, std::uint64_t generation);
    static std::optional<std::pair<std::map<std::string, Value>, std::uint64_t>> decode(const std::uint8_t* data, std::size_t size);

private:
    enum class ReadResult { Missing, Unreadable, Damaged, Good };
    struct Loaded {
        ReadResult result = ReadResult::Missing;
        std::map<std::string, Value> values;
        std::uint64_t generation = 0;
        int err = 0;  // why it could not be read
    };

    std::filesystem::path m_folder;
    std::filesystem::path m_path;
    Diagnostics& m_diagnostics;
    FileOps m_ops;
    std::map<std::string, Value> m_values;
    std::set<std::string> m_growing;
    std::uint64_t m_generation = 0;
    std::string m_loadedFrom;
    bool m_dirty = false;
    bool m_mainGood = false;   // the file at m_path is one we loaded or wrote
    bool m_readOnly = false;   // the file could not be read at load: it is never replaced
    bool m_savesKept = true;

    Loaded read(const std::string& file) const;
    Loaded readTrying(const std::string& file) const;
    // `base`, or the first of base.2, base.3, ... that nothing stands at.
    std::string freeName(const std::string& base) const;
    // Makes room at `name` for a file of ours: a folder is moved aside, anything else removed.
    bool clearName(const std::string& name);
    int openFresh(const std::string& name);
    void set(const std::string& key, Value value);
    bool writeDurably();
    bool fail(const std::string& step, int err, int fd, const std::string& temp);
};

}  // namespace eng
