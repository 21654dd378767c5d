#pragma once

#include <memory>

#include "scenes/trip/completion_screen.hpp"

// The mid-trip screen: praise after the second won mission of a trip, then back to the sea.
class Level_Complate_2 : public CompletionScreen {
public:
    using CompletionScreen::CompletionScreen;
    static std::unique_ptr<Level_Complate_2> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
    bool init() override;
    void onTouchesEnded(const eng::Touch& touch) override;

    // Back to the sea map, with the snapshot carried on, without transition.
    void Replace_Yes();

    // The boat snapshot, hidden: this screen only carries it on to the sea map.
    eng::Sprite* boatSnapshotCopy = nullptr;
    eng::Sprite* popUp = nullptr;
    eng::Sprite* continueButton = nullptr;
};
