#pragma once

namespace eng {
class HostMethods;
}

// The game's calls into the host activity.
class ObjClass {
public:
    // Asks the host activity for its exit confirmation ("exitpopup", "()V" on
    // AppActivityClassName); does nothing when the host has no such method.
    static void exitGame(eng::HostMethods& host);
};
