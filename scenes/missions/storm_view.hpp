#pragma once

#include <memory>
#include <optional>

#include "kit/idle_hint.hpp"
#include "kit/scene_layer.hpp"
#include "kit/talking_cloud.hpp"

class Hand_Indication;

// The storm: gusts tip Wendo's boat to one side, and the child steers it back by lifting the
// finger on the other half of the screen (a tap there, or a swipe towards that side). Seven
// steered gusts calm the storm; a gust left alone for 13 s capsizes the boat, and a rescue
// boat comes and rights it. Both ways the mission counts: the storm cannot be lost.
class Storm_View : public kit::SceneLayer {
public:
    // Which way the boat leans; a steer answers a lean on the other half of the screen.
    enum class Side { None, Left, Right };

    explicit Storm_View(eng::Services& services);
    static std::unique_ptr<Storm_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);

    bool init() override;
    bool onTouchesBegan(const eng::Touch& touch) override;
    void onTouchesMoved(const eng::Touch& touch) override;
    // A steer, when it answers the lean the boat is in.
    void onTouchesEnded(const eng::Touch& touch) override;
    // The back key stops the thunder as the back button does.
    void onKeyReleased(int keyCode) override;

    // The rain's two frames, 0.2 s each, forever.
    void Rain_Animation();
    // Every frame: the near water moves 10 points left, a copy gone past x -500 comes back on
    // the right.
    void WaterMoving_Animation();
    // Start a gust to that side: the boat rocks over and, unless steered within 13 s, capsizes.
    void Boat_Move_Right();
    void Boat_Move_Left();
    // The settling wobble after a steer, `seconds` long.
    void Boat_Rotate(int seconds);
    // The short shake of an accepted steer.
    void ContinouslyBoatRotate();
    // The rescue boat comes, the capsized boat rolls upright and the scene leaves.
    void ComeRescueBoat();
    // Every frame: the storm is over as the eighth gust begins.
    void isLevelComleted();
    // Stops the effects and leaves by the mission exit rule.
    void replaceScreen();

    int tiltCount = 0;         // gusts started so far
    int tiltDelay = 0;         // seconds between a steer and the next gust
    bool isStormOver = false;
    bool isFirstSteerDone = false;
    eng::Vec2 touchStartPoint;
    // The gust waiting for its steer; None once it is steered (one steer per gust).
    Side tiltToSteer = Side::None;

    eng::Sprite* sky = nullptr;
    eng::Sprite* rain = nullptr;
    eng::Sprite* stormCloud = nullptr;
    eng::Sprite* farWater = nullptr;
    eng::Sprite* sunRays = nullptr;
    eng::Sprite* boatHull = nullptr;
    eng::Sprite* captainFace = nullptr;
    eng::Sprite* waterA = nullptr;
    eng::Sprite* waterB = nullptr;
    eng::Sprite* rescueBoat = nullptr;
    eng::Sprite* leftArrow = nullptr;
    eng::Sprite* rightArrow = nullptr;
    kit::TalkingCloud cloud;
    Hand_Indication* hand = nullptr;
    kit::IdleHint* idleHint = nullptr;

private:
    bool leansIntoGust() const;
    // The later gusts' hint: the swipe that steers, once the boat leans.
    std::optional<kit::HintGesture> wantedHint() const;
    void showHintArrow(bool shown);
    void startGust(Side side);
    void steer(Side side);
    void win();
    void calmNearWater();
    void setFace(const char* file);
    void leaveForMenu();

    eng::Sprite* m_hintArrow = nullptr;  // the arrow the late hint shows
};
