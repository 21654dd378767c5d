#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/app_delegate.hpp"
#include "app/child_lock.hpp"
#include "app/host_overlay.hpp"
#include "app/push_service.hpp"
#include "engine/engine.hpp"
#include "engine/settings/file_settings_store.hpp"
#include "host/desktop/fixed_step_clock.hpp"
#include "host/web/pointer_finger.hpp"
#include "host/web/row_bands.hpp"
#include "host/web/synced_settings_store.hpp"
#include "host/web/web_audio.hpp"

namespace host {

// What the session asks of the page around it.
struct WebPage {
    SoundOut& sound;
    WebAudio::Exists soundExists;         // which sound names the build shipped
    std::function<void()> settingsWritten;  // copy the data folder into the browser's database
    std::function<void()> askExit;          // show the exit dialog; answer with exitAnswered
};

struct WebConfig {
    std::filesystem::path assetDir;  // the pictures, font and particle files
    std::filesystem::path dataDir;   // the settings file
    std::uint32_t seed = 1;
    eng::Size frameSize{1024, 768};  // the canvas's pixels; the browser stretches them
    bool locked = false;             // the child lock: leaving takes a grown-up's hold
};

// The game in a browser page, with everything the page does not do itself: services, clock,
// finger, lifecycle, the exit dialog's pause. The page calls in on its one thread.
class WebSession {
public:
    static constexpr double kStep = 1.0 / 60.0;

    WebSession(const WebConfig& config, WebPage page);
    ~WebSession();

    bool launch();
    // One animation frame after `elapsed` seconds of real time: runs the game steps due and
    // brings the frame up to date when any ran (or nothing was drawn since the page lost its
    // picture). True when any pixel changed: `changedRows` then says which rows.
    bool animationFrame(double elapsed);
    // Exactly `frames` game steps, then the frame brought up to date: the page's test mode, in
    // step with the headless driver.
    void step(int frames);
    // The page's picture is gone (its context was lost, its texture made anew): the next drawing
    // is whole, and the next animation frame draws even when no game step is due.
    void forgetFrame();

    // Pointer positions are fractions of the canvas, 0,0 top left.
    void pointerDown(int id, float x, float y);
    void pointerMove(int id, float x, float y);
    void pointerUp(int id, float x, float y);
    void pointerCancel();
    // The back key went down, and came up (the game's back key is its release).
    void backKeyDown();
    void backKey();
    void background();
    void foreground();
    // The player's answer in the exit dialog; quitting ends the game (flushes, draws no more).
    void exitAnswered(bool quit);
    // The pictures beyond the first scenes are in: those the launch queued to decode ahead but
    // could not find yet are decoded now, one an animation frame.
    void picturesArrived() { m_picturesIn = true; }

    // Kept from drawing to drawing: only what changed is drawn again.
    const eng::Image& frame() const { return m_frame; }
    // The rows the last drawing changed, all of them after a whole one; none when nothing did.
    const std::vector<RowBand>& changedRows() const { return m_changedRows; }
    // The same changes as rectangles apart from one another, for a page that uploads parts of rows.
    const std::vector<eng::PixelRect>& changedRects() const { return m_changedRects; }
    bool exitDialogOpen() const { return m_dialogOpen; }
    // The game has ended: quit in the exit dialog, or the child lock's hold.
    bool finished() const { return m_finished; }
    bool lockRingShown() const { return m_overlay.ringShown(); }
    eng::Director& director() { return m_director; }
    SyncedSettingsStore& store() { return m_store; }
    eng::Diagnostics& diagnostics() { return m_diagnostics; }

private:
    void deliver(const PointerFinger::Event& e);
    void tick(int steps);
    void draw();
    bool acceptsInput() const { return !m_background && !m_dialogOpen && !m_finished; }
    void finish();

    WebPage m_page;
    eng::Diagnostics m_diagnostics;
    eng::AssetCatalog m_assets;
    WebAudio m_audio;
    eng::FileSettingsStore m_file;
    SyncedSettingsStore m_store;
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

    eng::Image m_frame;
    std::vector<RowBand> m_changedRows;
    std::vector<eng::PixelRect> m_changedRects;
    FixedStepClock m_clock{kStep, 4};
    PointerFinger m_finger;
    bool m_drawn = false;
    bool m_background = false;
    bool m_dialogOpen = false;
    bool m_finished = false;
    bool m_picturesIn = false;
};

}  // namespace host
