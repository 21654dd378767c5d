#include "engine/settings/file_settings_store.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/settings/settings_format.hpp"
#include "tests/engine/settings/simulated_disk.hpp"
#include "tests/support/temporary_folder.hpp"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, eng::SettingsStore::Value>;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file; the temporary stream closes at the end of the statement, so the bytes
// are written before the next line runs.
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Differs from kNew in two keys, so a mix of the two writes, such as 10 with false, equals neither
// set.
const Values kOld{{"FirstTimeLaunch", true}, {"HowMuchStikerUnlock", 9}, {"isFirstTimeOnBoat", false}};
const Values kNew{{"FirstTimeLaunch", true}, {"HowMuchStikerUnlock", 10}, {"isFirstTimeOnBoat", true}};

// A value that is not a bool must be an int, or std::get throws.
void setAll(eng::SettingsStore& store, const Values& values) {
    for (const auto& [key, value] : values) {
        if (const bool* b = std::get_if<bool>(&value)) store.setBool(key, *b);
        else store.setInt(key, std::get<int>(value));
    }
}

// Writes `values` through a store of its own, `times` times (the second write leaves a backup).
void saveValues(const fs::path& folder, const Values& values, int times = 1) {
    eng::Diagnostics diagnostics(false);
    eng::FileSettingsStore store(folder, diagnostics);
    for (int i = 0; i < times; ++i) {
        setAll(store, values);
        // A flush without changes writes nothing, so this key changes on each pass to force a real
        // write. It also makes the file (round 1) differ from its backup (round 0).
        store.setInt("round", i);
        // A fatal check returns from this helper alone; the calling test carries on.
        ASSERT_TRUE(store.flush());
    }
}

// Drops the helper key that saveValues adds, so entries can be compared with kOld and kNew.
Values withoutRound(Values v) {
    v.erase("round");
    return v;
}

// Appends a valid checksum line over the body, including its final newline, so that a rejected
// file is rejected for its content and not for its checksum.
std::string withChecksum(const std::string& body) {
    const auto crc = eng::settings_format::crc32(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08x\n", crc);
    return body + line;
}

// Two flushes give generations 1 and 2: the file holds the second and the backup the first. The
// first store goes out of scope before the reload, so the values can only have come from disk.
TEST(FileSettingsStore, KeepsValuesAcrossReloadsWithTheLastFileAsBackup) {
    support::TemporaryFolder folder;
    eng::Diagnostics diagnostics(false);
    {
        eng::FileSettingsStore store(folder.path(), diagnostics);
        // An empty folder is reported as "none", which keeps a first launch apart from files that
        // cannot be read.
        EXPECT_EQ(store.loadedFrom(), "none");
        EXPECT_FALSE(store.getBool("FirstTimeLaunch"));
        EXPECT_EQ(store.getInt("HowMuchStikerUnlock"), 0);
        setAll(store, kOld);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(store.generation(), 1u);
        // The first write has no earlier file to turn into a backup.
        EXPECT_FALSE(fs::exists(store.path().string() + ".bak"));
        setAll(store, kNew);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(store.generation(), 2u);
    }
    eng::FileSettingsStore reloaded(folder.path(), diagnostics);
    EXPECT_EQ(reloaded.loadedFrom(), "file");
    EXPECT_EQ(reloaded.entries(), kNew);
    EXPECT_EQ(reloaded.generation(), 2u);
    EXPECT_EQ(reloaded.getInt("missing", 5), 5);
    EXPECT_EQ(reloaded.getInt("FirstTimeLaunch"), 0);  // a bool does not read as an int

    // Each temporary string lives until the end of the full expression, so the pointer from data()
    // stays valid during the call.
    const auto backup = eng::FileSettingsStore::decode(
        reinterpret_cast<const std::uint8_t*>(readFile(reloaded.path().string() + ".bak").data()),
        readFile(reloaded.path().string() + ".bak").size());
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->first, kOld);
    EXPECT_EQ(backup->second, 1u);
    EXPECT_TRUE(diagnostics.lines().empty());
}

