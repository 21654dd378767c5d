#pragma once

#include <functional>

#include "kit/scene_layer.hpp"

// What the mid-trip and the end-of-trip screens share: a daytime backdrop with a pop-up over
// it, and buttons that dip when pressed before they act. Neither screen changes game state.
class CompletionScreen : public kit::SceneLayer {
public:
    using kit::SceneLayer::SceneLayer;

protected:
    // The sky, then whatever `behindClouds` adds, then the six clouds (opacity 180) and the sea.
    void addBackdrop(const std::function<void()>& behindClouds = {});
    // A button at `position`, horizontal scale Scale_XY.
    eng::Sprite* addButton(const char* file, eng::Vec2 position);
    // Input off; the button dips to 0.9 and back to 1 in 0.1 s each; then `then`. No tap sound.
    void pressButton(eng::Sprite& button, std::function<void()> then);
    // The pop-up's jingle, `wait` seconds after the screen is built; with `endingScene`, every
    // effect still playing from the scene before stops first.
    void playJingle(const char* file, float wait, bool endingScene = false);
    // Input on after 1 s, the back key after 2 s; no back button.
    void finishCompletionInit();
};
