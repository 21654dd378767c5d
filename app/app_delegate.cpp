#include "app/app_delegate.hpp"

#include <algorithm>

#include "app/prepared_pictures.hpp"
#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "scenes/menu/splace_screen.hpp"

namespace app {

namespace {

constexpr eng::Size kDesignSize{1024, 768};
constexpr const char* kMusic = "Brinlo_BG_Sound.mp3";
constexpr float kMusicVolume = 0.15f;
constexpr double kFrameInterval = 1.0 / 60.0;

}  // namespace

AppDelegate::AppDelegate(eng::Services& services, PushService& push) : m_services(services), m_push(push) {
    registerGameScenes(sceneTable());
}

AppDelegate::~AppDelegate() = default;

eng::SurfaceAttributes AppDelegate::surfaceAttributes() const {
    // 8 bits per colour and alpha, 24-bit depth, 8-bit stencil.
    return eng::SurfaceAttributes{};
}

bool AppDelegate::applicationDidFinishLaunching() {
    m_push.initialise();
    m_push.setSubscription(true);
    m_push.requestIds();
    m_push.enableInAppAlerts();
    // The service's request to share the device's location is never made: a children's game
    // has no business asking for where its player is.

    eng::SettingsStore& store = m_services.store;
    // Stickers once won are never taken back, whatever writes a count smaller.
    store.keepGrowing(keys::HowMuchStikerUnlock);
    if (!store.getBool(keys::FirstTimeLaunch)) {
        // One save: a game killed halfway through would otherwise leave the first launch
        // marked done with no sticker count.
        store.setBool(keys::FirstTimeLaunch, true);
        store.setBool(keys::isFirstTimeOnBoat, false);
        store.setBool(keys::FirstTimeMove, false);
        store.setInt(keys::HowMuchStikerUnlock, kFirstStickers);
        store.flush();
    }
    // Only a damaged store can hold a count outside the palette; keep the palette whole.
    HowMuchStikerUnlock = std::clamp(store.getInt(keys::HowMuchStikerUnlock), kFirstStickers, kMaxStickers);

    // The host has made the drawing view (the window) before it calls us.
    Scale_XY = 0.8f;
    eng::Director& director = m_services.director;
    director.setDesignResolutionSize(kDesignSize, eng::ResolutionPolicy::ExactFit);

    m_services.audio.playBackgroundMusic(kMusic, true);
    m_services.audio.setBackgroundMusicVolume(kMusicVolume);

    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);

    auto splash = Splace_Screen::createScene(m_services);
    eng::AssetCatalog& assets = m_services.assets;
    decodeAhead(*splash, assets, boatSelectionPictures());
    assets.queuePictures(seaMapPictures());
    director.runWithScene(std::move(splash));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // Only the frame loop stops; music and effects are left to the host.
    m_services.director.stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    m_services.director.startAnimation();
}

}  // namespace app