TEST(FileSettingsStore, FlushWithoutChangesWritesNothing) {
    support::TemporaryFolder folder;
    saveValues(folder.path(), kOld);
    eng::Diagnostics diagnostics(false);
    int opens = 0;
    eng::FileOps ops = eng::FileOps::posix();
    ops.open = [&, real = ops.open](const char* p, int f, int m) { return ++opens, real(p, f, m); };
    eng::FileSettingsStore store(folder.path(), diagnostics, ops);
    opens = 0;
    setAll(store, kOld);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(opens, 0);
}

TEST(FileSettingsStore, DamagedFileRecoversTheBackup) {
    support::TemporaryFolder folder;
    saveValues(folder.path(), kOld);
    // A second save moves the kOld file into the backup's place, which gives the test something to
    // recover.
    saveValues(folder.path(), kNew);
    const fs::path file = folder.path() / "settings.store";
    std::string bytes = readFile(file);
    // Flips one bit in the middle of the file, which the checksum must catch.
    bytes[bytes.size() / 2] ^= 0x20;
    writeFile(file, bytes);

    eng::Diagnostics diagnostics(false);
    eng::FileSettingsStore store(folder.path(), diagnostics);
    EXPECT_EQ(store.loadedFrom(), "backup");
    // The newer values are lost with the damaged file; the reload falls back to the save before
    // it.
    EXPECT_EQ(withoutRound(store.entries()), kOld);
    ASSERT_EQ(diagnostics.lines().size(), 1u);
    EXPECT_NE(diagnostics.lines()[0].find("damaged"), std::string::npos);

    // The next write must not rotate the damaged file into the backup's place.
    setAll(store, kNew);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(withoutRound(eng::FileSettingsStore(folder.path(), diagnostics).entries()), kNew);
    const std::string backup = readFile(file.string() + ".bak");
    const auto old = eng::FileSettingsStore::decode(reinterpret_cast<const std::uint8_t*>(backup.data()), backup.size());
    ASSERT_TRUE(old);
    EXPECT_EQ(withoutRound(old->first), kOld);
}

// Files that exist but do not decode must be told apart from an empty folder, or the loss would
// look like a first launch.
TEST(FileSettingsStore, UnreadableFilesAreCorruptNotAFirstLaunch) {
    const struct {
        const char* name;
        bool main, backup;
    } cases[] = {{"main only", true, false}, {"backup only", false, true}, {"both", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::TemporaryFolder folder;
        const fs::path file = folder.path() / "settings.store";
        if (c.main) writeFile(file, "settings-v1\ngeneration 3\nbool FirstTimeLaunch tr");
        if (c.backup) writeFile(file.string() + ".bak", std::string(40, '\0'));
        eng::Diagnostics diagnostics(false);
        eng::FileSettingsStore store(folder.path(), diagnostics);
        EXPECT_EQ(store.loadedFrom(), "corrupt");
        EXPECT_TRUE(store.entries().empty());
        // One line is logged even when both files are unreadable.
        ASSERT_EQ(diagnostics.lines().size(), 1u);

        // A later write keeps the unreadable file aside for rescue.
        store.setBool("FirstTimeLaunch", true);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(eng::FileSettingsStore(folder.path(), diagnostics).loadedFrom(), "file");
        // The main file is the one set aside; an unreadable backup on its own leaves no such copy.
        EXPECT_EQ(fs::exists(file.string() + ".damaged"), c.main);
    }
}

TEST(FileSettingsStore, WhatIsNotARegularFileIsDamagedAndNeverWaitedOn) {
    // The lambdas capture nothing, so they convert to plain function pointers that create the odd
    // entry at the given path.
    const struct {
        const char* name;
        void (*make)(const fs::path&);
    } cases[] = {
        // Opening a FIFO for reading waits for a writer that never comes.
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::TemporaryFolder folder;
        const fs::path file = folder.path() / "settings.store";
        c.make(file);
        eng::Diagnostics diagnostics(false);
        eng::FileSettingsStore store(folder.path(), diagnostics);
        EXPECT_EQ(store.loadedFrom(), "corrupt");
        ASSERT_EQ(diagnostics.lines().size(), 1u);
        EXPECT_NE(diagnostics.lines()[0].find("set aside as " + file.string() + ".damaged"), std::string::npos)
            << diagnostics.lines()[0];

        store.setBool("FirstTimeLaunch", true);
        ASSERT_TRUE(store.flush());
        // This check follows links, so it would fail if the write had gone through the link to the
        // device instead of replacing it.
        EXPECT_TRUE(fs::is_regular_file(file));
        // symlink_status looks at the entry itself, so a link that was moved aside counts without
        // being followed.
        EXPECT_TRUE(fs::exists(fs::symlink_status(file.string() + ".damaged")));
        EXPECT_EQ(eng::FileSettingsStore(folder.path(), diagnostics).loadedFrom(), "file");
    }
}

// A half-written temporary file is what an interrupted write leaves behind. Loading ignores it,
// and the next flush must get past it and leave none.
TEST(FileSettingsStore, StaleTemporaryFileIsIgnored) {
    support::TemporaryFolder folder;
    saveValues(folder.path(), kOld);
    writeFile(folder.path() / "settings.store.tmp", "settings-v1\ngenera");
    eng::Diagnostics diagnostics(false);
    eng::FileSettingsStore store(folder.path(), diagnostics);
    EXPECT_EQ(store.loadedFrom(), "file");
    setAll(store, kNew);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(folder.path() / "settings.store.tmp"));
    EXPECT_EQ(withoutRound(eng::FileSettingsStore(folder.path(), diagnostics).entries()), kNew);
}

