/*
 * Shows two still pictures and then swaps the running scene for the main menu. createScene wraps
 * the layer that create builds, and init places the pictures and starts the one-shot timer that
 * ends in Goto_MainScreen.
 */
#include "scenes/menu/splace_screen.hpp"

#include <new>

#include "app/game_state.hpp"
#include "engine/engine.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/sprite_def.hpp"
#include "scenes/menu/main_screen.hpp"

namespace {

constexpr float kSplashSeconds = 4.0f;

}  // namespace

Splace_Screen::Splace_Screen(eng::Services& services)
    : eng::Layer(services.director.winSize()), m_services(services) {}

std::unique_ptr<Splace_Screen> Splace_Screen::create(eng::Services& services) {
    // The nothrow form gives null when memory runs out, so a failed allocation and a failed init
    // share the null return below.
    std::unique_ptr<Splace_Screen> layer(new (std::nothrow) Splace_Screen(services));
    if (!layer || !layer->init()) return nullptr;
    return layer;
}

std::unique_ptr<eng::Scene> Splace_Screen::createScene(eng::Services& services) {
    auto scene = std::make_unique<eng::Scene>();
    scene->setClassName("Splace_Screen");
    // Without a layer the caller still gets a scene, only an empty one.
    if (auto layer = create(services)) scene->addChild(std::move(layer));
    return scene;
}

bool Splace_Screen::init() {
    eng::AssetCatalog& assets = m_services.assets;
    makerSplash = kit::addSprite(assets, *this, {.file = "QX_SpaceScreenLandscape.png", .position = {512, 384}});
    gameSplash = kit::addSprite(assets, *this,
                                {.file = "SpaceScreenLandscape.png", .position = {512, 384}, .scaleX = 0.8f});
    scheduleOnce("Goto_MainScreen", kSplashSeconds, [this] { Goto_MainScreen(); });
    return true;
}

void Splace_Screen::Goto_MainScreen() {
    m_services.director.replaceScene(MainScreen::createScene(m_services));
}
