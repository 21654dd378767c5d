#include "host/desktop/command_line.hpp"

#include <charconv>
#include <limits>
#include <vector>

#include "tools/excerpt.hpp"

namespace host {
namespace {

struct Flags {
    bool headless = false;
    bool sawWindowed = false;
    bool windowOnly = false;  // --lock
    std::optional<std::filesystem::path> script;
    std::optional<int> trips;
    bool bench = false;
    std::optional<int> benchFrames;
    std::optional<std::filesystem::path> out;
    // Views into the caller's arguments, used only while parseCommandLine runs.
    std::vector<std::string_view> headlessOnly;  // in the order met, for the error message
};

// Accepts the text only if the number takes up all of it: "12x" stops at the x and is refused, as
// are a leading space or plus sign. A number too large for Int comes back as an error in ec, so it
// is refused and never wraps round.
template <class Int>
std::optional<Int> parseWhole(std::string_view text, Int lo, Int hi) {
    Int value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
    return value;
}

CommandLine fail(std::string message) {
    CommandLine cl;
    cl.action = CommandLine::Action::Error;
    cl.error = "wendo: " + std::move(message) + " (try --help)";
    return cl;
}

// An option whose branch in parseCommandLine reads *value must be named here, because this is what
// makes sure that a value is present by then.
bool takesValue(std::string_view name) {
    return name == "--data-dir" || name == "--assets" || name == "--seed" || name == "--out" ||
           name == "--script" || name == "--autoplay" || name == "--bench-frames";
}

// Only chooses the message when a value was attached: --bench=1 is told that it takes no value,
// while a name in neither list is an unknown option.
bool isFlag(std::string_view name) {
    return name == "--fullscreen" || name == "--windowed" || name == "--headless" || name == "--bench" ||
           name == "--help" || name == "-h" || name == "--version";
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> args) {
    CommandLine cl;
    Flags flags;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }

        if (name == "--lock") {
            // The one option whose value may be left out.
            if (!value) cl.lock = CommandLine::Lock::ThisTime;
            else if (*value == "always") cl.lock = CommandLine::Lock::Always;
            else if (*value == "off") cl.lock = CommandLine::Lock::Off;
            else return fail("--lock takes always or off, not " + tools::excerpt(*value));
            flags.windowOnly = true;
            continue;
        }
        if (takesValue(name)) {
            if (!value) {
                if (i + 1 >= args.size()) return fail(std::string(name) + " needs a value");
                value = args[++i];
            }
            if (value->empty()) return fail(std::string(name) + " needs a value");
        } else if (value && isFlag(name)) {
            return fail(std::string(name) + " takes no value");
        } else if (value) {
            return fail("unknown option " + tools::excerpt(arg));
        }

        if (name == "--help" || name == "-h") {
            CommandLine help;
            help.action = CommandLine::Action::Help;
            return help;
        }
        if (name == "--version") {
            CommandLine version;
            version.action = CommandLine::Action::Version;
            return version;
        }

        if (name == "--fullscreen") {
            cl.fullscreen = true;
        } else if (name == "--windowed") {
            cl.fullscreen = false;
            flags.sawWindowed = true;
        } else if (name == "--data-dir") {
            cl.dataDir = std::filesystem::path(*value);
        } else if (name == "--assets") {
            cl.assetDir = std::filesystem::path(*value);
        } else if (name == "--seed") {
            const auto seed = parseWhole<std::uint32_t>(*value, 0, std::numeric_limits<std::uint32_t>::max());
            if (!seed) return fail("--seed needs a whole number from 0 to 4294967295, not " + tools::excerpt(*value));
            cl.seed = *seed;
        } else if (name == "--headless") {
            flags.headless = true;
        } else if (name == "--out") {
            flags.out = std::filesystem::path(*value);
            flags.headlessOnly.push_back(name);
        } else if (name == "--script") {
            flags.script = std::filesystem::path(*value);
            flags.headlessOnly.push_back(name);
        } else if (name == "--autoplay") {
            const auto trips = parseWhole<int>(*value, 1, 1'000'000);
            if (!trips) return fail("--autoplay needs a number of trips from 1 to 1000000, not " + tools::excerpt(*value));
            flags.trips = *trips;
            flags.headlessOnly.push_back(name);
        } else if (name == "--bench") {
            flags.bench = true;
            flags.headlessOnly.push_back(name);
        } else if (name == "--bench-frames") {
            // Not in the help: a short benchmark for the test that it runs at all.
            const auto frames = parseWhole<int>(*value, 1, 100'000);
            if (!frames) return fail("--bench-frames needs a number of frames from 1 to 100000, not " + tools::excerpt(*value));
            flags.benchFrames = *frames;
            flags.headlessOnly.push_back(name);
        } else if (arg.starts_with("-")) {
            return fail("unknown option " + tools::excerpt(arg));
        } else {
            return fail("unexpected argument " + tools::excerpt(arg));
        }
    }