// Whatever was planted at the names a save writes to, the save neither blocks nor writes
// through a link, and leaves every planted file as it found it.
TEST(FileSettingsStore, PlantedEntriesAtTheSavesNamesAreSteppedAround) {
    const struct {
        const char* name;
        const char* at;  // the name the entry is planted at
        void (*plant)(const fs::path& at, const fs::path& victim);
    } cases[] = {
        {"link as the temporary", ".tmp", [](const fs::path& at, const fs::path& v) { fs::create_symlink(v, at); }},
        {"link as the backup", ".bak", [](const fs::path& at, const fs::path& v) { fs::create_symlink(v, at); }},
        {"link as the file", "", [](const fs::path& at, const fs::path& v) { fs::create_symlink(v, at); }},
        // Opening a FIFO to write waits for a reader that never comes.
        {"fifo as the temporary", ".tmp", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
        {"folder as the temporary", ".tmp", [](const fs::path& at, const fs::path&) {
             fs::create_directory(at);
             writeFile(at / "inside", "kept");
         }},
        {"folder as the backup", ".bak", [](const fs::path& at, const fs::path&) {
             fs::create_directory(at);
             writeFile(at / "inside", "kept");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::TemporaryFolder folder, elsewhere;
        saveValues(folder.path(), kOld);
        const fs::path file = folder.path() / "settings.store";
        const std::string oldFile = readFile(file);
        // A good settings file elsewhere: a link to it must not be taken for the game's own.
        const fs::path victim = elsewhere.path() / "victim";
        writeFile(victim, oldFile);
        if (std::string(c.at).empty()) fs::remove(file);
        const fs::path at = file.string() + c.at;
        c.plant(at, victim);

        for (int save = 0; save < 2; ++save) {
            eng::Diagnostics diagnostics(false);
            eng::FileSettingsStore store(folder.path(), diagnostics);
            store.setInt("round", save);
            setAll(store, kNew);
            ASSERT_TRUE(store.flush()) << (diagnostics.lines().empty() ? "" : diagnostics.lines().back());
        }
        EXPECT_EQ(readFile(victim), oldFile);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + ".tmp")));
        eng::Diagnostics diagnostics(false);
        const eng::FileSettingsStore reloaded(folder.path(), diagnostics);
        EXPECT_EQ(reloaded.loadedFrom(), "file");
        EXPECT_EQ(withoutRound(reloaded.entries()), kNew);
        EXPECT_EQ(reloaded.getInt("round"), 1);
        int folders = 0;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            if (!fs::is_directory(fs::symlink_status(entry.path()))) continue;
            ++folders;
            EXPECT_EQ(readFile(entry.path() / "inside"), "kept");
        }
        EXPECT_EQ(folders, std::string(c.name).starts_with("folder") ? 1 : 0);
    }
}

