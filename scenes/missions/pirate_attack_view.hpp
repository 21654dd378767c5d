#pragma once

#include <array>
#include <memory>
#include <optional>

#include "kit/idle_hint.hpp"
#include "kit/rescue_boat.hpp"
#include "kit/scene_layer.hpp"
#include "kit/talking_cloud.hpp"

class Hand_Indication;

// The pirate attack, seen from Wendo's deck. The pirate's cannon lobs balloons over from a
// left and a right port; the child pops them in flight. Ten pops give Wendo's own cannon: the
// ship sails between three places and a shot hits it when it is there as the ball comes down;
// seven hits drive the pirate away. Balloons that land crack the deck, and five landings on
// each side sink the boat, which the rescue boat raises again. Every ending counts the mission.
class Pirate_Attack_View : public kit::SceneLayer {
public:
    // Balloon slots per side; the slot index wraps after kLastSlot to 1.
    static constexpr int kSlots = 41;
    static constexpr int kLastSlot = 39;

    using kit::SceneLayer::SceneLayer;
    static std::unique_ptr<Pirate_Attack_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
    bool init() override;
    // Pops every balloon under the finger; in the cannon phase a touch on the cannon fires.
    bool onTouchesBegan(const eng::Touch& touch) override;

    // Launch one balloon from that side; each side launches again by itself.
    void Ballon_Attack_Left();
    void Ballon_Attack_Right();
    // A left / right balloon in `slot` lands on the deck.
    void ResetValue(int slot);
    void ResetValue2(int slot);
    // Sinks the boat once more than four balloons have landed on each side.
    void CrackBoat();
    // The rescue boat comes, the pirate leaves, the boat comes up; the scene ends 10 s later.
    void Rescue_Boat();
    // Every frame of the balloon phase: ten pops start the cannon phase.
    void isLevelCompleted();
    // Every 3 s of the cannon phase: the ship sails to one of its three places.
    void PirateBoatMove();
    // A cannon ball comes down on the horizon: a hit when it meets the ship.
    void PirateBoatIntersect(const eng::Sprite& ball);
    // The mission exit rule, with the line "I have to get rid of him." first.
    void ReplaceScreen();

    int poppedCount = 0;
    int shipHits = 0;
    int leftLandings = 0;
    int rightLandings = 0;
    bool isAttackStarted = false;
    bool isCannonPhase = false;
    bool isSinking = false;
    std::array<eng::Sprite*, kSlots> leftBalloons{};
    std::array<eng::Sprite*, kSlots> rightBalloons{};
    int leftSlot = 0;
    int rightSlot = 0;

    eng::Sprite* deck = nullptr;
    eng::Sprite* leftCrack = nullptr;
    eng::Sprite* rightCrack = nullptr;
    eng::Sprite* cannon = nullptr;
    eng::Sprite* pirateShip = nullptr;
    eng::Sprite* targetMark = nullptr;
    kit::RescueBoat rescueBoat;  // built when the boat sinks
    kit::TalkingCloud cloud;
    Hand_Indication* hand = nullptr;
    kit::IdleHint* idleHint = nullptr;

private:
    // The cannon shown again to a child who stopped firing.
    std::optional<kit::HintGesture> wantedHint() const;
    // Darkens the cannon ball and gives it a short trail.
    void trailBall(eng::Sprite& ball);
    struct Side;
    Side side(bool left);
    void launch(bool left);
    void land(bool left, int slot);
    void pop(eng::Sprite& balloon, bool left);
    void fire();
    void beatPirate();
    // Keeps the ship where it is and the cannon quiet: a sunk boat fights no more.
    void stopFighting();
    void playEffect(const char* file);

    // Every frame: counts the marks that came and went while the cannon was ready.
    void countMissedMarks();

    bool m_cannonFired = false;
    int m_missedMarks = 0;    // since the last shot
    bool m_markShown = false;
    bool m_markReady = false;  // the mark on show came while the cannon could fire
};
