#include "scenes/trip/level_complate_2.hpp"

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "kit/sprite_def.hpp"

namespace {

constexpr eng::Vec2 kPopUp{511, 440};
constexpr eng::Vec2 kContinue{517, 250};
constexpr eng::Vec2 kCentre{512, 384};

}  // namespace

std::unique_ptr<Level_Complate_2> Level_Complate_2::create(eng::Services& services) {
    return kit::createLayer<Level_Complate_2>(services);
}

std::unique_ptr<eng::Scene> Level_Complate_2::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Level_Complate_2>(services, "Level_Complate_2", snapshot, _sprt_LC2);
}

bool Level_Complate_2::init() {
    addBackdrop([this] {
        auto copy = eng::Sprite::createWithTexture(_sprt_LC2 ? _sprt_LC2->texture() : nullptr);
        copy->setFlippedY(true);
        copy->setPosition(kCentre);
        copy->setVisible(false);
        boatSnapshotCopy = addChild(std::move(copy));
    });
    popUp = kit::addSprite(m_services.assets, *this, {.file = "LS2_Pop.png", .position = kPopUp});
    continueButton = addButton("LS_Con.png", kContinue);
    playJingle("well_done_jingle.mp3", 0.0f);
    finishCompletionInit();
    return true;
}

void Level_Complate_2::onTouchesEnded(const eng::Touch& touch) {
    trackTouch(touch);
    if (continueButton->boundingBox().containsPoint(touchPoint)) pressButton(*continueButton, [this] { Replace_Yes(); });
}

void Level_Complate_2::Replace_Yes() {
    app::replaceSceneByName(m_services, "Level_Screen", 0.0f, boatSnapshotCopy);
}
