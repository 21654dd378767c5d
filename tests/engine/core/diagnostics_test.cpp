/*
 * Reports missing names, one of them twice, and logs a message, then checks that names are kept
 * once and that both kinds of report share one list of lines in call order.
 */
#include "engine/core/diagnostics.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Diagnostics, ReportsEachMissingNameOnceInFirstReportedOrder) {
    Diagnostics diagnostics(false);
    diagnostics.reportMissing("b.png");
    diagnostics.reportMissing("a.png");
    diagnostics.reportMissing("b.png");
    diagnostics.log("settings write failed");

    EXPECT_EQ(diagnostics.missing(), (std::vector<std::string>{"b.png", "a.png"}));
    const auto lines = diagnostics.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("b.png"), std::string::npos);
    EXPECT_NE(lines[1].find("a.png"), std::string::npos);
    EXPECT_EQ(lines[2], "settings write failed");
}

}  // namespace
}  // namespace eng
