#pragma once

#include <memory>

#include "scenes/missions/errand_view.hpp"

// At the fruit house a boy asks Wendo to take a fruit along; the child drags it aboard and the
// boat sails off. The pickup is no mission won: the fruit rides on deck until its delivery.
class Take_Food_View : public Errand_View {
public:
    explicit Take_Food_View(eng::Services& services);
    static std::unique_ptr<Take_Food_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
};
