// The long random-input soak: runs the monkey over a range of seeds and prints each run and
// the total. A failing run prints the seed and event count that replay it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/soak/monkey.hpp"

namespace {

void usage() {
    std::printf(
        "usage: wendo_soak [--seed N] [--seeds K] [--events M] [--render-every R]\n"
        "  runs seeds N .. N+K-1 (default 1, 1), M events each (default 1000);\n"
        "  a failure prints '--seed S --events E', which replays it\n");
}

// Moves i onto the value, so the caller's loop steps past it to the next option: with --seed at
// index 1, i is left at 2. Trailing characters make it fail, as in 12x, and so do negative numbers
// and an option with no value after it.
bool readNumber(int& i, int argc, char** argv, long& out) {
    if (i + 1 >= argc) return false;
    char* end = nullptr;
    out = std::strtol(argv[++i], &end, 10);
    return end && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    long seed = 1, seeds = 1, events = 1000, renderEvery = 64;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        bool ok = true;
        if (arg == "--seed") {
            ok = readNumber(i, argc, argv, seed);
        } else if (arg == "--seeds") {
            ok = readNumber(i, argc, argv, seeds);
        } else if (arg == "--events") {
            ok = readNumber(i, argc, argv, events);
        } else if (arg == "--render-every") {
            ok = readNumber(i, argc, argv, renderEvery);
        } else {
            usage();
            // Asking for help exits with 0, an unknown option with 2, the same status as a bad
            // number, which keeps usage errors apart from the 1 of a failed soak.
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
        if (!ok) {
            usage();
            return 2;
        }
    }

    long totalEvents = 0, failed = 0;
    unsigned long long totalFrames = 0;
    for (long s = 0; s < seeds; ++s) {
        soak::MonkeyConfig config;
        // With --seed 5 --seeds 3 the runs use seeds 5, 6 and 7.
        config.seed = static_cast<std::uint32_t>(seed + s);
        config.events = static_cast<int>(events);
        config.renderEvery = static_cast<int>(renderEvery);
        const soak::SoakResult result = soak::runSoak(config);
        std::printf("%s\n", result.describe().c_str());
        // Flushed after each run, so results already printed survive a crash or hang in a later
        // one, even when output goes to a pipe.
        std::fflush(stdout);
        totalEvents += result.eventsRun;
        totalFrames += result.frames;
        // A failed seed is counted and the remaining seeds still run.
        failed += result.failure ? 1 : 0;
    }
    std::printf("soak: %ld events over %ld seeds, %llu frames (%.0f s of play): %s\n", totalEvents, seeds, totalFrames,
                static_cast<double>(totalFrames) / 60.0, failed ? "FAILED" : "ok");
    if (failed) std::printf("soak: %ld of %ld seeds failed\n", failed, seeds);
    return failed ? 1 : 0;
}
