#pragma once

#include <array>
#include <memory>

#include "kit/scene_layer.hpp"

class Hand_Indication;

// The crane game of the sea-cleaning mission. Thirteen pieces of trash lie on the sea floor. The
// crane tool brings down a claw on a rail with a slider and a grab button: holding the knob to a
// side drives the claw along the rail, the grab button lowers it, and a claw that meets a piece
// lifts it and throws it into the dustbin. With the floor clear the crane goes and the cleaning
// ball, dropped into the sea, turns the water clean; the visit scene then plays its return.
class Bed_Sea_Cleaning_View : public kit::SceneLayer {
public:
    static constexpr int kTrashCount = 13;

    using kit::SceneLayer::SceneLayer;
    static std::unique_ptr<Bed_Sea_Cleaning_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
    bool init() override;
    bool onTouchesBegan(const eng::Touch& touch) override;
    void onTouchesMoved(const eng::Touch& touch) override;
    void onTouchesEnded(const eng::Touch& touch) override;

    // Builds the clean sea, hidden and clear, over the dirty one.
    void WaterCleaning();
    // Per frame while the knob is pushed: the machine runs along the rail.
    void Machine_Move();
    // "Crane_Move.mp3", started again at most every 1.1 s.
    void Crane_Sound();
    // Per frame from a grab press until the claw meets a piece still on the sea floor.
    void CheckInterSectORNot();
    // After each thrown piece and after the ball drop: input back on; with the floor clear the
    // crane goes, and with the water clean too the visit scene follows.
    void isTrashCompleted();
    // The visit scene again, at once, with this scene's snapshot copy.
    void ReplaceScreen();

    // The crane is out and there is trash left for it: the knob and the grab button work.
    bool isCraneWorking() const;

    int collectedCount = 0;
    bool isKnobHeld = false;
    bool isBallTaken = false;
    bool isBallHintDone = false;
    bool isBallDragged = false;
    bool isCraneSoundBusy = false;
    bool isBallDraggable = false;     // the crane phase is over
    bool isWaterClean = false;        // the ball has cleaned the water
    float knobDirection = 1.0f;       // the side the knob was last pushed to: 1 right, -1 left
    std::array<eng::Sprite*, kTrashCount> seabedTrash{};
    std::array<eng::Sprite*, kTrashCount> clawTrash{};
    // A piece is counted once: it stays out of the claw's reach from its hit on, also while it
    // flies to the bin in plain view.
    std::array<bool, kTrashCount> isCollected{};

    eng::Sprite* dirtySea = nullptr;
    eng::Sprite* cleanSea = nullptr;
    eng::Sprite* sidePanel = nullptr;
    eng::Sprite* craneTool = nullptr;
    eng::Sprite* ballTool = nullptr;
    eng::Sprite* grabButton = nullptr;
    eng::Sprite* sliderPanel = nullptr;
    eng::Sprite* knob = nullptr;
    eng::Sprite* machine = nullptr;
    eng::Sprite* machineUpperPart = nullptr;
    eng::Sprite* hitBox = nullptr;
    eng::Sprite* ball = nullptr;
    eng::Sprite* dustbin = nullptr;
    eng::Sprite* dirtyFish = nullptr;
    std::array<eng::Sprite*, 4> cleanFish{};
    Hand_Indication* hand = nullptr;

private:
    void openCrane();
    void releaseKnob();
    void grab();
    void takePiece(int i);
    void dropBall();
    void cleanWater();
    // Where the machine stands and where its hit box follows it, `step` points along the rail.
    void stepMachine(float step);
};
