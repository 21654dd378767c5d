/*
 * Checks number conversion built on the C library against <charconv>. For reading, both parsers
 * get the same text and must agree on error, stop position and value. For writing, the text is
 * read back and has to give the identical number.
 */
#include "engine/core/float_chars.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The C-library path must read exactly what <charconv> reads: the same value, the same stop,
// the same error, so particle files mean the same thing in every build.
TEST(FloatChars, TheCLibraryPathReadsLikeCharconv) {
    // Several cases are ones strtod takes and from_chars does not: it skips leading blanks,
    // accepts a plus sign and reads 0x10 as 16, where from_chars stops after the 0.
    const std::string cases[] = {"0",    "-1.5",   "3.25e2", "1e-3",  ".5",  "7.",   "12abc", "-",
                                 "",     " 1",     "+1",     "0x10",  "-0x1", "1e",  "1e+",  "inf",
                                 "-nan", "1e999",  "2.5 ",   "0.1f",  "1.7976931348623157e308"};
    for (const std::string& text : cases) {
        // The same odd start value in both shows whether an output was left alone, as from_chars
        // does when 1e999 is out of range.
        double expected = -42.0, actual = -42.0;
        const char* first = text.data();
        const char* last = first + text.size();
        const auto want = std::from_chars(first, last, expected);
        const auto got = eng::fromCharsViaStrtod(first, last, actual);
        EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
        if (want.ec != std::errc::invalid_argument) {
            EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << text << '"';
            // NaN is unequal even to itself, so for -nan the error and stop position have to do.
            if (!std::isnan(expected)) {
                EXPECT_EQ(actual, expected) << '"' << text << '"';
            }
        }
    }
}

// Numbers written without <charconv> read back as exactly the same value.
TEST(FloatChars, TheCLibraryPathWritesNumbersThatReadBack) {
    const double doubles[] = {0.0, -0.0, 0.1, 1.0 / 3.0, 100.0, 1e21, 2.5e-7, 1.7976931348623157e308, -4.9e-324};
    for (double v : doubles) {
        char buf[64];
        const auto r = eng::toCharsViaPrintf(buf, buf + sizeof buf, v);
        ASSERT_EQ(r.ec, std::errc()) << v;
        // The written text ends at r.ptr; copying it into a string adds the terminator strtod
        // needs.
        EXPECT_EQ(std::strtod(std::string(buf, r.ptr).c_str(), nullptr), v) << std::string(buf, r.ptr);
    }
    const float floats[] = {0.8f, 1.0f / 60.0f, 1024.0f, 3.4028235e38f, 1e-45f};
    for (float v : floats) {
        char buf[32];
        const auto r = eng::toCharsViaPrintf(buf, buf + sizeof buf, v);
        ASSERT_EQ(r.ec, std::errc()) << v;
        float back = 0;
        std::from_chars(buf, r.ptr, back);
        EXPECT_EQ(back, v) << std::string(buf, r.ptr);
        // Nine significant digits identify any float, and 3.40282347e+38 takes 14 characters, so
        // 15 leaves room for a sign.
        EXPECT_LE(r.ptr - buf, 15);
    }
    char tiny[3];
    EXPECT_EQ(eng::toCharsViaPrintf(tiny, tiny + sizeof tiny, 1234.5).ec, std::errc::value_too_large);
}

}  // namespace
