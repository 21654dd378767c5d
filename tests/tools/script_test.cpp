#include "tools/script.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temporary_folder.hpp"

namespace {

using K = tools::Command::Kind;

TEST(Script, ReadsEveryCommandWithItsLine) {
    const auto parsed = tools::parseScript(
        "# a trip\n"
        "wait 4.5\n"
        "\n"
        "down 10 20   # finger\n"
        "move 11.5 -3\r\n"
        "up 12 22\n"
        "tap 400 200\n"
        "drag 1 2 3 4 0.5\n"
        "key back\n"
        "background\n"
        "foreground\n"
        "shot main-menu_1.png\n"
        "state\n"
        "tree\n"
        "expect scene MainScreen\n"
        "expect global WhichLevelScreenOpen 1,3,2,4,7,10\n"
        "expect store FirstTimeLaunch true\n"
        "until scene Level_Screen 30\n"
        "set global HowMuchStikerUnlock 9\n"
        "\topen  Boat_Selection_View\n");
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    const K kinds[] = {K::Wait, K::Down, K::Move, K::Up, K::Tap, K::Drag, K::KeyBack, K::Background, K::Foreground,
                       K::Shot, K::State, K::Tree, K::ExpectScene, K::ExpectGlobal, K::ExpectStore, K::UntilScene,
                       K::SetGlobal, K::Open};
    ASSERT_EQ(parsed.commands.size(), std::size(kinds));
    for (std::size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(parsed.commands[i].kind, kinds[i]) << i;

    const auto& c = parsed.commands;
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].numbers, std::vector<double>{4.5});
    EXPECT_EQ(c[1].line, 4);
    // This script line ends in \r\n, so the -3 also shows that the carriage return is not read as
    // part of the number.
    EXPECT_EQ(c[2].numbers, (std::vector<double>{11.5, -3}));
    EXPECT_EQ(c[5].numbers, (std::vector<double>{1, 2, 3, 4, 0.5}));
    EXPECT_EQ(c[9].name, "main-menu_1.png");
    EXPECT_EQ(c[13].name, "WhichLevelScreenOpen");
    EXPECT_EQ(c[13].value, "1,3,2,4,7,10");
    EXPECT_EQ(c[15].name, "Level_Screen");
    EXPECT_EQ(c[15].numbers, std::vector<double>{30});
    EXPECT_EQ(c[17].name, "Boat_Selection_View");
    EXPECT_EQ(c[17].line, 20);
}

TEST(Script, StopsAtTheFirstMalformedLineWithItsNumber) {
    struct Case {
        const char* text;
        int line;
        const char* mentions;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", 2, "unknown command 'jump'"},
        {"wait\n", 1, "wait SECONDS"},
        {"wait -1\n", 1, "seconds must be"},
        {"wait 1e9\n", 1, "seconds must be"},
        {"wait nan\n", 1, "seconds must be"},
        {"wait 2s\n", 1, "seconds must be"},
        {"\n\ntap 1\n", 3, "tap X Y"},
        {"down 1 2 3\n", 1, "down X Y"},
        {"move x 2\n", 1, "a point must be a number"},
        {"up 1 inf\n", 1, "a point must be a number"},
        {"drag 1 2 3 4\n", 1, "drag X1 Y1 X2 Y2 SECONDS"},
        {"drag 1 2 3 4 -2\n", 1, "seconds must be"},
        {"key home\n", 1, "key back"},
        {"state now\n", 1, "'state'"},
        {"shot ../escape\n", 1, "a shot name"},
        {"shot /etc/passwd\n", 1, "a shot name"},
        {"shot .hidden\n", 1, "a shot name"},
        {"expect\n", 1, "expect scene|global|store"},
        {"expect scene\n", 1, "expect scene NAME"},
        {"expect global isCompleted\n", 1, "expect global NAME VALUE"},
        {"expect store a b c\n", 1, "expect store KEY VALUE"},
        {"until scene MainScreen\n", 1, "until scene NAME SECONDS"},
        {"until scene MainScreen soon\n", 1, "seconds must be"},
        {"set store a 1\n", 1, "set global NAME VALUE"},
        {"open\n", 1, "open SCENE"},
    };
    for (const Case& c : cases) {
        const auto parsed = tools::parseScript(c.text);
        ASSERT_TRUE(parsed.error) << c.text;
        EXPECT_EQ(parsed.error->line, c.line) << c.text;
        EXPECT_NE(parsed.error->message.find(c.mentions), std::string::npos) << parsed.error->message;
        EXPECT_TRUE(parsed.commands.empty());
    }
}

