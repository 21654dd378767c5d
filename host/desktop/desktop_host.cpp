#include "host/desktop/desktop_host.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

#include "app/app_delegate.hpp"
#include "app/child_lock.hpp"
#include "app/finger_delivery.hpp"
#include "app/host_overlay.hpp"
#include "app/push_service.hpp"
#include "engine/engine.hpp"
#include "engine/settings/file_settings_store.hpp"
#include "host/desktop/exit_confirmation.hpp"
#include "host/desktop/finger_tracker.hpp"
#include "host/desktop/fixed_step_clock.hpp"
#include "host/desktop/render_size.hpp"
#include "host/desktop/sdl_audio.hpp"
#include "host/desktop/window_manager.hpp"

namespace host {
namespace {

constexpr const char* kTitle = "Wendo's Boat Trip";
constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;
constexpr double kStep = 1.0 / 60.0;
constexpr int kFingerId = 0;
// The settings file's switch for the child lock, beside the game's own keys.
constexpr const char* kLockSwitch = "ChildLock";

// Ties SDL's lifetime to a scope. The destructor calls SDL_Quit even when the start failed, which
// SDL allows, and copying is barred so that it runs once.
struct SdlVideo {
    bool ok = false;
    SdlVideo() { ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// The first window: the design size, or the largest 4:3 window that fits the screen.
PixelSize firstWindowSize() {
    SDL_Rect usable{0, 0, kDesignWidth, kDesignHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {kDesignWidth, kDesignHeight};
    // A tenth of the usable area stays free, and the window never grows past the design size. With
    // 1366 x 728 usable, the factors are 1.0, 1.20 and 0.853, so the window becomes 873 x 655. On
    // a tiny screen the 320 x 240 floor wins over the fit.
    const double fit = std::min({1.0, 0.9 * usable.w / kDesignWidth, 0.9 * usable.h / kDesignHeight});
    return {std::max(320, int(kDesignWidth * fit)), std::max(240, int(kDesignHeight * fit))};
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    // Vsync paces the loop where the driver offers it; the loop paces itself otherwise.
    const Uint32 choices[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_PRESENTVSYNC,
                              SDL_RENDERER_SOFTWARE};
    // Goes from the most wanted kind of renderer to the last resort and takes the first that SDL
    // can make; null means that all three failed.
    for (Uint32 flags : choices) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
    }
    return nullptr;
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

// Where no display answers, SDL falls back to a driver that draws nowhere: the game would play
// unseen. Only a player who asked for such a driver gets it.
std::optional<std::string> missingDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return std::nullopt;
    if (const char* asked = SDL_getenv("SDL_VIDEODRIVER"); asked && std::strcmp(asked, driver) == 0) return std::nullopt;
    const char* display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    std::string where = "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
    if ((display && *display) || (wayland && *wayland))
        where = std::string("the display ") + (display && *display ? display : wayland) + " does not answer";
    return "no screen to show the game on: " + where + "; use --headless to play without a screen";
}

class Session {
public:
    explicit Session(const DesktopConfig& config)
        : m_config(config),
          m_assets(config.assetDirs, m_diagnostics),
          m_audio([this](const std::string& name) { return m_assets.resolve(name); },
                  [this](const std::string& name) { m_diagnostics.reportMissing(name); }),
          m_store(prepareDataDir(config.dataDir), m_diagnostics),
          m_random(config.seed),
          m_voices(m_audio, [this] { return m_director.time(); }),
          m_services{m_director, m_assets, m_voices, m_store, m_random, m_hostMethods, m_renderer, m_diagnostics},
          m_lock(lockWanted(config.lock, m_store)) {
        m_director.setOverlay(&m_overlay.root());
    }

    int run();

private:
    // Called while m_store is being initialised, so the folder is there before the store gets its
    // path. A failure is printed and the path is returned all the same: the game still starts. A
    // folder that already exists is no error.
    static std::filesystem::path prepareDataDir(const std::filesystem::path& dir) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) std::fprintf(stderr, "wendo: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return dir;
    }

    // Whether the child lock is on, setting the settings file's switch where asked to.
    static bool lockWanted(CommandLine::Lock choice, eng::SettingsStore& store) {
        switch (choice) {
        case CommandLine::Lock::Stored: return store.getBool(kLockSwitch);
        case CommandLine::Lock::ThisTime: return true;
        case CommandLine::Lock::Always:
        case CommandLine::Lock::Off: break;
        }
        const bool on = choice == CommandLine::Lock::Always;
        store.setBool(kLockSwitch, on);
        store.flush();
        return on;
    }

    bool openWindow();
    void updateFrameSize();
    void handle(const SDL_Event& e);
    void deliver(const FingerEvent& f);
    // The game pauses while its window is minimised or hidden, or another window has the
    // focus, and goes on when neither holds.
    void setAway(bool hidden, bool unfocused);
    void enterBackground();
    void enterForeground();
    void present(bool redraw);
    void setFullscreen(bool on);
    // A request to leave from the window's close button: at once, or through the child lock.
    void askToClose();

    const DesktopConfig& m_config;
    eng::Diagnostics m_diagnostics;
    eng::AssetCatalog m_assets;
    SdlAudio m_audio;
    eng::FileSettingsStore m_store;
    eng::Random m_random;
    eng::HostMethods m_hostMethods;
    eng::Director m_director;
    eng::VoiceMixer m_voices;
    eng::Renderer m_renderer;
    eng::Services m_services;
    app::LocalPushService m_push;
    std::unique_ptr<app::AppDelegate> m_app;
    app::ChildLock m_lock;
    app::HostOverlay m_overlay;

    std::unique_ptr<SDL_Window, WindowDeleter> m_window;
    std::unique_ptr<SDL_Renderer, RendererDeleter> m_sdlRenderer;
    std::unique_ptr<SDL_Texture, TextureDeleter> m_texture;
    // The picture in main memory, with the same size as m_texture; updateFrameSize replaces the
    // two together.
    eng::Image m_frame;
    // Window size in the units of mouse events, which on a high-DPI display differ from output
    // pixels.
    PixelSize m_windowPoints{kDesignWidth, kDesignHeight};

    FingerTracker m_finger;
    FixedStepClock m_clock{kStep, 4};
    bool m_running = true;
    bool m_background = false;
    bool m_hidden = false;
    bool m_unfocused = false;
    bool m_exitAsked = false;
    // How the window covers the screen: not at all, by the window manager, or by itself where
    // none ran when it was asked.
    enum class Fullscreen { Off, ByWindowManager, ByItself } m_fullscreen = Fullscreen::Off;
    SDL_Rect m_windowed{};  // where the window was before it covered the screen by itself
};

bool Session::openWindow() {
    const PixelSize size = firstWindowSize();
    // Hidden until it has its final size, so that it never shows a wrong one first.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    m_window.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags));
    if (!m_window) return false;
    SDL_SetWindowMinimumSize(m_window.get(), 320, 240);
    m_sdlRenderer.reset(createRenderer(m_window.get()));
    if (!m_sdlRenderer) return false;
    // Locked, the game covers the screen: nothing else is in reach of a small hand.
    if (m_config.fullscreen || m_lock.on()) setFullscreen(true);
    SDL_ShowWindow(m_window.get());
    updateFrameSize();
    return true;
}

// Brings the mouse units, the frame, the texture and the director in line with the window's
// present size. It may be called at any time once the window and renderer exist, since it returns
// early when the frame size is unchanged.
void Session::updateFrameSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window.get(), &w, &h);
    m_windowPoints = {std::max(1, w), std::max(1, h)};
    PixelSize output{};
    if (SDL_GetRendererOutputSize(m_sdlRenderer.get(), &output.width, &output.height) != 0) output = m_windowPoints;
    const PixelSize frame = renderSizeFor(output);
    // The test for a texture matters: dropping m_texture is how the reset events force a rebuild
    // at the same size.
    if (m_texture && frame.width == m_frame.width && frame.height == m_frame.height) return;

