#pragma once

#include <memory>

#include "scenes/missions/errand_view.hpp"

// The lost boy waits in his broken boat; the child drags him aboard Wendo's boat. The pickup
// is no mission won: the scene goes back to the sea map with the boy on deck.
class Lost_Cher_Pick_View : public Errand_View {
public:
    explicit Lost_Cher_Pick_View(eng::Services& services);
    static std::unique_ptr<Lost_Cher_Pick_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
};
