#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.hpp"

namespace eng {
class Node;
class Random;
class Renderer;
class Scene;
class Sprite;
}  // namespace eng

namespace tools {

// What the autoplay bot's player of a scene sees between two frames: the running scene's node
// tree (the data `tree` dumps) and where the run stands.
struct SceneView {
    const eng::Scene& scene;
    eng::Renderer& renderer;  // to look at the pictures: which points a sprite covers
    int tripsDone = 0;        // trips that have reached the end-of-trip screen
    int trips = 1;            // trips the run plays

    // The sprites of the scene drawn from a file matching `pattern`, in tree order. In a
    // pattern "%d" stands for a number: "Boat_%d_2.png" matches "Boat_3_2.png".
    std::vector<const eng::Sprite*> sprites(std::string_view pattern) const;
    // The first of them that the child can see (see isShown), or null.
    const eng::Sprite* shownSprite(std::string_view pattern) const;
};

// Whether `file` matches `pattern` ("%d": one or more digits).
bool fileMatches(std::string_view file, std::string_view pattern);
// The first number in `file` ("Boat_3_2.png" gives 3), or 0.
int firstNumberIn(std::string_view file);

// The centre of the node's content in window points.
eng::Vec2 windowCentre(const eng::Node& node);
// Visible with all its parents, not transparent and not shrunk to nothing.
bool isShown(const eng::Node& node);
// The whole of `box` lies in the 1024 x 768 window.
bool isWithinWindow(const eng::Rect& box);

// One gesture of the bot's finger, or its verdict on the scene.
struct Move {
    enum class Kind {
        Wait,      // nothing for `seconds`
        Tap,       // down and up at `at`
        Drag,      // down at `at`, moves to `to` over `seconds`, lifts there
        Hold,      // down at `at`, slides to `to` in the next frame when it differs, stays until
                   // `until` holds or `seconds` have passed, then lifts
        Finished,  // the run has played every trip
        Missing,   // this build lacks the scene the trip goes on with; `message` names it
        Stuck,     // the player cannot finish the scene; `message` says why
    };
    Kind kind = Kind::Wait;
    eng::Vec2 at;
    eng::Vec2 to;
    double seconds = 0.0;
    std::function<bool(const SceneView&)> until;
    std::string message;

    static Move wait(double seconds);
    static Move tap(eng::Vec2 at);
    static Move drag(eng::Vec2 from, eng::Vec2 to, double seconds);
    static Move hold(eng::Vec2 at, double mostSeconds, std::function<bool(const SceneView&)> until);
    // A hold that slides from `at` to `to` first: pushes a slider's knob to one side.
    static Move push(eng::Vec2 at, eng::Vec2 to, double mostSeconds, std::function<bool(const SceneView&)> until);
    static Move finished();
    static Move missing(std::string message);
    static Move stuck(std::string message);
};

// Plays one visit of one scene class. Asked for its next move whenever the scene takes
// touches and the finger is free; it finds its targets in the tree, never at fixed points.
class ScenePlayer {
public:
    virtual ~ScenePlayer() = default;
    virtual Move next(const SceneView& view) = 0;
};

// A new player for each visit of a scene; `choices` is the bot's own random source (the
// boat it picks, where the stickers go), apart from the game's.
using PlayerFactory = std::function<std::unique_ptr<ScenePlayer>(eng::Random& choices)>;
// Players by scene class name: a new scene joins the bot with one row.
using PlayerTable = std::map<std::string, PlayerFactory, std::less<>>;

// A factory for players that need no memory of their own.
PlayerFactory statelessPlayer(std::function<Move(const SceneView&)> next);

}  // namespace tools
