#pragma once

#include <memory>

#include "scenes/missions/errand_view.hpp"

// At a house a boy thinks of the fruit on Wendo's deck; the child drags it to him. A cheer
// follows, on some stops a sticker, and the mission exit rule counts the errand.
class Food_Delivered_View : public Errand_View {
public:
    explicit Food_Delivered_View(eng::Services& services);
    static std::unique_ptr<Food_Delivered_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);

    // The exit: the mission exit rule.
    void ScreenReplace() { ReplaceScreen(); }
};
