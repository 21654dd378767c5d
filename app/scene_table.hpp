#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Scene;
class Sprite;
struct Services;
}  // namespace eng

namespace app {

// Builds a scene; `snapshot` is the boat snapshot for the scenes that take one (null otherwise).
using SceneFactory = std::function<std::unique_ptr<eng::Scene>(eng::Services& services, eng::Sprite* snapshot)>;

// The game's scenes by class name. Scenes open one another through it (so the scene folders do
// not link in a circle), and the headless tools open any scene by name. A scene that has not
// been added is simply absent: opening it gives null and the caller stays where it is.
class SceneTable {
public:
    // Adds or replaces the factory of `className`.
    void add(const std::string& className, SceneFactory factory);
    bool contains(std::string_view className) const;
    // A new scene of `className`, or null when the table has none.
    std::unique_ptr<eng::Scene> create(std::string_view className, eng::Services& services,
                                       eng::Sprite* snapshot = nullptr) const;
    // Every class name, sorted.
    std::vector<std::string> names() const;

private:
    std::map<std::string, SceneFactory, std::less<>> m_factories;
};

// A table entry for scene class S, whose createScene takes the boat snapshot.
template <class S>
SceneFactory sceneWithSnapshot() {
    return [](eng::Services& services, eng::Sprite* snapshot) { return S::createScene(services, snapshot); };
}

// A table entry for scene class S, whose createScene takes no snapshot.
template <class S>
SceneFactory sceneWithoutSnapshot() {
    return [](eng::Services& services, eng::Sprite*) { return S::createScene(services); };
}

// The game's one table; the entry fills it (registerGameScenes) before the first scene runs.
SceneTable& sceneTable();

// Replaces the running scene by a new `className` scene, after a fade of `fadeSeconds` when
// above 0. Returns false (and changes nothing) when the table has no such scene.
bool replaceSceneByName(eng::Services& services, std::string_view className, float fadeSeconds = 0.0f,
                        eng::Sprite* snapshot = nullptr);

// Adds every scene of the game to `table`. Each scene folder offers one function for its
// scenes, declared in "scenes/<folder>/<folder>_scenes.hpp" (registerMenuScenes,
// registerTripScenes, registerMissionScenes); this calls those that exist in the build.
void registerGameScenes(SceneTable& table);

}  // namespace app
