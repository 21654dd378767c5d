#include "app/obj_class.hpp"

#include "app/game_state.hpp"
#include "engine/platform/host_methods.hpp"

void ObjClass::exitGame(eng::HostMethods& host) {
    // The dialog and the quitting belong to the host activity; a host without the method
    // simply leaves the key without effect.
    host.callStatic(AppActivityClassName, "exitpopup", "()V");
}
