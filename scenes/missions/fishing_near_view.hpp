#pragma once

#include <memory>

#include "kit/scene_layer.hpp"
#include "kit/talking_cloud.hpp"
#include "kit/zone_drag.hpp"

class Hand_Indication;

// The fisherman's house, visited twice. First the fisherman complains that the boat's noise
// scared his fish away and Wendo promises to catch them: a cut-scene that hands over to the
// fishing game. Once the game is won (isFishingCompleted) the boat comes back with a full
// basket on deck; the child drags it to the fisherman, who cheers, and the mission ends.
class Fishing_Near_View : public kit::SceneLayer {
public:
    using kit::SceneLayer::SceneLayer;
    static std::unique_ptr<Fishing_Near_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
    bool init() override;
    bool onTouchesBegan(const eng::Touch& touch) override;
    void onTouchesMoved(const eng::Touch& touch) override;
    void onTouchesEnded(const eng::Touch& touch) override;

    // After the first visit, the fishing game; after the return visit, the mission exit.
    void replaceScreen();

    eng::Sprite* house = nullptr;
    eng::Sprite* fisherman = nullptr;
    eng::Sprite* fishermanFace = nullptr;
    kit::TalkingCloud wendoCloud;
    kit::TalkingCloud fishermanCloud;
    Hand_Indication* hand = nullptr;
    // The return visit's three baskets: on deck, on the finger (hidden until picked up; its
    // box is where the child picks it up) and at the fisherman (its box is the drop zone).
    eng::Sprite* deckBasket = nullptr;
    eng::Sprite* draggedBasket = nullptr;
    eng::Sprite* deliveredBasket = nullptr;
    kit::ZoneDrag basketDrag;

private:
    void buildHouse(bool returnVisit);
    void playFirstVisit();
    void playReturnVisit();
    void deliverBasket();
};
