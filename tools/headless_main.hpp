#pragma once

#include "tools/headless_options.hpp"

namespace tools {

// `wendo --headless`: launches the game with no window or sound device and runs the script,
// the autoplay bot or the benchmark. Returns the process's exit code.
int runHeadless(const HeadlessOptions& options);

}  // namespace tools