// A file that cannot be opened is not a damaged one: it is tried again, and when it stays shut
// the game plays on the backup's values and replaces neither file.
TEST(FileSettingsStore, FileThatCannotBeReadIsRetriedThenLeftAsItIs) {
    for (const int err : {EIO, EMFILE, EACCES}) {
        for (const int failures : {1, 1000}) {
            SCOPED_TRACE("errno " + std::to_string(err) + ", " + std::to_string(failures) + " failures");
            support::TemporaryFolder folder;
            saveValues(folder.path(), kOld);
            saveValues(folder.path(), kNew);
            const fs::path file = folder.path() / "settings.store";
            const std::string mainBefore = readFile(file), backupBefore = readFile(file.string() + ".bak");
            int failed = 0;
            eng::FileOps ops = eng::FileOps::posix();
            ops.open = [&, real = ops.open](const char* p, int f, int m) {
                if (p == file.string() && failed < failures) {
                    ++failed;
                    errno = err;
                    return -1;
                }
                return real(p, f, m);
            };
            eng::Diagnostics diagnostics(false);
            eng::FileSettingsStore store(folder.path(), diagnostics, ops);
            if (failures == 1) {
                EXPECT_EQ(store.loadedFrom(), "file");
                EXPECT_EQ(withoutRound(store.entries()), kNew);
                EXPECT_TRUE(store.savesKept());
                continue;
            }
            EXPECT_EQ(store.loadedFrom(), "unreadable");
            EXPECT_EQ(withoutRound(store.entries()), kOld);
            EXPECT_FALSE(store.savesKept());
            ASSERT_EQ(diagnostics.lines().size(), 1u);
            EXPECT_NE(diagnostics.lines()[0].find("could not read"), std::string::npos) << diagnostics.lines()[0];
            store.setInt("HowMuchStikerUnlock", 11);
            EXPECT_FALSE(store.flush());
            EXPECT_EQ(readFile(file), mainBefore);
            EXPECT_EQ(readFile(file.string() + ".bak"), backupBefore);
            EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
            EXPECT_EQ(withoutRound(eng::FileSettingsStore(folder.path(), diagnostics).entries()), kNew);
        }
    }
}

TEST(FileSettingsStore, AFolderThatRefusesNewFilesIsToldAtLoadUntilASaveGoesThrough) {
    support::TemporaryFolder folder;
    saveValues(folder.path(), kOld);
    bool writable = false;
    eng::FileOps ops = eng::FileOps::posix();
    ops.folderWritable = [&](const char*) { return writable; };
    eng::Diagnostics diagnostics(false);
    eng::FileSettingsStore store(folder.path(), diagnostics, ops);
    EXPECT_EQ(store.loadedFrom(), "file");
    EXPECT_EQ(withoutRound(store.entries()), kOld);
    EXPECT_FALSE(store.savesKept());
    writable = true;
    store.setInt("HowMuchStikerUnlock", 11);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.savesKept());
    EXPECT_TRUE(eng::FileOps::posix().folderWritable(folder.path().c_str()));
    EXPECT_TRUE(eng::FileOps::posix().folderWritable((folder.path() / "not made yet").c_str()));
}

