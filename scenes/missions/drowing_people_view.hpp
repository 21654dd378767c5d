#pragma once

#include <array>
#include <memory>

#include "kit/scene_layer.hpp"
#include "kit/talking_cloud.hpp"

namespace eng {
class DrawNode;
}

// The drowning rescue: three people bob in the sea calling for help while Wendo's boat waits
// further out with a life ring. A tap on a person throws the ring on its rope; it lands round
// them and pulls them aboard, where they stand smiling in their own place on deck. With all
// three aboard the stars fall, a sticker may come, and the mission is won.
class Drowing_People_View : public kit::SceneLayer {
public:
    using kit::SceneLayer::SceneLayer;
    static std::unique_ptr<Drowing_People_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
    bool init() override;
    // The throw: a tap on a person still waiting in the water.
    bool onTouchesBegan(const eng::Touch& touch) override;

    // The splash of the ring landing.
    void Droppping_Sound();
    // The rope from the boat to the ring, redrawn every frame once the first ring is out.
    void DrawLine();
    // Pull person 1, 2 or 3 to the boat on the ring.
    void PullCheracter();
    void PullCheracter2();
    void PullCheracter3();
    // After each pull: the next throw, the calls of the last person, or the finale.
    void ChagneCherExpression();
    // The mission exit rule, the sea map entered with a 1 s fade.
    void ReplaceScreen();
    // The swimming loops of persons 1, 2 and 3.
    void Cher1BodyAnimation();
    void Cher2BodyAnimation();
    void Cher3BodyAnimation();

    // What a person's tag holds.
    static constexpr int kWaiting = 0;
    static constexpr int kRingThrown = 1;

    // Person k is people[k - 1].
    struct Person {
        eng::Sprite* swimming = nullptr;    // seen from behind, in the water; its tag is its state
        eng::Sprite* ringBehind = nullptr;  // the ring's far half, behind the person
        eng::Sprite* ringFront = nullptr;   // its near half, in front
        eng::Sprite* onDeck = nullptr;      // seen from the front, on the boat
    };
    std::array<Person, 3> people{};
    // People the ring has been thrown to.
    int rescueCount = 0;
    eng::Sprite* lifeRing = nullptr;
    eng::DrawNode* rope = nullptr;
    eng::Sprite* wendo = nullptr;
    eng::Sprite* wendoFace = nullptr;
    eng::Sprite* hintHand = nullptr;
    kit::TalkingCloud helpCloud;

private:
    Person& personAt(int k);
    void buildPeople();
    void loopSwimming(int person);
    void throwRingTo(int person);
    // Back aboard the ring rests behind the hull; thrown it flies over everything.
    void stowRing(bool stowed);
    void pull(int person);
};
