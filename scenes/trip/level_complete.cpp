#include "scenes/trip/level_complete.hpp"

#include "app/scene_table.hpp"
#include "kit/sprite_def.hpp"

namespace {

constexpr eng::Vec2 kPopUp{511, 440};
constexpr eng::Vec2 kHome{626, 270};
constexpr eng::Vec2 kYes{466, 270};
constexpr float kFade = 0.5f;
// The screen comes up out of the delivery's fade halfway through it: the night's crickets end
// there, and the jingle starts.
constexpr float kJingleAt = 0.25f;

}  // namespace

std::unique_ptr<LevelComplete> LevelComplete::create(eng::Services& services) {
    return kit::createLayer<LevelComplete>(services);
}

std::unique_ptr<eng::Scene> LevelComplete::createScene(eng::Services& services) {
    return kit::createSceneOf<LevelComplete>(services, "LevelComplete");
}

bool LevelComplete::init() {
    addBackdrop();
    popUp = kit::addSprite(m_services.assets, *this, {.file = "LC_Pop.png", .position = kPopUp});
    homeButton = addButton("LC_Home.png", kHome);
    yesButton = addButton("LC_Yes.png", kYes);
    playJingle("trip_complete_jingle.mp3", kJingleAt, true);
    finishCompletionInit();
    return true;
}

void LevelComplete::onTouchesEnded(const eng::Touch& touch) {
    trackTouch(touch);
    // Home is tested first and Yes only if that fails, so one release can start one action at
    // most, even if the boxes overlapped.
    if (homeButton->boundingBox().containsPoint(touchPoint)) {
        pressButton(*homeButton, [this] { Replace_Home(); });
    } else if (yesButton->boundingBox().containsPoint(touchPoint)) {
        pressButton(*yesButton, [this] { Replace_Yes(); });
    }
}

void LevelComplete::Replace_Home() {
    app::replaceSceneByName(m_services, "MainScreen", kFade);
}

void LevelComplete::Replace_Yes() {
    // isCompleted stays as this trip left it, so a trip started from here shows no mid-trip screen.
    app::replaceSceneByName(m_services, "Boat_Selection_View", kFade);
}
