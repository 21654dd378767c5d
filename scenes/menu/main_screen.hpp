#pragma once

#include <memory>

#include "kit/scene_layer.hpp"

// The title screen: play, and the music and sound switches.
class MainScreen : public kit::SceneLayer {
public:
    explicit MainScreen(eng::Services& services);
    static std::unique_ptr<MainScreen> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services);
    bool init() override;

    // The back key asks the host for its exit confirmation; key handling stays on.
    void onKeyReleased(int keyCode) override;
    void onTouchesEnded(const eng::Touch& touch) override;

    // Replaces the running scene by boat selection with a 0.5 s fade.
    void ReplaceScreen();

    eng::Sprite* background = nullptr;
    eng::Sprite* boatSprite = nullptr;
    eng::Sprite* tree = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* secondBoatBack = nullptr;
    eng::Sprite* character = nullptr;
    eng::Sprite* characterEyesClosed = nullptr;
    eng::Sprite* secondBoatFront = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::Sprite* soundButton = nullptr;
    eng::Sprite* musicButton = nullptr;
    // The grown-ups' notice, while the store cannot keep what the game saves; else null.
    eng::Node* savesNotice = nullptr;

private:
    void pressSwitch(eng::Sprite& button);
};