TEST(FileSettingsStore, EveryDamagedCopyIsKeptUnderItsOwnNumber) {
    support::TemporaryFolder folder;
    saveValues(folder.path(), kOld, 2);
    const fs::path file = folder.path() / "settings.store";
    const std::string copies[] = {"first damage", "second damage", "third damage"};
    for (const std::string& bytes : copies) {
        writeFile(file, bytes);
        eng::Diagnostics diagnostics(false);
        eng::FileSettingsStore store(folder.path(), diagnostics);
        ASSERT_EQ(store.loadedFrom(), "backup");
        store.setInt("round", store.getInt("round") + 10);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(readFile(file.string() + ".damaged"), copies[0]);
    EXPECT_EQ(readFile(file.string() + ".damaged.2"), copies[1]);
    EXPECT_EQ(readFile(file.string() + ".damaged.3"), copies[2]);
}

// A count that only grows is never written smaller: not by a smaller write, and not by a
// second store on the folder saving the count it loaded after the first raised it.
TEST(FileSettingsStore, GrowingCountIsNeverWrittenSmaller) {
    support::TemporaryFolder folder;
    saveValues(folder.path(), kOld);
    eng::Diagnostics diagnostics(false);
    eng::FileSettingsStore first(folder.path(), diagnostics), second(folder.path(), diagnostics);
    for (eng::FileSettingsStore* store : {&first, &second}) store->keepGrowing("HowMuchStikerUnlock");

    first.setInt("HowMuchStikerUnlock", 8);
    EXPECT_EQ(first.getInt("HowMuchStikerUnlock"), 9);
    first.setInt("HowMuchStikerUnlock", 10);
    ASSERT_TRUE(first.flush());
    second.setBool("isFirstTimeOnBoat", true);
    ASSERT_TRUE(second.flush());
    EXPECT_EQ(second.getInt("HowMuchStikerUnlock"), 10);

    const eng::FileSettingsStore reloaded(folder.path(), diagnostics);
    EXPECT_EQ(reloaded.getInt("HowMuchStikerUnlock"), 10);
    EXPECT_TRUE(reloaded.getBool("isFirstTimeOnBoat"));
    EXPECT_EQ(reloaded.generation(), 3u);
    // Other values are the last writer's, as before.
    second.setInt("HowMuchStikerUnlock", 5);
    second.setInt("FirstTimeMove", 1);
    EXPECT_EQ(second.getInt("HowMuchStikerUnlock"), 10);
}

// Keys are limited to 64 printable ASCII characters without spaces. A space or line break would
// split the entry, as the file holds one type, key and value per line.
TEST(FileSettingsStore, RefusesKeysOutsideTheLimits) {
    support::TemporaryFolder folder;
    eng::Diagnostics diagnostics(false);
    eng::FileSettingsStore store(folder.path(), diagnostics);
    const std::string refused[] = {"", "has space", "line\nbreak", std::string(65, 'k'), "caf\xc3\xa9", "tab\t"};
    for (const std::string& key : refused) store.setInt(key, 1);
    store.setInt(std::string(64, 'k'), 1);
    EXPECT_EQ(store.entries().size(), 1u);
    // Each refused key is logged once, and the store carries on with the valid one.
    EXPECT_EQ(diagnostics.lines().size(), std::size(refused));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(eng::FileSettingsStore(folder.path(), diagnostics).getInt(std::string(64, 'k')), 1);
}

// Covers both ends of the int range, the largest generation number, keys made of punctuation and a
// file with no entries at all.
TEST(FileSettingsFormat, RoundTripsExtremeValues) {
    const Values values{{"a", INT_MIN}, {"b", INT_MAX}, {"c", 0}, {"d", false}, {"~!", true}};
    for (const Values& v : {values, Values{}}) {
        const auto bytes = eng::FileSettingsStore::encode(v, UINT64_MAX);
        const auto decoded = eng::FileSettingsStore::decode(bytes.data(), bytes.size());
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->first, v);
        EXPECT_EQ(decoded->second, UINT64_MAX);
    }
}