    if (!flags.headless) {
        if (!flags.headlessOnly.empty())
            return fail(std::string(flags.headlessOnly.front()) + " only works with --headless");
        return cl;
    }

    const int modes = int(flags.script.has_value()) + int(flags.trips.has_value()) + int(flags.bench);
    if (modes == 0) return fail("--headless needs one of --script FILE, --autoplay TRIPS or --bench");
    if (modes > 1) return fail("--script, --autoplay and --bench cannot be combined");
    if (cl.fullscreen || flags.sawWindowed) return fail("--fullscreen and --windowed need a window, not --headless");
    if (flags.windowOnly) return fail("--lock needs a window, not --headless");
    if (flags.benchFrames && !flags.bench) return fail("--bench-frames only works with --bench");

    cl.action = CommandLine::Action::Headless;
    tools::HeadlessOptions& h = cl.headless;
    if (flags.script) {
        h.mode = tools::HeadlessOptions::Mode::Script;
        h.script = *flags.script;
    } else if (flags.trips) {
        h.mode = tools::HeadlessOptions::Mode::Autoplay;
        h.trips = *flags.trips;
    } else {
        h.mode = tools::HeadlessOptions::Mode::Bench;
        if (flags.benchFrames) h.benchFrames = *flags.benchFrames;
    }
    if (cl.seed) h.seed = *cl.seed;
    h.dataDir = cl.dataDir;
    if (cl.assetDir) h.assetDirs.push_back(*cl.assetDir);
    h.outDir = flags.out;
    return cl;
}

std::string usageText() {
    return "Usage: wendo [OPTION]...\n"
           "Wendo's Boat Trip: pick a boat, load a package and sail it across the sea.\n"
           "\n"
           "Play in a window:\n"
           "  --fullscreen        start full screen (F11 switches while playing)\n"
           "  --windowed          start in a window (the default)\n"
           "  --lock              child lock: full screen, and leaving takes a grown-up's\n"
           "                      3-second hold of Esc or of the lower right corner\n"
           "  --lock=always       the same, now and at every later start; --lock=off ends it\n"
           "  --data-dir DIR      keep the settings in DIR instead of the user's data folder\n"
           "  --assets DIR        read the pictures and sounds from DIR\n"
           "  --seed N            start the random numbers from N (0 to 4294967295)\n"
           "  --help              show this help and exit\n"
           "  --version           show the version and exit\n"
           "\n"
           "Play without a window (for tests and QA), at full speed on a 1/60 s clock:\n"
           "  --headless [--seed N] [--data-dir DIR] [--assets DIR] [--out DIR]\n"
           "             (--script FILE | --autoplay TRIPS | --bench)\n"
           "  --script FILE       run the commands of FILE, one a line\n"
           "  --autoplay TRIPS    play that many trips as a child would\n"
           "  --bench             time every scene and print a table\n"
           "  --out DIR           where screenshots go (default: the current folder)\n"
           "  Without --data-dir the settings live in a fresh temporary folder.\n"
           "\n"
           "  Exit codes: 0 done, 1 an expectation failed, 2 a mistake in the command line or\n"
           "  the script, 3 a scene this build does not have, 4 a folder or file that cannot\n"
           "  be used (the assets, --data-dir, --out, the settings).\n"
           "\n"
           "In the game: the mouse or a finger plays; Esc, Backspace or the back key goes back;\n"
           "F11 switches full screen; M mutes and unmutes the music and the sounds (a crossed-out\n"
           "speaker shows in the lower left corner while muted). The window's close button\n"
           "quits at once, unless the child lock is on. The game pauses while it is minimised\n"
           "or another window has the focus.\n";
}

}  // namespace host
