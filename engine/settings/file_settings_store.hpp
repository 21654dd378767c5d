#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/diagnostics.hpp"
#include "engine/settings/settings_store.hpp"

namespace eng {

// The file system calls a durable write makes, so tests can fail or interrupt any of them.
struct FileOps {
    std::function<int(const char* path, int flags, int mode)> open;
    std::function<long(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
    static FileOps posix();
};

// The settings file: one file in a folder, written durably (temporary file in the same folder,
// every byte written, fsync, close checked, rename over the old file, fsync of the folder). The
// file carries a format tag, a generation number and a checksum; the previous good file is kept
// as a backup. Loading checks the checksum and falls back to the backup, then to an empty store
// only when neither file exists. A corrupt file is never taken for a first launch: when a file
// exists but none is readable, the store is empty but `loadedFrom()` says "corrupt". Anything
// in the file's place that is not a regular file (a FIFO, a device, a folder) counts as
// damaged and is never waited on. A damaged file is set aside before the first write.
// A failed write keeps the old file, is logged to the diagnostics and the game goes on.
class FileSettingsStore : public SettingsStore {
public:
    FileSettingsStore(std::filesystem::path folder, Diagnostics& diagnostics, FileOps ops = FileOps::posix());

    bool getBool(const std::string& key, bool fallback = false) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    bool flush() override;
    std::map<std::string, Value> entries() const override { return m_values; }

    const std::filesystem::path& path() const { return m_path; }
    std::uint64_t generation() const { return m_generation; }
    // Where the values came from at load: "file", "backup", "none" (first launch), "corrupt".
    const std::string& loadedFrom() const { return m_loadedFrom; }

    // The file format (exposed for the fuzzer and the crash tests).
    static std::vector<std::uint8_t> encode(const std::map<std::string, Value>& values, std::uint64_t generation);
    static std::optional<std::pair<std::map<std::string, Value>, std::uint64_t>> decode(const std::uint8_t* data, std::size_t size);

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
    Diagnostics& m_diagnostics;
    FileOps m_ops;
    std::map<std::string, Value> m_values;
    std::uint64_t m_generation = 0;
    std::string m_loadedFrom;
    bool m_dirty = false;
    bool m_mainGood = false;     // the file at m_path is one we loaded or wrote
    bool m_mainDamaged = false;  // the file at m_path was there but unreadable at load
    bool m_keptDamaged = false;  // it was moved aside before the first write

    void set(const std::string& key, Value value);
    bool writeDurably();
    bool fail(const std::string& step, int err, int fd, const std::string& temp);
};

}  // namespace eng
