#pragma once

#include <memory>

#include "kit/scene_layer.hpp"
#include "kit/talking_cloud.hpp"

class Hand_Indication;

// The sea-cleaning visit: the boat lies before a house on a dirty shore. On the first visit the
// resident asks Wendo to clean the sea and the crane game follows; once the crane game is won
// (isCleningCompleted) the same place shows the clean house and the happy resident, who thanks
// Wendo, and the mission is counted. A cut-scene: only the back button takes input.
class Bed_Sea_Cleaning_Near_view : public kit::SceneLayer {
public:
    using kit::SceneLayer::SceneLayer;
    static std::unique_ptr<Bed_Sea_Cleaning_Near_view> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
    bool init() override;

    // The crane game after a 1 s fade on the first visit; the mission exit rule on the return.
    void Replace_Screen();

    // Which visit this is, chosen once when the scene is built.
    bool isReturnVisit = false;
    eng::Sprite* house = nullptr;
    eng::Sprite* resident = nullptr;
    eng::Sprite* residentFace = nullptr;
    kit::TalkingCloud wendoCloud;
    kit::TalkingCloud residentCloud;
    Hand_Indication* hand = nullptr;
};
