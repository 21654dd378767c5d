#pragma once

#include <memory>

#include "engine/scene/layer.hpp"

namespace eng {
class Scene;
class Sprite;
struct Services;
}  // namespace eng

// The splash: the maker's picture under the game's, for 4 s, then the main menu. No input.
class Splace_Screen : public eng::Layer {
public:
    explicit Splace_Screen(eng::Services& services);
    static std::unique_ptr<Splace_Screen> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services);
    virtual bool init();

    // Replaces the running scene by the main menu, without transition.
    void Goto_MainScreen();

    eng::Sprite* makerSplash = nullptr;
    eng::Sprite* gameSplash = nullptr;

private:
    eng::Services& m_services;
};
