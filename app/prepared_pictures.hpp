#pragma once

#include <string>
#include <vector>

namespace app {

// The pictures of the two scenes that draw the most: boat selection (the whole fleet with its
// first fan and flag frames, the red boat's animations, the water ripple, the sticker palette,
// the backdrop and its buttons) and the sea map (every encounter's scenery, the night sky, the
// progress bar). Decoding them takes longer than a scene switch may (a few hundred ms for
// boat selection, over a hundred for the sea map), so the launch has them decoded during the
// splash, one a frame, in the order a trip meets them.
std::vector<std::string> boatSelectionPictures();
std::vector<std::string> seaMapPictures();

}  // namespace app