    m_frame = eng::Image(frame.width, frame.height, 0xff000000u);
    m_renderer.forgetFrame();  // a new texture: the next frame goes to it whole
    m_texture.reset(SDL_CreateTexture(m_sdlRenderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      frame.width, frame.height));
    // The frame is opaque; its alpha must not let the window's clear colour through.
    if (m_texture) SDL_SetTextureBlendMode(m_texture.get(), SDL_BLENDMODE_NONE);
    m_director.setFrameSize({float(frame.width), float(frame.height)});
}

void Session::deliver(const FingerEvent& f) {
    const eng::Vec2 pixel{f.x * float(m_frame.width), f.y * float(m_frame.height)};
    app::deliverFinger(m_director, m_lock, kFingerId, f.phase, m_director.frameToDesign(pixel));
}

// Stores both reasons before deciding. If a window is minimised and loses focus, restoring it
// clears the first reason alone, and the game stays paused until the focus returns. Repeated calls
// do no harm, as both enter methods return when the state already matches.
void Session::setAway(bool hidden, bool unfocused) {
    m_hidden = hidden;
    m_unfocused = unfocused;
    if (m_hidden || m_unfocused) enterBackground();
    else enterForeground();
}

void Session::enterBackground() {
    if (m_background) return;
    m_background = true;
    // A finger held while the window goes away would never lift.
    if (const auto f = m_finger.cancel()) deliver(*f);
    // The lifted finger is queued before the app hears of the pause, and the settings are flushed
    // after it, so whatever the app stores in this call is written too.
    m_app->applicationDidEnterBackground();
    m_audio.suspend();
    // A platform may end a program in the background without asking.
    m_store.flush();
}

// Wakes the audio before telling the app, the reverse of the order used on the way out, and drops
// leftover step time.
void Session::enterForeground() {
    if (!m_background) return;
    m_background = false;
    m_audio.resume();
    m_app->applicationWillEnterForeground();
    m_clock.reset();
}

void Session::setFullscreen(bool on) {
    SDL_Window* window = m_window.get();
    const Fullscreen was = m_fullscreen;
    // A window manager may have come or gone since the last switch: ask each time.
    if (on) m_fullscreen = windowManagerPresent(window) ? Fullscreen::ByWindowManager : Fullscreen::ByItself;
    else m_fullscreen = Fullscreen::Off;
    if (m_fullscreen == Fullscreen::ByWindowManager || was == Fullscreen::ByWindowManager) {
        SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (on) {
        // Nobody would act on a full-screen request, and SDL would take the window for the
        // whole screen while it stays as it was: make it cover the screen itself.
        SDL_GetWindowPosition(window, &m_windowed.x, &m_windowed.y);
        SDL_GetWindowSize(window, &m_windowed.w, &m_windowed.h);
        SDL_Rect screen{0, 0, kDesignWidth, kDesignHeight};
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, screen.x, screen.y);
        SDL_SetWindowSize(window, screen.w, screen.h);
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, m_windowed.w, m_windowed.h);
        SDL_SetWindowPosition(window, m_windowed.x, m_windowed.y);
    }
    // The frame and the mouse follow the new size at once, whether or not an event says so.
    updateFrameSize();
}

