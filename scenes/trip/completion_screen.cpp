#include "scenes/trip/completion_screen.hpp"

#include "app/game_state.hpp"
#include "engine/scene/actions.hpp"
#include "kit/sprite_def.hpp"

namespace {

constexpr eng::Vec2 kClouds[] = {{603, 717}, {894, 606}, {417, 666}, {116, 610}, {196, 720}, {507, 674}};
constexpr std::uint8_t kCloudOpacity = 180;
constexpr eng::Vec2 kSky{512, 384};
constexpr eng::Vec2 kSea{512, 382};
constexpr float kDip = 0.1f;

}  // namespace

void CompletionScreen::addBackdrop(const std::function<void()>& behindClouds) {
    eng::AssetCatalog& assets = m_services.assets;
    kit::addSprite(assets, *this, {.file = "Sky_BackGround.png", .position = kSky});
    // An empty std::function throws when called, so the default argument has to be skipped here.
    if (behindClouds) behindClouds();
    for (int i = 0; i < 6; ++i) {
        kit::addSprite(assets, *this, {.file = kit::fileName("cloud_%d.png", i + 1), .position = kClouds[i],
                                       .opacity = kCloudOpacity});
    }
    kit::addSprite(assets, *this, {.file = "water_repeat2.png", .position = kSea});
}

eng::Sprite* CompletionScreen::addButton(const char* file, eng::Vec2 position) {
    return kit::addSprite(m_services.assets, *this, {.file = file, .position = position, .scaleX = Scale_XY});
}

void CompletionScreen::pressButton(eng::Sprite& button, std::function<void()> then) {
    using namespace eng::act;
    // Input closes before the dip, so a second tap within its 0.1 + 0.1 s cannot start `then`
    // twice.
    Touch_Disable();
    button.runAction(seq(scaleTo(kDip, 0.9f), scaleTo(kDip, 1.0f), callFunc(std::move(then))));
}

void CompletionScreen::playJingle(const char* file, float wait, bool endingScene) {
    using namespace eng::act;
    eng::Audio& audio = m_services.audio;
    runAction(seq(delay(wait), callFunc([&audio, file, endingScene] {
                      if (endingScene) audio.stopAllEffects();
                      audio.playEffect(file, false, 1.0f, 0.0f, 1.0f);
                  })));
}

void CompletionScreen::finishCompletionInit() {
    finishInit({.inputDelay = 1.0f, .keyBackDelay = 2.0f, .backButton = false});
}
