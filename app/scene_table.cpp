#include "app/scene_table.hpp"

#include "app/prepared_pictures.hpp"
#include "engine/engine.hpp"
#include "engine/scene/scene.hpp"

namespace app {

void SceneTable::add(const std::string& className, SceneFactory factory) {
    m_factories[className] = std::move(factory);
}

bool SceneTable::contains(std::string_view className) const {
    return m_factories.find(className) != m_factories.end();
}

std::unique_ptr<eng::Scene> SceneTable::create(std::string_view className, eng::Services& services,
                                               eng::Sprite* snapshot) const {
    const auto it = m_factories.find(className);
    // An empty factory counts as absent, because calling an empty std::function throws.
    if (it == m_factories.end() || !it->second) return nullptr;
    return it->second(services, snapshot);
}

std::vector<std::string> SceneTable::names() const {
    std::vector<std::string> out;
    out.reserve(m_factories.size());
    for (const auto& entry : m_factories) out.push_back(entry.first);
    return out;
}

SceneTable& sceneTable() {
    static SceneTable table;
    return table;
}

bool replaceSceneByName(eng::Services& services, std::string_view className, float fadeSeconds,
                        eng::Sprite* snapshot) {
    auto scene = sceneTable().create(className, services, snapshot);
    if (!scene) return false;
    // While it runs, the scene after it that takes longest to build gets its pictures ready.
    if (auto next = picturesAfter(className); !next.empty()) decodeAhead(*scene, services.assets, next);
    services.director.replaceScene(std::move(scene), fadeSeconds);
    return true;
}

}  // namespace app