TEST(FileSettingsFormat, RejectsMalformedFilesEvenWithAGoodChecksum) {
    // Each body breaks one rule: a wrong header, a missing or repeated generation, a blank line, a
    // number outside the int range, an unknown type or a duplicate key. Spellings such as 01, -0,
    // +1 or a trailing space are refused too, so a number has a single written form.
    const char* bodies[] = {
        "",
        "settings-v2\ngeneration 1\n",
        "settings-v1\n",
        "settings-v1\ngeneration\n",
        "settings-v1\ngeneration -1\n",
        "settings-v1\ngeneration 01\n",
        "settings-v1\ngeneration 1\n\n",
        "settings-v1\ngeneration 1\nint a 2147483648\n",
        "settings-v1\ngeneration 1\nint a -2147483649\n",
        "settings-v1\ngeneration 1\nint a -0\n",
        "settings-v1\ngeneration 1\nint a +1\n",
        "settings-v1\ngeneration 1\nint a 1 \n",
        "settings-v1\ngeneration 1\nint a -\n",
        "settings-v1\ngeneration 1\nbool a yes\n",
        "settings-v1\ngeneration 1\nfloat a 1.5\n",
        "settings-v1\ngeneration 1\nint a 1\nint a 2\n",
        "settings-v1\ngeneration 1\nint a\n",
        "settings-v1\ngeneration 1\ngeneration 2\n",
    };
    for (const char* body : bodies) {
        const std::string file = withChecksum(body);
        EXPECT_FALSE(eng::FileSettingsStore::decode(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()))
            << body;
    }
    // The counterpart of the refused -2147483649: the smallest int itself is accepted, so the
    // range check is exact.
    const std::string good = withChecksum("settings-v1\ngeneration 1\nint a -2147483648\n");
    const auto* g = reinterpret_cast<const std::uint8_t*>(good.data());
    EXPECT_TRUE(eng::FileSettingsStore::decode(g, good.size()));
    // Without its last byte the file lacks the final newline, which is enough to refuse it.
    EXPECT_FALSE(eng::FileSettingsStore::decode(g, good.size() - 1));
    // Nothing may follow the checksum line, even when all before it is valid.
    const std::string trailing = good + "x";
    EXPECT_FALSE(eng::FileSettingsStore::decode(reinterpret_cast<const std::uint8_t*>(trailing.data()), trailing.size()));
}

// A file of n bytes gives n truncations and 8n single-bit flips. With a good backup each must fall
// back to it; without one each must be reported as corrupt.
TEST(FileSettingsStore, EveryTruncationAndBitFlipRecovers) {
    support::TemporaryFolder folder;
    saveValues(folder.path(), kOld);
    saveValues(folder.path(), kNew);
    const fs::path file = folder.path() / "settings.store";
    const std::string good = readFile(file);
    const std::string backup = readFile(file.string() + ".bak");

    std::vector<std::string> damaged;
    // Starts with the empty file, which must count as damaged and not as a first launch, and stops
    // one byte short of the good file.
    for (std::size_t n = 0; n < good.size(); ++n) damaged.push_back(good.substr(0, n));
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string flipped = good;
        flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << (bit % 8)));
        damaged.push_back(flipped);
    }
    for (const std::string& bytes : damaged) {
        writeFile(file, bytes);
        // Written anew for each case, because the end of the loop body removes it.
        writeFile(file.string() + ".bak", backup);
        eng::Diagnostics diagnostics(false);
        {
            eng::FileSettingsStore store(folder.path(), diagnostics);
            ASSERT_EQ(store.loadedFrom(), "backup");
            ASSERT_EQ(withoutRound(store.entries()), kOld);
        }
        fs::remove(file.string() + ".bak");
        eng::FileSettingsStore alone(folder.path(), diagnostics);
        ASSERT_EQ(alone.loadedFrom(), "corrupt");
    }
}

