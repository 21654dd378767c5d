#pragma once

#include <chrono>
#include <ostream>

namespace eng {
class Application;
}
namespace host {
class HeadlessDriver;
}

namespace tools {

struct SceneBenchOptions {
    int frames = 600;  // per scene
    std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
};

// `wendo --headless --bench`: launches `game` and times its first frame from the process's
// start, then opens every scene of the game in turn with the globals of a trip under way and
// runs and draws `frames` frames of each. Prints a table of build, update and render times and
// the frame rate they allow, the start-up time and the peak resident memory, each against its
// goal. The figures are for reading, not a test: the exit code is 1 only when the game or a
// scene could not be built, and 4 when a scene drew without some of its pictures (its row
// then gives no figures: they would time a scene with holes in it).
int runSceneBench(host::HeadlessDriver& driver, eng::Application& game, std::ostream& out,
                  const SceneBenchOptions& options);

}  // namespace tools
