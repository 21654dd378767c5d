/*
 * Supplies a minimal kit scene for tests: kitScene creates a KitLayer, initialises it with the
 * caller's build callback and wraps it in a scene, and runningKitLayer fetches that layer back.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/scene.hpp"
#include "kit/scene_layer.hpp"

namespace kit_test {

// A scene built on the kit, whose body a test fills in.
class KitLayer : public kit::SceneLayer {
public:
    using Build = std::function<void(KitLayer&)>;
    KitLayer(eng::Services& services, kit::SkeletonDef def, Build build)
        : kit::SceneLayer(services), m_def(def), m_build(std::move(build)) {}

    bool init() override {
        // The callback runs before finishInit, and an empty one is skipped, since calling an empty
        // std::function throws.
        if (m_build) m_build(*this);
        finishInit(m_def);
        return true;
    }

    using kit::SceneLayer::addHand;
    using kit::SceneLayer::buildBoat;
    using kit::SceneLayer::buildStickerReward;
    using kit::SceneLayer::offerStickerReward;

private:
    kit::SkeletonDef m_def;
    Build m_build;
};

inline std::unique_ptr<eng::Scene> kitScene(eng::Services& services, kit::SkeletonDef def = {},
                                            KitLayer::Build build = {}) {
    auto scene = std::make_unique<eng::Scene>();
    // Tests compare the running scene's name with this string.
    scene->setClassName("KitLayer");
    auto layer = std::make_unique<KitLayer>(services, def, std::move(build));
    layer->init();
    scene->addChild(std::move(layer));
    return scene;
}

inline KitLayer& runningKitLayer(eng::Scene& scene) {
    // The layer must be the scene's first child; a first child of another type throws
    // std::bad_cast.
    return dynamic_cast<KitLayer&>(*scene.children().front());
}

}  // namespace kit_test
