#pragma once

#include <memory>

#include "scenes/missions/errand_view.hpp"

// At his house the child drags the lost boy from Wendo's boat home. The mission counts at the
// moment of the drop; a cheer follows, and on some stops a sticker.
class Lost_Person_Drop_View : public Errand_View {
public:
    explicit Lost_Person_Drop_View(eng::Services& services);
    static std::unique_ptr<Lost_Person_Drop_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
};
