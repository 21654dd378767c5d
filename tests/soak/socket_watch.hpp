#pragma once

#include "tools/open_sockets.hpp"

namespace soak {

// Calls to socket() made by anything in this process since it started (the soak executables
// put a counting wrapper in front of the C library's). A socket opened and closed between two
// looks at /proc/self/fd still shows here.
long socketCallCount();

}  // namespace soak
