#include "engine/core/float_chars.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The C-library path must read exactly what <charconv> reads: the same value, the same stop,
// the same error, so particle files mean the same thing in every build.
TEST(FloatChars, TheCLibraryPathReadsLikeCharconv) {
    const std::string cases[] = {"0",    "-1.5",   "3.25e2", "1e-3",  ".5",  "7.",   "12abc", "-",
                                 "",     " 1",     "+1",     "0x10",  "-0x1", "1e",  "1e+",  "inf",
                                 "-nan", "1e999",  "2.5 ",   "0.1f",  "1.7976931348623157e308"};
    for (const std::string& text : cases) {
        double expected = -42.0, actual = -42.0;
        const char* first = text.data();
        const char* last = first + text.size();
        const auto want = std::from_chars(first, last, expected);
        const auto got = eng::fromCharsViaStrtod(first, last, actual);
        EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
        if (want.ec != std::errc::invalid_argument) {
            EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << text << '"';
            if (!std::isnan(expected)) {
                EXPECT_EQ(actual, expected) << '"' << text << '"';
            }
        }
    }
}

}  // namespace