void Session::askToClose() {
    if (m_lock.mayLeave()) m_running = false;
}

void Session::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:  // an interrupt or the session ending, not the close button
    case SDL_APP_TERMINATING:
        m_running = false;
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        setAway(true, m_unfocused);
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        setAway(false, m_unfocused);
        return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            setAway(true, m_unfocused);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            setAway(false, m_unfocused);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setAway(m_hidden, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setAway(m_hidden, false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Paused, no frame follows: without a compositor the window would stay black, or
            // keep what passed over it, until the game went on.
            if (m_background) present(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            askToClose();
            break;
        default:
            break;
        }
        return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        m_texture.reset();
        updateFrameSize();
        return;
    case SDL_KEYDOWN:
        if (e.key.repeat != 0) return;
        if (e.key.keysym.sym == SDLK_F11) setFullscreen(m_fullscreen == Fullscreen::Off);
        if (e.key.keysym.sym == SDLK_m) m_audio.setMuted(!m_audio.muted());
        if (isBackKey(e.key.keysym.sym) && !m_background) m_lock.keyDown();
        return;
    case SDL_KEYUP:
        if (!isBackKey(e.key.keysym.sym)) return;
        m_lock.keyUp();
        if (!m_background) m_director.queueKeyReleased(eng::kKeyBack);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
        // Without a window manager nobody hands the focus back after a dialog: a press on
        // the visible window is the player coming back.
        if (m_unfocused && !m_hidden) setAway(false, false);
        [[fallthrough]];
    default:
        if (m_background) return;
        if (const auto f = m_finger.handle(e, m_windowPoints.width, m_windowPoints.height)) deliver(*f);
        return;
    }
}

