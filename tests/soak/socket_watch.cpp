#include "tests/soak/socket_watch.hpp"

#include <dlfcn.h>

#include <atomic>
#include <cstring>

namespace {

std::atomic<long> g_socketCalls{0};

using SocketFn = int (*)(int, int, int);

SocketFn realSocket() {
    static const SocketFn fn = [] {
        void* sym = dlsym(RTLD_NEXT, "socket");
        SocketFn out = nullptr;
        static_assert(sizeof out == sizeof sym);
        std::memcpy(&out, &sym, sizeof out);
        return out;
    }();
    return fn;
}

}  // namespace

// Linked into the soak executables in front of the C library, so every call to socket() made by
// the game or a library it links (a push service that phones home) is counted, even one closed
// again at once. Sockets the C library opens inside itself bypass this; while open they still
// show in /proc/self/fd.
extern "C" int socket(int domain, int type, int protocol) {
    g_socketCalls.fetch_add(1, std::memory_order_relaxed);
    const SocketFn fn = realSocket();
    return fn ? fn(domain, type, protocol) : -1;
}

namespace soak {

long socketCallCount() {
    return g_socketCalls.load(std::memory_order_relaxed);
}

}  // namespace soak
