/*
 * Checks the exact text the JSON writer produces: how strings are quoted, where commas go, and how
 * numbers are spelled. Calls are chained on one writer, which has to keep track of the nesting
 * itself.
 */
#include "tools/json_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(JsonWriter, EscapesEveryByteThatWouldBreakAString) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x01\x1f\b\f", "\"\\u0001\\u001f\\b\\f\""},
        {"tap button.mp3", "\"tap button.mp3\""},
        {"caf\xc3\xa9 \xe2\x9b\xb5 \xf0\x9f\x90\xb6", "\"caf\xc3\xa9 \xe2\x9b\xb5 \xf0\x9f\x90\xb6\""},
        // Bad UTF-8: a lone continuation, a cut sequence, an overlong slash, a surrogate.
        {"\x80", "\"\\ufffd\""},
        {"\xe2\x9b", "\"\\ufffd\\ufffd\""},
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
    };
    for (const Case& c : cases) EXPECT_EQ(tools::jsonQuote(c.in), c.out) << c.in;
}

TEST(JsonWriter, NestsWithCommasOnlyBetweenItems) {
    tools::JsonWriter w;
    w.beginObject();
    w.key("t").number(1.5);
    w.key("empty").beginArray().endArray();
    // After the inner object closes, null must still get a comma, so the writer has to return to
    // the array's own state.
    w.key("list").beginArray().integer(1).beginObject().key("a").boolean(true).endObject().null().endArray();
    w.key("o").beginObject().endObject();
    w.endObject();
    EXPECT_EQ(w.text(), R"({"t":1.5,"empty":[],"list":[1,{"a":true},null],"o":{}})");
}

TEST(JsonWriter, WritesNumbersShortestAndNeverInvalid) {
    tools::JsonWriter w;
    w.beginArray();
    // 0.8f must be written as a float: widened to double first, its shortest form would be
    // 0.800000011920929.
    w.number(0.8f).number(1.0 / 60.0).number(-0.25).number(1e-5f).integer(-2147483648LL);
    // JSON has no spelling for NaN or infinity, so these become null.
    w.number(std::nan("")).number(std::numeric_limits<double>::infinity()).number(-std::numeric_limits<float>::infinity());
    w.endArray();
    EXPECT_EQ(w.text(), "[0.8,0.016666666666666666,-0.25,1e-05,-2147483648,null,null,null]");
}

}  // namespace
