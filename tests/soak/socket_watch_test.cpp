#include "tests/soak/socket_watch.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The no-network rule of the soak is only as good as these two counts: a socket the process
// opens must show in both, and one closed again must still show as a call.
TEST(SocketWatch, SeesASocketWhileOpenAndAfterItClosed) {
    const int openBefore = tools::openSocketCount();
    const long callsBefore = soak::socketCallCount();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(tools::openSocketCount(), openBefore + 1);
    ::close(fd);
    EXPECT_EQ(tools::openSocketCount(), openBefore);
    EXPECT_EQ(soak::socketCallCount(), callsBefore + 1);
}

}  // namespace
