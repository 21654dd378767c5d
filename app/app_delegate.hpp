#pragma once

#include "app/push_service.hpp"
#include "engine/engine.hpp"
#include "engine/scene/application.hpp"

namespace app {

// The game's application object: the launch sequence, the background and foreground hooks and
// the drawing surface it asks for. A host creates one, hands it its services and calls it.
class AppDelegate : public eng::Application {
public:
    AppDelegate(eng::Services& services, PushService& push);
    ~AppDelegate() override;

    eng::SurfaceAttributes surfaceAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    eng::Services& m_services;
    PushService& m_push;
};

}  // namespace app
