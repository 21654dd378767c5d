#pragma once

#include <memory>

#include "kit/scene_layer.hpp"
#include "kit/talking_cloud.hpp"

class Hand_Indication;

// The harbour: a boy on the pier hands Wendo a package (drawn at random) to deliver. The child
// drags it onto the mirrored boat; the boat turns round, sails out and the sea map opens.
class Package_Taking_View : public kit::SceneLayer {
public:
    using kit::SceneLayer::SceneLayer;
    static std::unique_ptr<Package_Taking_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
    bool init() override;
    bool onTouchesBegan(const eng::Touch& touch) override;
    void onTouchesMoved(const eng::Touch& touch) override;
    void onTouchesEnded(const eng::Touch& touch) override;

    // The departure: the boat turns to face the sea and sails out to the right.
    void Boat_Rotation();
    // The sea map, with this scene's snapshot copy, after a 0.5 s fade.
    void Replace_Screen();

    bool isDragging = false;
    eng::Sprite* boatHull = nullptr;
    eng::Sprite* boatSnapshotCopy = nullptr;
    eng::Sprite* dockPackage = nullptr;
    eng::Sprite* packageShadow = nullptr;
    eng::Sprite* deckPackage = nullptr;
    eng::Sprite* boy = nullptr;
    kit::TalkingCloud boyCloud;
    kit::TalkingCloud wendoCloud;
    Hand_Indication* hand = nullptr;

private:
    void load();
    void sendBack();
};
