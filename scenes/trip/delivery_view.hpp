#pragma once

#include <memory>
#include <optional>

#include "kit/scene_layer.hpp"
#include "kit/talking_cloud.hpp"
#include "kit/zone_drag.hpp"

class Hand_Indication;

// What differs between the four final delivery scenes.
struct DeliveryDef {
    const char* className;
    eng::Sprite** snapshotGlobal;
    Hand_Indication** handGlobal;
    eng::Vec2 hullPosition;
    const char* scenery;                 // extra scenery behind the boat (z 0), or null
    eng::Vec2 sceneryAt;
    const char* foreground;              // the destination, full canvas, z 10
    const char* balloons;                // extra in front (z 10), or null
    eng::Vec2 balloonsAt;
    bool mail;                           // a letterbox instead of a recipient, and its own ending
    const char* recipient;               // z 10, or null
    eng::Vec2 recipientAt;
    const char* recipientEyes;
    const char* packageFile;
    float packageScale;
    const char* packageEyes;             // a blinking child of the package, or null
    eng::Vec2 packageStart;
    eng::Vec2 deliveredAt;               // the hidden copy there marks the drop zone
    eng::Vec2 hintStart;
    std::optional<eng::Vec2> recipientCloudAt;
    float inputDelay;                    // also the delay of the first hint
    float openingCloudStays;
    bool refuseGrabWhileMoving;
    float celebrationDelay;
    float sceneEnd;
};

// The last scene of a trip: at night, at the package's destination, the child drags the
// package from the deck to the recipient. A drop there counts the trip and leads to the
// end-of-trip screen; a drop anywhere else sends the package back and the hint starts again.
class Delivery_View : public kit::SceneLayer {
public:
    Delivery_View(eng::Services& services, const DeliveryDef& def);
    bool init() override;
    bool onTouchesBegan(const eng::Touch& touch) override;
    void onTouchesMoved(const eng::Touch& touch) override;
    void onTouchesEnded(const eng::Touch& touch) override;

    // The end-of-trip screen, with a 0.5 s fade.
    void ReplaceScreen();

    eng::Sprite* packageSprite = nullptr;
    eng::Sprite* deliveredSprite = nullptr;
    eng::Sprite* recipientSprite = nullptr;
    eng::Sprite* mailDoor = nullptr;
    kit::TalkingCloud wendoCloud;
    kit::TalkingCloud recipientCloud;
    Hand_Indication* hand = nullptr;
    kit::ZoneDrag packageDrag;

private:
    void startHint(float delay);
    void handToRecipient();
    void postLetter();

    const DeliveryDef& m_def;
};

// The puppy to the boy at his house.
class Puppy_Delivery_View : public Delivery_View {
public:
    explicit Puppy_Delivery_View(eng::Services& services);
    static std::unique_ptr<Puppy_Delivery_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
};

// The fruit to the girl under the tree.
class Fruit_Delivery_View : public Delivery_View {
public:
    explicit Fruit_Delivery_View(eng::Services& services);
    static std::unique_ptr<Fruit_Delivery_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
};

// The gift to the girl at the party house.
class Gift_Delivery_View : public Delivery_View {
public:
    explicit Gift_Delivery_View(eng::Services& services);
    static std::unique_ptr<Gift_Delivery_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
};

// The letter into the letterbox.
class Mail_Delivery_View : public Delivery_View {
public:
    explicit Mail_Delivery_View(eng::Services& services);
    static std::unique_ptr<Mail_Delivery_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
};