// Each step of a write fails in turn with each error: the flush reports it, the files on disk
// stay as they were, the game keeps its values, and a later flush succeeds.
TEST(FileSettingsStore, FailedStepsKeepTheOldFileIntact) {
    const struct {
        const char* op;
        int nth;  // which call of that op fails (1-based)
    } steps[] = {{"open", 1}, {"write", 1}, {"fsync", 1}, {"close", 1}, {"rename", 1}, {"rename", 2}};
    for (const auto& step : steps) {
        for (const int err : {ENOSPC, EIO}) {
            SCOPED_TRACE(std::string(step.op) + " #" + std::to_string(step.nth) + " errno " + std::to_string(err));
            support::TemporaryFolder folder;
            saveValues(folder.path(), kOld, 2);
            const fs::path file = folder.path() / "settings.store";
            const std::string mainBefore = readFile(file), backupBefore = readFile(file.string() + ".bak");

            int calls = 0;
            auto failing = [&](const char* op) {
                if (std::string(op) != step.op || ++calls != step.nth) return false;
                errno = err;
                return true;
            };
            eng::FileOps ops = eng::FileOps::posix();
            const eng::FileOps real = eng::FileOps::posix();
            // Only the calls that write fail: the file is read first, and reading has cases of its own.
            std::set<int> writing;
            ops.open = [&](const char* p, int f, int m) {
                if (!(f & O_CREAT)) return real.open(p, f, m);
                if (failing("open")) return -1;
                const int fd = real.open(p, f, m);
                writing.insert(fd);
                return fd;
            };
            ops.write = [&](int fd, const void* d, std::size_t n) { return failing("write") ? -1L : real.write(fd, d, n); };
            ops.fsync = [&](int fd) { return failing("fsync") ? -1 : real.fsync(fd); };
            ops.close = [&](int fd) {
                // A failing close still frees the descriptor.
                const bool fail = writing.erase(fd) != 0 && failing("close");
                const int rc = real.close(fd);
                if (fail) errno = err;
                return fail ? -1 : rc;
            };
            ops.rename = [&](const char* a, const char* b) { return failing("rename") ? -1 : real.rename(a, b); };

            eng::Diagnostics diagnostics(false);
            eng::FileSettingsStore store(folder.path(), diagnostics, ops);
            setAll(store, kNew);
            EXPECT_FALSE(store.flush());
            EXPECT_FALSE(store.savesKept());
            ASSERT_EQ(diagnostics.lines().size(), 1u);
            EXPECT_NE(diagnostics.lines()[0].find(std::error_code(err, std::generic_category()).message()),
                      std::string::npos);
            EXPECT_EQ(store.getInt("HowMuchStikerUnlock"), 10);
            EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
            if (std::string(step.op) == "rename" && step.nth == 2) {
                // The old file already moved to the backup's place: the backup is the old file.
                EXPECT_FALSE(fs::exists(file));
                EXPECT_EQ(readFile(file.string() + ".bak"), mainBefore);
            } else {
                EXPECT_EQ(readFile(file), mainBefore);
                EXPECT_EQ(readFile(file.string() + ".bak"), backupBefore);
            }
            EXPECT_EQ(withoutRound(eng::FileSettingsStore(folder.path(), diagnostics).entries()), kOld);

            EXPECT_TRUE(store.flush());
            EXPECT_TRUE(store.savesKept());
            EXPECT_EQ(withoutRound(eng::FileSettingsStore(folder.path(), diagnostics).entries()), kNew);
            EXPECT_EQ(withoutRound(eng::FileSettingsStore::decode(
                                       reinterpret_cast<const std::uint8_t*>(readFile(file.string() + ".bak").data()),
                                       readFile(file.string() + ".bak").size())
                                       ->first),
                      kOld);
        }
    }
}

// Renames can be lost in a power cut until their folder is synced, so a failure there makes flush
// return false even though the new file is in place.
TEST(FileSettingsStore, FailedFolderSyncIsReportedAndRetried) {
    support::TemporaryFolder folder;
    saveValues(folder.path(), kOld);
    int dirSyncs = 0;
    eng::FileOps ops = eng::FileOps::posix();
    // The original function is copied into the capture before ops.open is replaced; calling
    // ops.open from inside would recurse without end.
    ops.open = [&, real = ops.open](const char* p, int f, int m) {
        // Counts just the opens of a folder, and fails the first of them.
        if ((f & O_DIRECTORY) && ++dirSyncs == 1) {
            errno = EIO;
            return -1;
        }
        return real(p, f, m);
    };
    eng::Diagnostics diagnostics(false);
    eng::FileSettingsStore store(folder.path(), diagnostics, ops);
    setAll(store, kNew);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(diagnostics.lines().size(), 1u);
    EXPECT_TRUE(store.flush());
    // The save made generation 1, the failed flush used 2 and the retry 3, so the retry writes the
    // file again instead of merely repeating the sync.
    EXPECT_EQ(store.generation(), 3u);
    EXPECT_EQ(withoutRound(eng::FileSettingsStore(folder.path(), diagnostics).entries()), kNew);
}

