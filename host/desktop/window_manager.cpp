/*
 * Asks SDL which video system holds the window and, on X11, reads the root window property that a
 * running window manager sets.
 */
#include "host/desktop/window_manager.hpp"

#include <SDL_syswm.h>

#ifdef WENDO_HAS_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace host {

bool windowManagerPresent(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return true;
#ifdef WENDO_HAS_X11
    if (info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The True above asks for existing names only, so None means no client has ever used this one.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data);
    // Only a single window id counts; an unset property comes back with type None and fails here.
    const bool present = status == Success && type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return present;
#else
    return info.subsystem != SDL_SYSWM_X11;
#endif
}

}  // namespace host
