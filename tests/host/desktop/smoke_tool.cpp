// Helpers for the desktop smoke test: compares window captures with the headless game's
// frames, and asks a window to close the way a window manager's close button does.
//
//   smoke_tool diff [--region X,Y,W,H] [--tolerance T] SHOT REF...
//       prints the smallest number of pixels of SHOT that differ from a REF by more than T
//       in some channel (within the region), then the index of that REF
//   smoke_tool close WINDOW_ID
//   smoke_tool windows NAME
//       prints the ids of the top-level windows titled NAME, one a line
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/png.hpp"

namespace {

std::optional<eng::Image> load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return std::nullopt;
    return eng::decodePng(bytes.data(), bytes.size());
}

struct Region {
    int x = 0, y = 0, w = 0, h = 0;
};

long differing(const eng::Image& a, const eng::Image& b, Region r, int tolerance) {
    if (a.width != b.width || a.height != b.height) return long(a.width) * a.height + 1;
    long count = 0;
    for (int y = std::max(0, r.y); y < std::min(a.height, r.y + r.h); ++y) {
        for (int x = std::max(0, r.x); x < std::min(a.width, r.x + r.w); ++x) {
            const std::uint32_t p = a.at(x, y), q = b.at(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = int((p >> shift) & 0xff) - int((q >> shift) & 0xff);
                if (std::abs(d) > tolerance) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

int diff(int argc, char** argv) {
    std::optional<Region> region;
    int tolerance = 8;
    std::vector<std::string> files;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--region" && i + 1 < argc) {
            Region r;
            if (std::sscanf(argv[++i], "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) != 4) return 2;
            region = r;
        } else if (arg == "--tolerance" && i + 1 < argc) {
            tolerance = std::atoi(argv[++i]);
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() < 2) return 2;
    const auto shot = load(files[0]);
    if (!shot) {
        std::fprintf(stderr, "cannot read %s\n", files[0].c_str());
        return 1;
    }
    // Captures come without alpha; the game's frames are opaque, so compare colours only.
    const Region r = region.value_or(Region{0, 0, shot->width, shot->height});
    long best = -1;
    std::size_t bestIndex = 0;
    for (std::size_t i = 1; i < files.size(); ++i) {
        const auto ref = load(files[i]);
        if (!ref) {
            std::fprintf(stderr, "cannot read %s\n", files[i].c_str());
            return 1;
        }
        const long n = differing(*shot, *ref, r, tolerance);
        if (best < 0 || n < best) {
            best = n;
            bestIndex = i - 1;
        }
    }
    std::printf("%ld %zu\n", best, bestIndex);
    return 0;
}

int close(const char* windowId) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const Window window = Window(std::strtoul(windowId, nullptr, 0));
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &e);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

int windows(const char* name) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            // SDL's dialogs name themselves in UTF-8 under an encoding X does not know, so
            // the title's bytes are compared as they stand.
            XTextProperty property{};
            if (!XGetWMName(display, children[i], &property)) continue;
            if (property.format == 8 && property.value &&
                std::string(reinterpret_cast<const char*>(property.value), property.nitems) == name)
                std::printf("%lu\n", children[i]);
            if (property.value) XFree(property.value);
        }
        if (children) XFree(children);
    }
    XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "diff") return diff(argc - 2, argv + 2);
    if (cmd == "close" && argc == 3) return close(argv[2]);
    if (cmd == "windows" && argc == 3) return windows(argv[2]);
    std::fprintf(stderr, "usage: smoke_tool diff [--region X,Y,W,H] [--tolerance T] SHOT REF... | close WINDOW | windows NAME\n");
    return 2;
}
