#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class AssetCatalog;
class Scene;
}  // namespace eng

namespace app {

// The pictures of the two scenes that draw the most: boat selection (the whole fleet with its
// first fan and flag frames, the red boat's animations, the water ripple, the sticker palette,
// the backdrop and its buttons) and the sea map (every encounter's scenery, the night sky, the
// progress bar). Decoding them takes longer than a scene switch may (a few hundred ms for
// boat selection, over a hundred for the sea map), so the launch has them decoded during the
// splash, one a frame, in the order a trip meets them.
std::vector<std::string> boatSelectionPictures();
std::vector<std::string> seaMapPictures();

// The pictures of the scene that comes after a `sceneClass` scene and takes longest to build
// (package pickup after boat selection, the crane after the sea-cleaning visit, the storm,
// the pirate or the drowning rescue when the sea map's next stop is one), as the game state
// stands once that scene is built; none after the others.
std::vector<std::string> picturesAfter(std::string_view sceneClass);

// Has `scene` decode `pictures` ahead of use, one a frame, while it runs.
void decodeAhead(eng::Scene& scene, eng::AssetCatalog& assets, const std::vector<std::string>& pictures);

}  // namespace app
