#include "host/desktop/command_line.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Action = host::CommandLine::Action;
using Mode = tools::HeadlessOptions::Mode;

// Takes a vector so that tests can write their arguments as a braced list; the views point at
// string literals, which outlive the call.
host::CommandLine parse(std::vector<std::string_view> args) {
    return host::parseCommandLine(args);
}

TEST(CommandLine, NoArgumentsPlaysInAWindow) {
    const auto cl = parse({});
    EXPECT_EQ(cl.action, Action::Play);
    EXPECT_FALSE(cl.fullscreen);
    EXPECT_FALSE(cl.dataDir);
    EXPECT_FALSE(cl.seed);
}

TEST(CommandLine, ReadsDesktopOptionsInBothSpellings) {
    // A value may follow as the next argument or after an equals sign, and both forms can be mixed
    // in one call.
    const auto cl = parse({"--fullscreen", "--data-dir", "/tmp/w", "--assets=/opt/a", "--seed=4294967295"});
    ASSERT_EQ(cl.action, Action::Play) << cl.error;
    EXPECT_TRUE(cl.fullscreen);
    EXPECT_EQ(cl.dataDir, std::filesystem::path("/tmp/w"));
    EXPECT_EQ(cl.assetDir, std::filesystem::path("/opt/a"));
    // This is the largest 32-bit unsigned value and must arrive whole; one more is refused in the
    // table of mistakes below.
    EXPECT_EQ(cl.seed, 4294967295u);
}

TEST(CommandLine, LastOfFullscreenAndWindowedWins) {
    EXPECT_FALSE(parse({"--fullscreen", "--windowed"}).fullscreen);
    EXPECT_TRUE(parse({"--windowed", "--fullscreen"}).fullscreen);
}

TEST(CommandLine, LockTakesNoValueOrAlwaysOrOff) {
    using Lock = host::CommandLine::Lock;
    EXPECT_EQ(parse({}).lock, Lock::Stored);
    EXPECT_EQ(parse({"--lock"}).lock, Lock::ThisTime);
    EXPECT_EQ(parse({"--lock=always"}).lock, Lock::Always);
    EXPECT_EQ(parse({"--lock=off", "--seed", "2"}).lock, Lock::Off);
}

TEST(CommandLine, HelpAndVersionWinOverWhatFollows) {
    EXPECT_EQ(parse({"--help", "--bogus"}).action, Action::Help);
    EXPECT_EQ(parse({"-h"}).action, Action::Help);
    // The 3 is used up as the seed's value, then --version ends the parse before --bogus is
    // reached.
    EXPECT_EQ(parse({"--seed", "3", "--version", "--bogus"}).action, Action::Version);
    // A mistake met first still stops the parse.
    EXPECT_EQ(parse({"--bogus", "--help"}).action, Action::Error);
}

TEST(CommandLine, HeadlessCarriesItsOptions) {
    struct Case {
        std::vector<std::string_view> args;
        Mode mode;
        std::string script;
        int trips;
    };
    // The order of the options is free: --autoplay=3 comes before --headless in the second case,
    // so whether a mode option is allowed can only be decided once the later arguments have been
    // read.
    const Case cases[] = {
        {{"--headless", "--script", "a.txt"}, Mode::Script, "a.txt", 0},
        {{"--autoplay=3", "--headless"}, Mode::Autoplay, "", 3},
        {{"--headless", "--bench"}, Mode::Bench, "", 0},
    };
    for (const Case& c : cases) {
        const auto cl = parse(c.args);
        ASSERT_EQ(cl.action, Action::Headless) << cl.error;
        EXPECT_EQ(cl.headless.mode, c.mode);
        EXPECT_EQ(cl.headless.script, std::filesystem::path(c.script));
        EXPECT_EQ(cl.headless.trips, c.trips);
        // Without --seed a headless run carries seed 1, while windowed play leaves its seed unset.
        EXPECT_EQ(cl.headless.seed, 1u);
        EXPECT_FALSE(cl.headless.dataDir);
    }

    const auto cl = parse({"--headless", "--seed", "7", "--data-dir", "d", "--assets", "a", "--out", "o", "--bench"});
    ASSERT_EQ(cl.action, Action::Headless) << cl.error;
    EXPECT_EQ(cl.headless.seed, 7u);
    EXPECT_EQ(cl.headless.dataDir, std::filesystem::path("d"));
    // The list must hold just the given folder, with no default kept beside it.
    EXPECT_EQ(cl.headless.assetDirs, std::vector<std::filesystem::path>{"a"});
    EXPECT_EQ(cl.headless.outDir, std::filesystem::path("o"));
    // 600 frames apply when --bench-frames is not given; the next check overrides them with 5.
    EXPECT_EQ(cl.headless.benchFrames, 600);
    EXPECT_EQ(parse({"--headless", "--bench", "--bench-frames=5"}).headless.benchFrames, 5);
}

TEST(CommandLine, MistakesGiveOneLineNamingTheProblem) {
    struct Case {
        std::vector<std::string_view> args;
        std::string mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"level2"}, "unexpected argument 'level2'"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--version=1"}, "--version takes no value"},
        {{"--help=me"}, "--help takes no value"},
        {{"--headless=1", "--bench"}, "--headless takes no value"},
        {{"--bogus=1"}, "unknown option '--bogus=1'"},
        {{std::string_view("\x7f" "ELF\x02\x01", 6)}, "unexpected argument '\\x7fELF\\x02\\x01'"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--seed", "12abc"}, "--seed needs a whole number"},
        {{"--script", "a.txt"}, "--script only works with --headless"},
        {{"--bench"}, "--bench only works with --headless"},
        {{"--headless"}, "--headless needs one of"},
        {{"--headless", "--bench", "--script", "a"}, "cannot be combined"},
        {{"--headless", "--autoplay", "0"}, "--autoplay needs a number of trips"},
        {{"--headless", "--bench", "--fullscreen"}, "need a window"},
        {{"--headless", "--bench", "--lock"}, "--lock needs a window"},
        {{"--lock=yes"}, "--lock takes always or off, not 'yes'"},
        {{"--lock", "always"}, "unexpected argument 'always'"},
        {{"--headless", "--autoplay", "1", "--bench-frames", "5"}, "--bench-frames only works with --bench"},
        {{"--headless", "--bench", "--bench-frames", "0"}, "--bench-frames needs a number of frames"},
    };
    for (const Case& c : cases) {
        const auto cl = parse(c.args);
        EXPECT_EQ(cl.action, Action::Error) << c.mentions;
        EXPECT_NE(cl.error.find(c.mentions), std::string::npos) << cl.error;
        EXPECT_TRUE(cl.error.starts_with("wendo: ")) << cl.error;
        EXPECT_EQ(cl.error.find('\n'), std::string::npos) << cl.error;
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = host::usageText();
    for (const char* option : {"--help", "--version", "--fullscreen", "--windowed", "--lock", "--data-dir", "--assets", "--seed",
                               "--headless", "--script", "--autoplay", "--bench", "--out"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    for (const char* key : {"Esc", "F11", "M mutes", "close button"}) EXPECT_NE(usage.find(key), std::string::npos) << key;
}

}  // namespace
