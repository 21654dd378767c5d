#pragma once

#include <signal.h>

#include <memory>

#include "engine/settings/file_settings_store.hpp"

namespace test {

// The real file system calls, with the process killed (SIGKILL, no clean-up) just before the
// call numbered `step`, counting from 0 over every call.
inline eng::FileOps killedBeforeStep(int step) {
    auto calls = std::make_shared<int>(0);
    auto gate = [calls, step] {
        if ((*calls)++ == step) raise(SIGKILL);
    };
    const eng::FileOps real = eng::FileOps::posix();
    eng::FileOps gated;
    gated.open = [=](const char* p, int f, int m) { return gate(), real.open(p, f, m); };
    gated.read = [=](int fd, void* d, std::size_t n) { return gate(), real.read(fd, d, n); };
    gated.write = [=](int fd, const void* d, std::size_t n) { return gate(), real.write(fd, d, n); };
    gated.fsync = [=](int fd) { return gate(), real.fsync(fd); };
    gated.close = [=](int fd) { return gate(), real.close(fd); };
    gated.rename = [=](const char* a, const char* b) { return gate(), real.rename(a, b); };
    gated.unlink = [=](const char* p) { return gate(), real.unlink(p); };
    gated.entryType = [=](const char* p) { return gate(), real.entryType(p); };
    return gated;
}

}  // namespace test
