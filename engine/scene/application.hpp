#pragma once

namespace eng {

// Bits of the drawing surface a game asks its host for.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    constexpr bool operator==(const SurfaceAttributes&) const = default;
};

// What a host calls on the game: once at launch, when the application goes to the background
// and comes back, and to ask for the drawing surface it wants.
class Application {
public:
    virtual ~Application() = default;
    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    // Runs once after the host has set everything up; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
