#include "scenes/menu/main_screen.hpp"

#include "app/game_state.hpp"
#include "app/obj_class.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/actions.hpp"
#include "kit/animations.hpp"
#include "kit/sprite_def.hpp"
#include "scenes/menu/saves_notice.hpp"

namespace {

// One fixed picture of the layout. Its place in the table does not set the drawing order; the
// order of the addPlaced calls in init does, since all these pictures share z 0.
struct Placement {
    const char* file;
    eng::Vec2 position;
    bool narrow;  // horizontal scale Scale_XY
};

constexpr Placement kBackground{"MS_BG.png", {512, 384}, false};
constexpr Placement kBoat{"MS_boat.png", {165, 309}, false};
constexpr Placement kTree{"MS_Tree.png", {52, 219}, false};
constexpr Placement kTitle{"MS_Title.png", {314, 611}, true};
constexpr Placement kSecondBoatBack{"MS_boat_back.png", {667, 339}, false};
constexpr Placement kCharacter{"MS_ch_1.png", {659, 432}, false};
constexpr Placement kCharacterEyesClosed{"MS_ch_2.png", {659, 432}, false};
constexpr Placement kSecondBoatFront{"MS_boat_part.png", {669, 336}, false};
constexpr eng::Vec2 kPlayAt{400, 200};
constexpr eng::Vec2 kSoundAt{983, 725};
constexpr eng::Vec2 kMusicAt{907, 725};

constexpr const char* kMusicOn = "MS_Btn_music_on.png";
constexpr const char* kMusicOff = "MS_Btn_music_off.png";
constexpr const char* kSoundOn = "MS_Btn_sound_on.png";
constexpr const char* kSoundOff = "MS_Btn_sound_off.png";

// Switched off, music and effects keep playing this quietly; they are never stopped.
constexpr float kSilent = 1e-5f;
// The level for music switched on, well below the 1.0 used for effects.
constexpr float kMusicVolume = 0.15f;
constexpr float kEffectsVolume = 1.0f;

}  // namespace

MainScreen::MainScreen(eng::Services& services) : kit::SceneLayer(services) {}

std::unique_ptr<MainScreen> MainScreen::create(eng::Services& services) {
    return kit::createLayer<MainScreen>(services);
}

std::unique_ptr<eng::Scene> MainScreen::createScene(eng::Services& services) {
    return kit::createSceneOf<MainScreen>(services, "MainScreen");
}

bool MainScreen::init() {
    using namespace eng::act;
    eng::AssetCatalog& assets = m_services.assets;
    auto addPlaced = [&](const Placement& p) {
        return kit::addSprite(assets, *this, {.file = p.file, .position = p.position,
                                              .scaleX = p.narrow ? Scale_XY : 1.0f});
    };
    background = addPlaced(kBackground);
    boatSprite = addPlaced(kBoat);
    tree = addPlaced(kTree);
    title = addPlaced(kTitle);
    secondBoatBack = addPlaced(kSecondBoatBack);
    character = addPlaced(kCharacter);
    characterEyesClosed = addPlaced(kCharacterEyesClosed);
    characterEyesClosed->setVisible(false);
    secondBoatFront = addPlaced(kSecondBoatFront);
    playButton = kit::addSprite(assets, *this, {.file = "Ms_Btn_play.png", .position = kPlayAt, .scaleX = 0.0f,
                                                .scaleY = 0.0f});
    soundButton = kit::addSprite(assets, *this, {.file = SoudONOFF == 1 ? kSoundOn : kSoundOff, .position = kSoundAt,
                                                 .scaleX = Scale_XY});
    musicButton = kit::addSprite(assets, *this, {.file = MusicONOFF == 1 ? kMusicOn : kMusicOff, .position = kMusicAt,
                                                 .scaleX = Scale_XY});

    // The menu's character blinks at its own pace: pauses of 1 to 3 s.
    const float d1 = static_cast<float>(1u + m_services.random.next32() % 3u);
    const float d2 = static_cast<float>(1u + m_services.random.next32() % 3u);
    kit::blinkForever(*characterEyesClosed, d1, d2);

    // The pulse is started after the pop-in, so it is applied last in every frame and decides
    // the button's size.
    playButton->runAction(seq(delay(0.5f), scaleTo(0.3f, 1.0f)));
    playButton->runAction(
        repeatForever(seq(scaleTo(1.0f, 0.9f * Scale_XY, 0.9f), scaleTo(1.0f, Scale_XY, 1.0f))));

    if (!m_services.store.savesKept()) savesNotice = addSavesNotice(assets, *this);

    finishInit({.inputDelay = 1.0f, .keyBackDelay = 2.0f, .backButton = false});
    return true;
}

void MainScreen::onKeyReleased(int keyCode) {
    // The base handler is not called, since it would load the main menu again and turn key
    // handling off.
    if (keyCode == eng::kKeyBack) ObjClass::exitGame(m_services.host);
}

void MainScreen::onTouchesEnded(const eng::Touch& touch) {
    using namespace eng::act;
    // Must come first: the box tests below read touchPoint, which this call sets.
    trackTouch(touch);
    eng::Audio& audio = m_services.audio;
    eng::AssetCatalog& assets = m_services.assets;

    if (playButton->boundingBox().containsPoint(touchPoint)) {
        isCompleted = false;
        Tap_Sound();
        // The scene is replaced only after the two 0.1 s steps, which leaves time for the press to
        // be seen.
        playButton->runAction(seq(scaleTo(0.1f, 0.9f), scaleTo(0.1f, 1.0f), callFunc([this] { ReplaceScreen(); })));
    } else if (musicButton->boundingBox().containsPoint(touchPoint)) {
        pressSwitch(*musicButton);
        // Only 1 counts as on. From 1, the tap gives volume 1e-5 and flag 0; from any other value,
        // it gives volume 0.15 and flag 1.
        const bool on = MusicONOFF != 1;
        musicButton->setTexture(assets, on ? kMusicOn : kMusicOff);
        audio.setBackgroundMusicVolume(on ? kMusicVolume : kSilent);
        MusicONOFF = on ? 1 : 0;
    } else if (soundButton->boundingBox().containsPoint(touchPoint)) {
        pressSwitch(*soundButton);
        // The same toggle for effects, between volume 1.0 and 1e-5. The tap sound is an effect
        // too, so pressSwitch has to run before the volume is set.
        const bool on = SoudONOFF != 1;
        soundButton->setTexture(assets, on ? kSoundOn : kSoundOff);
        audio.setEffectsVolume(on ? kEffectsVolume : kSilent);
        SoudONOFF = on ? 1 : 0;
    }
}

void MainScreen::ReplaceScreen() {
    app::replaceSceneByName(m_services, "Boat_Selection_View", 0.5f);
}

void MainScreen::pressSwitch(eng::Sprite& button) {
    using namespace eng::act;
    // The tap is heard before the volume changes, so turning the sound on plays it silently.
    Tap_Sound();
    // Ends at the scale the switches were built with, Scale_XY by 1, so repeated presses do not
    // change their size.
    button.runAction(seq(scaleTo(0.1f, 0.9f * Scale_XY, 0.9f), scaleTo(0.1f, Scale_XY, 1.0f)));
}
