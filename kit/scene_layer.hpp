#pragma once

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/layer.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/boat_assembly.hpp"
#include "kit/sticker_reward.hpp"

class Hand_Indication;

namespace kit {

// The end of every scene's init: back button, touch listener, input gating.
struct SkeletonDef {
    float inputDelay = 1.0f;                // Touch_Enable after this many seconds
    float keyBackDelay = 2.0f;              // KeyBackOn after this many seconds
    bool backButton = true;                 // "Back_Btn.png" at (50, 720)
    std::optional<float> backButtonScaleX{};  // unset: Scale_XY
    int backButtonZ = 0;
    bool disableAgainAtOneSecond = false;   // the extra Touch_Disable at 1 s some scenes schedule
};

// When a won mission leaves, counted from the moment it is won.
struct FinaleDef {
    float boxAfter = 0.0f;         // the sticker reward opens
    float leaveWithReward = 0.0f;  // the scene leaves, when the reward is offered
    float leaveWithout = 0.0f;     // the scene leaves, when it is not
};

// The base of every scene layer of the game: the scene skeleton (input gating, back button,
// back key, tap sound) and the shared pieces a scene may build (boat, sticker reward, cheer
// burst), under the member names every scene uses.
class SceneLayer : public eng::Layer {
public:
    explicit SceneLayer(eng::Services& services);
    ~SceneLayer() override;

    // Builds every sprite and starts the scene's script; ends with finishInit.
    virtual bool init() = 0;

    // The back key (code 6): main menu with a 0.5 s fade, then input and key handling off.
    // Every scene leaves this way, those whose key once did nothing included.
    virtual void onKeyReleased(int keyCode);
    // Stores the touch in `touchPoint` and claims it.
    virtual bool onTouchesBegan(const eng::Touch& touch);
    virtual void onTouchesMoved(const eng::Touch& touch);
    // Stores the touch in `touchPoint` and presses the back button when it is hit.
    virtual void onTouchesEnded(const eng::Touch& touch);

    // Key releases reach onKeyReleased from now on.
    void KeyBackOn();
    // Switch the one shared event dispatcher on / off: touches and keys of every scene.
    void Touch_Enable();
    void Touch_Disable();
    // "tap button.mp3" once; scenes with another tap sound override it.
    virtual void Tap_Sound();

    // The water ripple of the boat built by buildBoat (called by buildBoat).
    virtual void WaterAnimation();
    // Loop the boat's fan and flag frames.
    virtual void Fan_Animation();
    virtual void Flag_Animation();
    // Runs the sticker reward script on the reward built by buildStickerReward.
    void Gift_Box_Open();
    // The cheer burst.
    void particle();

    // The last touch location in the layer's space.
    eng::Vec2 touchPoint;

    eng::Services& services() const { return m_services; }
    // This scene's copy of the boat snapshot (null in scenes without one).
    eng::Sprite* snapshotCopy() const { return m_snapshotCopy.get(); }
    eng::Sprite* backButton() const { return m_backButton; }
    const Boat& boat() const { return m_boat; }
    const StickerReward& stickerReward() const { return m_reward; }

protected:
    // The skeleton tail: back button (unless added already), touch listener, KeyBackOn after
    // def.keyBackDelay, input off now, Touch_Enable after def.inputDelay.
    void finishInit(const SkeletonDef& def = {});
    // Adds the back button now (scenes that want it below later sprites); finishInit skips it.
    eng::Sprite* addBackButton(std::optional<float> scaleX = {}, int z = 0);
    // Sets touchPoint from a touch.
    void trackTouch(const eng::Touch& touch);
    // When the back button's box contains touchPoint: stop all effects, Tap_Sound, main menu
    // with a 0.5 s fade. Returns whether it did.
    bool pressBackButtonIfHit();
    // Replaces the running scene by the main menu with a 0.5 s fade; false when there is none.
    bool returnToMainMenu();

    // The tutorial hand, first thing of an init: created, stored in `global` (cleared when
    // the layer ends) and added at `z`.
    Hand_Indication* addHand(Hand_Indication*& global, int z = 5000);
    // Builds the boat with this scene's snapshot copy and starts WaterAnimation when it has a
    // ripple.
    const Boat& buildBoat(const BoatDef& def);
    // Builds the reward sprites collapsed; then schedule Gift_Box_Open or call offerStickerReward.
    void buildStickerReward(int stickerNumber);
    // buildStickerReward, and Gift_Box_Open once after `delay` seconds.
    void offerStickerReward(int stickerNumber, float delay);
    // The end of a won mission (t = 0 now): on the second and fourth encounter opened
    // (HowmuchLvlOpen 2 or 4) a sticker drawn from 8 to 14 is offered after def.boxAfter and
    // `leave` runs after def.leaveWithReward; otherwise `leave` runs after def.leaveWithout.
    // Returns whether the reward is offered.
    bool rewardThenLeave(const FinaleDef& def, std::function<void()> leave);

    eng::Services& m_services;
    Boat m_boat;
    StickerReward m_reward;
    eng::ParticleSystem* m_cheer = nullptr;  // the last cheer burst

private:
    eng::Sprite* m_backButton = nullptr;
    std::unique_ptr<eng::Sprite> m_snapshotCopy;
    std::vector<std::function<void()>> m_clearGlobals;
};

// Allocates a layer without throwing and runs its init; null when either fails.
template <class L>
std::unique_ptr<L> createLayer(eng::Services& services) {
    std::unique_ptr<L> layer(new (std::nothrow) L(services));
    if (!layer || !layer->init()) return nullptr;
    return layer;
}

// A new scene named `className` holding L::create(services) (empty when it failed).
template <class L>
std::unique_ptr<eng::Scene> createSceneOf(eng::Services& services, const char* className) {
    auto scene = std::make_unique<eng::Scene>();
    scene->setClassName(className);
    if (auto layer = L::create(services)) scene->addChild(std::move(layer));
    return scene;
}

// Factory use: while it lives, the next SceneLayer built takes `copy` (so the copy is there
// during that layer's init) and clears `global` when it ends, unless a newer scene of the same
// class has put its own copy there. A copy no layer took is dropped and `global` cleared.
class SnapshotHandoff {
public:
    SnapshotHandoff(std::unique_ptr<eng::Sprite> copy, eng::Sprite*& global);
    ~SnapshotHandoff();
    SnapshotHandoff(const SnapshotHandoff&) = delete;
    SnapshotHandoff& operator=(const SnapshotHandoff&) = delete;

private:
    friend class SceneLayer;
    std::unique_ptr<eng::Sprite> m_copy;
    eng::Sprite** m_global;
    SnapshotHandoff* m_previous;
};

// As above for the scenes that take the boat snapshot: first stores in `snapshotGlobal` a new
// sprite made from the snapshot's texture, which the layer then owns.
template <class L>
std::unique_ptr<eng::Scene> createSceneOf(eng::Services& services, const char* className, eng::Sprite* snapshot,
                                          eng::Sprite*& snapshotGlobal) {
    auto scene = std::make_unique<eng::Scene>();
    scene->setClassName(className);
    auto copy = eng::Sprite::createWithTexture(snapshot ? snapshot->texture() : nullptr);
    snapshotGlobal = copy.get();
    SnapshotHandoff handoff(std::move(copy), snapshotGlobal);
    if (auto layer = L::create(services)) scene->addChild(std::move(layer));
    return scene;
}

}  // namespace kit