TEST(FileSettingsStore, ShortAndInterruptedWritesStillWriteEveryByte) {
    support::TemporaryFolder folder;
    saveValues(folder.path(), kOld);
    int call = 0;
    eng::FileOps ops = eng::FileOps::posix();
    // The return type is spelled out because the body returns both an int and a long, which cannot
    // be deduced together.
    ops.write = [&, real = ops.write](int fd, const void* d, std::size_t n) -> long {
        // Calls 3, 6, 9 and so on are interrupted before writing a byte; the others take 7 bytes
        // at most, so the store has to continue from where the last write stopped.
        if (++call % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        return real(fd, d, std::min<std::size_t>(n, 7));
    };
    int fsyncs = 0;
    ops.fsync = [&, real = ops.fsync](int fd) {
        // The first sync is interrupted and must be repeated, not treated as a failure.
        if (++fsyncs == 1) {
            errno = EINTR;
            return -1;
        }
        return real(fd);
    };
    eng::Diagnostics diagnostics(false);
    eng::FileSettingsStore store(folder.path(), diagnostics, ops);
    setAll(store, kNew);
    EXPECT_TRUE(store.flush());
    // Guards the test itself: one large write would finish in far fewer calls and prove nothing.
    EXPECT_GT(call, 10);
    EXPECT_EQ(withoutRound(eng::FileSettingsStore(folder.path(), diagnostics).entries()), kNew);
    // Interruptions that a retry overcomes are not worth a log line.
    EXPECT_TRUE(diagnostics.lines().empty());
}

// The power goes at every step of a write: whatever the journal kept, a reboot finds exactly the
// old or exactly the new values, and a write that returned true is never lost.
TEST(FileSettingsStore, PowerCutAtAnyStepGivesOldOrNewValues) {
    const struct {
        const char* name;
        int earlierWrites;  // 0: first write ever; 1: no backup yet; 2: file and backup
    } starts[] = {{"first write", 0}, {"one file", 1}, {"file and backup", 2}};
    int reboots = 0;
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        support::TemporaryFolder folder, rebooted;
        if (start.earlierWrites > 0) saveValues(folder.path(), kOld, start.earlierWrites);
        // Before the first write ever, the old state is an empty store.
        const Values old = start.earlierWrites > 0 ? kOld : Values{};
        bool completed = false;
        // Moves the cut one operation later on each pass until a flush completes, so the last pass
        // is the one where the power lasted for the whole write.
        for (int cut = 0; !completed; ++cut) {
            SCOPED_TRACE("power cut after op " + std::to_string(cut));
            // A new disk is made from the same folder for each cut, so the passes do not build on
            // one another.
            test::SimulatedDisk disk(folder.path());
            disk.cutPowerAfter(cut);
            eng::Diagnostics diagnostics(false);
            {
                eng::FileSettingsStore store(folder.path(), diagnostics, disk.ops());
                setAll(store, kNew);
                completed = store.flush();
            }
            // One cut can leave several possible disk contents, depending on what had reached the
            // disk, and each is opened as a reboot would.
            for (const auto& state : disk.statesAfterPowerCut()) {
                test::SimulatedDisk::materialize(state, rebooted.path());
                eng::FileSettingsStore store(rebooted.path(), diagnostics);
                const Values found = withoutRound(store.entries());
                ++reboots;
                // After a cut in the first write "none" is a fair answer, but a file that exists
                // and cannot be read is not.
                ASSERT_NE(store.loadedFrom(), "corrupt");
                ASSERT_TRUE(found == old || found == kNew);
                // Once flush has returned true the old values are no longer acceptable.
                if (completed) {
                    ASSERT_EQ(found, kNew);
                }
            }
        }
    }
    RecordProperty("reboots", reboots);
    std::printf("checked %d reboots after power cuts\n", reboots);
}

}  // namespace