// Without `redraw` the texture from the last update is shown again, which is right for a pass in
// which no game step ran.
void Session::present(bool redraw) {
    if (!m_texture) return;
    if (redraw) {
        // Only the parts of the frame that changed go to the texture.
        for (const eng::PixelRect& r : m_renderer.updateFrame(m_director, m_frame).rects) {
            const SDL_Rect part{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            // The pointer is the first pixel of the part, but the pitch is a whole frame row in
            // bytes, 4096 for a 1024-wide frame, so SDL skips the pixels beside the part.
            SDL_UpdateTexture(m_texture.get(), &part, m_frame.row(r.y0) + r.x0, m_frame.width * int(sizeof(std::uint32_t)));
        }
    }
    SDL_SetRenderDrawColor(m_sdlRenderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(m_sdlRenderer.get());
    SDL_RenderCopy(m_sdlRenderer.get(), m_texture.get(), nullptr, nullptr);
    SDL_RenderPresent(m_sdlRenderer.get());
}

int Session::run() {
    if (!openWindow()) {
        std::fprintf(stderr, "wendo: cannot open the window: %s\n", SDL_GetError());
        return 1;
    }
    m_app = std::make_unique<app::AppDelegate>(m_services, m_push);
    m_hostMethods.registerStatic(m_config.activityClass, "exitpopup", "()V", [this] {
        if (m_lock.mayLeave()) m_exitAsked = true;
    });
    if (!m_app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "wendo: the game failed to start\n");
        return 1;
    }

    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool firstFrame = true;
    while (m_running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (!m_running) break;

        if (m_background) {
            SDL_WaitEventTimeout(nullptr, 200);
            last = SDL_GetPerformanceCounter();
            continue;
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = double(now - last) / ticksPerSecond;
        const int steps = m_clock.advance(elapsed);
        last = now;
        for (int i = 0; i < steps; ++i) {
            m_director.tick(kStep);
            m_voices.update();
        }
        if (m_lock.advance(elapsed)) break;  // the grown-up's hold: leave at once
        const bool signsChanged = m_overlay.show(m_lock, m_audio.muted());

        if (m_exitAsked) {
            m_exitAsked = false;
            if (confirmExit(m_window.get())) m_running = false;
            // The dialog's wait is not game time.
            last = SDL_GetPerformanceCounter();
            m_clock.reset();
        }

        present(steps > 0 || firstFrame || signsChanged);
        firstFrame = false;

        // Where vsync does not hold the loop back, do not spin faster than the game steps.
        const double spent = double(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        if (spent < kStep - 0.002) SDL_Delay(Uint32((kStep - spent) * 1000.0));
    }

    // Letting go of the sound and the pictures takes a moment: the window goes first.
    SDL_HideWindow(m_window.get());
    m_store.flush();
    return 0;
}

}  // namespace

int runDesktop(const DesktopConfig& config) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // Minimising is the game's pause; losing focus to another window is not.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The close button is the window's event, which the child lock may hold back; a quit
    // event then means an interrupt or the session ending.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");

    SdlVideo video;
    if (!video.ok) {
        std::fprintf(stderr, "wendo: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    if (const auto problem = missingDisplay()) {
        std::fprintf(stderr, "wendo: %s\n", problem->c_str());
        return kNoDisplayExit;
    }
    auto session = std::make_unique<Session>(config);
    return session->run();
}

}  // namespace host
