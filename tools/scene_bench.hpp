#pragma once

#include <chrono>
#include <cstdint>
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
    std::uint32_t seed = 1;  // the autoplay bot's choices on its trip
    std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
};

// `wendo --headless --bench`: launches `game` and times its first frame from the process's
// start, then opens every scene of the game in turn with the globals of a trip under way and
// runs `frames` frames of each, and lets the autoplay bot play one trip from the splash. Every
// frame is drawn both in full and by redrawing what changed. Prints a table of build, update
// and render times (both ways) and the frame rate they allow, the render time per frame over
// the trip both ways, the start-up time and the peak resident memory, each against its goal.
// The figures are for reading, not a test: the exit code is 1 only when the game or a scene
// could not be built or the two ways of drawing disagreed, and 4 when a scene drew without
// some of its pictures (its row then gives no figures: they would time a scene with holes in
// it).
int runSceneBench(host::HeadlessDriver& driver, eng::Application& game, std::ostream& out,
                  const SceneBenchOptions& options);

}  // namespace tools
