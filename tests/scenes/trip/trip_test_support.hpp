#pragma once

#include <initializer_list>
#include <string>

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "kit/scene_layer.hpp"
#include "tests/support/game_harness.hpp"

namespace trip_test {

// The layer of the running scene, as the scene class `L`.
template <class L>
L* runningLayer(support::Game& game) {
    eng::Scene* scene = game.driver().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<L*>(scene->children().front().get());
}

// Writes a plan into stops 1 to 6 of the trip.
inline void setPlan(std::initializer_list<int> codes) {
    int stop = 1;
    for (int code : codes) WhichLevelScreenOpen[stop++] = code;
}

// A stand-in for a mission scene this build may not have: an empty scene of that class name.
inline void addStandIn(const std::string& className) {
    app::sceneTable().add(className, [className](eng::Services&, eng::Sprite*) {
        auto scene = std::make_unique<eng::Scene>();
        scene->setClassName(className);
        return scene;
    });
}

// Effects played so far, by file.
inline int effectsPlayed(const eng::RecordingAudio& audio, const std::string& file) {
    int n = 0;
    for (const auto& e : audio.events())
        if (e.call == "playEffect" && e.file == file) ++n;
    return n;
}

}  // namespace trip_test
