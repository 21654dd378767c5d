#pragma once

namespace tools {

// Sockets the process holds now: the entries of /proc/self/fd that are sockets.
int openSocketCount();

}  // namespace tools
