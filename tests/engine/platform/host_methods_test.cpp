/*
 * Checks a table of static methods keyed by class path, method name and signature: a call runs the
 * closure registered under exactly those three strings, reports whether there was one, and is
 * logged either way until the log is taken.
 */
#include "engine/platform/host_methods.hpp"

#include <gtest/gtest.h>

namespace {

TEST(HostMethods, CallsRegisteredMethodsAndLogsEveryCall) {
    eng::HostMethods host;
    int shown = 0;
    host.registerStatic("org/boat/AppActivity", "exitpopup", "()V", [&] { ++shown; });

    const struct {
        const char *classPath, *method, *signature;
        bool found;
    } cases[] = {
        {"org/boat/AppActivity", "exitpopup", "()V", true},
        {"org/boat/Other", "exitpopup", "()V", false},
        {"org/boat/AppActivity", "exitPopup", "()V", false},
        {"org/boat/AppActivity", "exitpopup", "(I)V", false},
    };
    // The first case alone matches in all three strings. The others differ in one each, the third
    // merely by the case of a letter, so the closure runs once in four calls.
    for (const auto& c : cases) EXPECT_EQ(host.callStatic(c.classPath, c.method, c.signature), c.found) << c.method;

    EXPECT_EQ(shown, 1);
    ASSERT_EQ(host.calls().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(host.calls()[i].classPath, cases[i].classPath);
        EXPECT_EQ(host.calls()[i].signature, cases[i].signature);
        EXPECT_EQ(host.calls()[i].found, cases[i].found);
    }
}

TEST(HostMethods, TakeNewCallsReturnsEachCallOnce) {
    eng::HostMethods host;
    host.callStatic("a", "b", "()V");
    EXPECT_EQ(host.takeNewCalls().size(), 1u);
    EXPECT_TRUE(host.takeNewCalls().empty());
    host.callStatic("a", "c", "()V");
    const auto fresh = host.takeNewCalls();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].method, "c");
}

TEST(HostMethods, AMethodMayReplaceItselfWhileRunning) {
    eng::HostMethods host;
    int calls = 0;
    // The closure replaces its own entry while it runs, so it must stay alive until it returns.
    // The first call adds 1 and the second, through the new closure, 10.
    host.registerStatic("a", "m", "()V", [&] {
        ++calls;
        host.registerStatic("a", "m", "()V", [&] { calls += 10; });
    });
    host.callStatic("a", "m", "()V");
    host.callStatic("a", "m", "()V");
    EXPECT_EQ(calls, 11);
}

}  // namespace