TEST(Script, MessagesQuoteAShortPrintableExcerptOfTheLine) {
    const std::string huge(10'000'000, 'x');
    static constexpr char kPngStart[] = "\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x01";
    // The length is given because the bytes hold zeros, at which a plain C string would end; the 1
    // taken off is the literal's own terminator.
    const std::string binary(kPngStart, sizeof kPngStart - 1);
    for (const std::string& text : {huge, "wait " + huge, binary, "tap 1 " + binary}) {
        const auto parsed = tools::parseScript(text);
        ASSERT_TRUE(parsed.error);
        const std::string& message = parsed.error->message;
        EXPECT_LT(message.size(), 120u) << message;
        for (const char ch : message) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << message;
    }
    EXPECT_EQ(tools::excerpt("fly"), "'fly'");
    EXPECT_EQ(tools::excerpt(std::string("a\0\tb\xff", 5)), "'a\\x00\\x09b\\xff'");
    // The limit is 40 characters: the 41st is cut and the dots stand outside the closing quote,
    // while exactly 40 are quoted whole.
    EXPECT_EQ(tools::excerpt(std::string(41, 'y')), "'" + std::string(40, 'y') + "'...");
    EXPECT_EQ(tools::excerpt(std::string(40, 'y')), "'" + std::string(40, 'y') + "'");
}

TEST(Script, EmptyAndCommentOnlyScriptsDoNothing) {
    // The second comment is indented and has no newline after it, and the last text is a bare line
    // end with a carriage return.
    for (const char* text : {"", "\n\n", "# nothing\n   # at all", "\r\n"}) {
        const auto parsed = tools::parseScript(text);
        EXPECT_FALSE(parsed.error) << text;
        EXPECT_TRUE(parsed.commands.empty()) << text;
    }
}

// A script file is read up to a cap, whatever it is: an endless device is refused, not read
// until memory runs out.
TEST(Script, FilesAreReadUpToTheCap) {
    support::TemporaryFolder folder;
    const auto write = [&](const std::string& name, std::size_t padding) {
        const auto path = folder.path() / name;
        std::ofstream(path, std::ios::binary) << "wait 1\n# " << std::string(padding, 'p');
        return path;
    };
    const std::size_t fits = tools::kMostScriptBytes - std::string("wait 1\n# ").size();
    const struct {
        std::filesystem::path file;
        const char* error;  // what the message says, or null when the script is read
    } cases[] = {
        {write("small.txt", 10), nullptr},
        {write("at-the-cap.txt", fits), nullptr},
        {write("past-the-cap.txt", fits + 1), "is larger than 4 MB"},
        {"/dev/zero", "is larger than 4 MB"},
        {folder.path(), "is a folder"},
        {folder.path() / "missing.txt", "cannot read the script"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const auto parsed = tools::readScript(c.file);
        if (!c.error) {
            ASSERT_FALSE(parsed.error) << parsed.error->message;
            EXPECT_EQ(parsed.commands.size(), 1u);
            continue;
        }
        ASSERT_TRUE(parsed.error);
        EXPECT_EQ(parsed.error->line, 0);
        EXPECT_NE(parsed.error->message.find(c.error), std::string::npos) << parsed.error->message;
    }
}

}  // namespace
