#pragma once

#include <memory>

#include "scenes/trip/completion_screen.hpp"

// The end-of-trip screen: another trip, or home.
class LevelComplete : public CompletionScreen {
public:
    using CompletionScreen::CompletionScreen;
    static std::unique_ptr<LevelComplete> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services);
    bool init() override;
    void onTouchesEnded(const eng::Touch& touch) override;

    // The main menu, with a 0.5 s fade.
    void Replace_Home();
    // Boat selection for a new trip, with a 0.5 s fade.
    void Replace_Yes();

    eng::Sprite* popUp = nullptr;
    eng::Sprite* homeButton = nullptr;
    eng::Sprite* yesButton = nullptr;
};
