#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "kit/idle_hint.hpp"
#include "kit/scene_layer.hpp"
#include "kit/talking_cloud.hpp"

namespace eng {
class ProgressBar;
class Label;
}  // namespace eng

// The sea map: Wendo's boat on the open sea between the harbour and every encounter. Holding a
// finger on the sea sails the boat: the islands and the next encounter's scenery scroll past.
// A tap on the scenery opens its mission; the pirate, the storm and the end of the trip come
// by themselves. Rebuilt on every entry: the journey lives in the game state, not here.
class Level_Screen : public kit::SceneLayer {
public:
    using kit::SceneLayer::SceneLayer;
    static std::unique_ptr<Level_Screen> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
    bool init() override;
    bool onTouchesBegan(const eng::Touch& touch) override;
    void onTouchesEnded(const eng::Touch& touch) override;
    void Tap_Sound() override;

    // One frame of sailing.
    void Boat_Move();
    // Clears the stop under the journey cursor.
    void valueReset();
    // The ways out: the tapped encounter's mission, the pirate attack, the storm, the end of the trip.
    void Replace_Screen();
    void replace_Pirate();
    void changeScreenStorm();
    void ReplaceLastScreen();

    // The encounter scenery, one piece each (built whether or not the plan holds it).
    void Drawing_People();
    void Cher1BodyAnimation();
    void Cher2BodyAnimation();
    void Cher3BodyAnimation();
    void Pirate_Attack();
    void Sea_Cleaning();
    void Fishing_View();
    void LostPersionHouse();
    void Food_taking_View();
    void Broken_Boat_Cher();
    void Storm_View();
    void Food_Dropping();

    int encounterCode = 0;
    int scrollStep = 4;
    std::array<eng::Vec2, 8> islandPositions{};
    bool isHelpCallStarted = false;
    bool isPirateTriggered = false;
    bool isStormStarted = false;
    bool isFinalStarted = false;

    eng::Sprite* boatHull = nullptr;
    eng::Sprite* boatSnapshotCopy = nullptr;
    eng::Sprite* captainFace = nullptr;
    eng::Sprite* nightSky = nullptr;
    eng::Sprite* weatherCloud = nullptr;
    std::array<eng::Sprite*, 8> islands{};
    std::array<eng::Sprite*, 3> swimmers{};  // swimmers 1, 2, 3; swimmer 3 leads
    eng::Sprite* pirateShip = nullptr;
    eng::Sprite* seaCleaningHouse = nullptr;
    eng::Sprite* fishingHouse = nullptr;
    eng::Sprite* dropOffHouse = nullptr;
    eng::Sprite* fruitHouse = nullptr;
    eng::Sprite* brokenBoat = nullptr;
    eng::Sprite* lostChild = nullptr;
    eng::Sprite* brokenBoatPart = nullptr;
    eng::Sprite* foodDeliveryHouse = nullptr;
    eng::Sprite* rain = nullptr;
    eng::Sprite* stormCloud = nullptr;
    eng::ProgressBar* progressBar = nullptr;
    eng::Label* tripCount = nullptr;
    kit::IdleHint* idleHint = nullptr;

private:
    // A lead sprite the journey scrolls, with the sprites that move and return with it.
    struct Lead {
        eng::Sprite* sprite = nullptr;
        eng::Vec2 returnTo;
        std::vector<std::pair<eng::Sprite*, eng::Vec2>> companions;
    };
    const Lead* leadFor(int code) const;
    // What the idle hint shows a child who stops: hold the sea, or tap the encounter in view.
    std::optional<kit::HintGesture> wantedHint() const;
    eng::Vec2 tapHintPoint(int code) const;
    void scrollLead(const Lead& lead);
    void sailTowards(int code);
    void startHelpCalls();
    void openEncounter(int code, const eng::Sprite& lead);
    void openSwimmers();
    void startPirateAttack();
    void startStorm();
    void startNightfall();
    void followNightSky();
    void startSailing();
    void stopSailing();
    void addFigureFace(eng::Sprite& figure, const char* openEyes, const char* closedEyes, const char* expression);
    void buildClouds();
    void buildIslands();
    void buildProgress();

    std::vector<std::pair<int, Lead>> m_leads;
    unsigned m_boatSound = 0;
    kit::TalkingCloud m_weather;
    eng::Sprite* m_sky = nullptr;
    eng::Sprite* m_progressFrame = nullptr;
    eng::Sprite* m_tripCounter = nullptr;
};
