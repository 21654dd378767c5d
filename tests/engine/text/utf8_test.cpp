/*
 * Runs the decoder over a table of byte strings and compares the code points, where broken input
 * has to turn into U+FFFD while the text around it survives.
 */
#include "engine/text/utf8.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Utf8, DecodesValidAndReplacesBrokenSequences) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> expected;
    };
    // A malformed sequence gives one U+FFFD, not one for each byte: F4 90 80 80 yields a single
    // one. Some literals are split after a hex escape because a following a or b would be read as
    // another hex digit.
    const Case cases[] = {
        {"ascii", "Ab\n", {U'A', U'b', U'\n'}},
        {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB3", {0xE9, 0x20AC, 0x1F433}},
        {"stray continuation", "a\x80" "b", {U'a', 0xFFFD, U'b'}},
        {"cut short then ascii", "\xE2\x82" "a", {0xFFFD, U'a'}},
        {"cut short at the end", "a\xF0\x9F", {U'a', 0xFFFD}},
        {"overlong", "\xC0\xAF", {0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD}},
        {"beyond unicode", "\xF4\x90\x80\x80", {0xFFFD}},
        {"invalid lead", "\xFF", {0xFFFD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeUtf8(c.text), c.expected);
    }
}

}  // namespace
}  // namespace eng
