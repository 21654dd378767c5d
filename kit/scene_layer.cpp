#include "kit/scene_layer.hpp"

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "kit/animations.hpp"
#include "kit/cheer_burst.hpp"
#include "kit/hand_indication.hpp"
#include "kit/sprite_def.hpp"

namespace kit {

namespace {

constexpr eng::Vec2 kBackButtonAt{50, 720};
constexpr float kToMenuFade = 0.5f;

// The handoff of the factory that is building a layer now (main thread only).
SnapshotHandoff* g_handoff = nullptr;

}  // namespace

SnapshotHandoff::SnapshotHandoff(std::unique_ptr<eng::Sprite> copy, eng::Sprite*& global)
    : m_copy(std::move(copy)), m_global(&global), m_previous(g_handoff) {
    g_handoff = this;
}

SnapshotHandoff::~SnapshotHandoff() {
    // m_copy is null once a layer has taken the sprite, and then clearing the global is that
    // layer's job.
    if (m_copy && *m_global == m_copy.get()) *m_global = nullptr;
    g_handoff = m_previous;
}

SceneLayer::SceneLayer(eng::Services& services)
    : eng::Layer(services.director.winSize()), m_services(services) {
    // The first layer built takes the copy; another one built under the same handoff finds it gone
    // and has no snapshot.
    if (!g_handoff || !g_handoff->m_copy) return;
    m_snapshotCopy = std::move(g_handoff->m_copy);
    eng::Sprite* mine = m_snapshotCopy.get();
    eng::Sprite** slot = g_handoff->m_global;
    m_clearGlobals.push_back([slot, mine] {
        // The global may already point at a newer scene's sprite, which must be left alone.
        if (*slot == mine) *slot = nullptr;
    });
}

SceneLayer::~SceneLayer() {
    for (const auto& clear : m_clearGlobals) clear();
}

void SceneLayer::onKeyReleased(int keyCode) {
    // Every scene leaves for the main menu on the back key, the fishing game, the storm and
    // the completion screens included: a key that did nothing would leave a child stuck.
    if (keyCode != eng::kKeyBack || !returnToMainMenu()) return;
    // As with the back button: the scene's loops (rain, engine, crickets) stay behind.
    m_services.audio.stopAllEffects();
    Touch_Disable();
    setKeyboardEnabled(false);
}

bool SceneLayer::onTouchesBegan(const eng::Touch& touch) {
    trackTouch(touch);
    return true;
}

void SceneLayer::onTouchesMoved(const eng::Touch& touch) {
    trackTouch(touch);
}

void SceneLayer::onTouchesEnded(const eng::Touch& touch) {
    trackTouch(touch);
    // The hit test reads touchPoint, so the touch has to be tracked first.
    pressBackButtonIfHit();
}

void SceneLayer::KeyBackOn() {
    setKeyboardEnabled(true);
}

void SceneLayer::Touch_Enable() {
    m_services.director.eventDispatcher().setEnabled(true);
}

void SceneLayer::Touch_Disable() {
    // This switches the director's dispatcher, not just this layer's listener, so it stays off
    // until something enables it again.
    m_services.director.eventDispatcher().setEnabled(false);
}

void SceneLayer::Tap_Sound() {
    m_services.audio.playEffect("tap button.mp3", false, 1.0f, 0.0f, 1.0f);
}

void SceneLayer::WaterAnimation() {
    if (m_boat.ripple) loopWaterRipple(m_services.assets, *m_boat.ripple);
}

void SceneLayer::Fan_Animation() {
    if (m_boat.fan) loopFan(m_services.assets, *m_boat.fan, m_boat.number);
}

void SceneLayer::Flag_Animation() {
    if (m_boat.flag) loopFlag(m_services.assets, *m_boat.flag, m_boat.number);
}

void SceneLayer::Gift_Box_Open() {
    openStickerReward(m_services, m_reward);
}

void SceneLayer::particle() {
    m_cheer = startCheerBurst(m_services, *this);
}

void SceneLayer::finishInit(const SkeletonDef& def) {
    // A button the scene has already added is kept.
    if (def.backButton && !m_backButton) addBackButton(def.backButtonScaleX, def.backButtonZ);

    eng::TouchListener listener;
    listener.began = [this](const eng::Touch& t) { return onTouchesBegan(t); };
    listener.moved = [this](const eng::Touch& t) { onTouchesMoved(t); };
    listener.ended = [this](const eng::Touch& t) { onTouchesEnded(t); };
    setTouchListener(std::move(listener));
    setKeyListener(eng::KeyListener{[this](int keyCode) { onKeyReleased(keyCode); }});

    scheduleOnce("KeyBackOn", def.keyBackDelay, [this] { KeyBackOn(); });
    Touch_Disable();
    scheduleOnce("Touch_Enable", def.inputDelay, [this] { Touch_Enable(); });
    // With inputDelay 0.5, touches work from 0.5 s to 1 s and are then off until the scene turns
    // them on.
    if (def.disableAgainAtOneSecond) scheduleOnce("Touch_Disable", 1.0f, [this] { Touch_Disable(); });
}

eng::Sprite* SceneLayer::addBackButton(std::optional<float> scaleX, int z) {
    m_backButton = addSprite(m_services.assets, *this, {.file = "Back_Btn.png", .position = kBackButtonAt,
                                                        .scaleX = scaleX.value_or(Scale_XY), .z = z});
    if (m_backButton) m_backButton->setGlobalZOrder(kButtonGlobalZ);
    return m_backButton;
}

void SceneLayer::trackTouch(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.location);
}

bool SceneLayer::pressBackButtonIfHit() {
    // The button is a child of this layer, so its box and touchPoint are in the same space.
    if (!m_backButton || !m_backButton->boundingBox().containsPoint(touchPoint)) return false;
    // Looping effects (the boat's engine) stop; the music plays on.
    m_services.audio.stopAllEffects();
    Tap_Sound();
    returnToMainMenu();
    return true;
}

bool SceneLayer::returnToMainMenu() {
    return app::replaceSceneByName(m_services, "MainScreen", kToMenuFade);
}

Hand_Indication* SceneLayer::addHand(Hand_Indication*& global, int z) {
    auto hand = Hand_Indication::create(m_services);
    if (!hand) return nullptr;
    Hand_Indication* added = addChild(std::move(hand), z);
    global = added;
    Hand_Indication** slot = &global;
    m_clearGlobals.push_back([slot, added] {
        if (*slot == added) *slot = nullptr;
    });
    return added;
}

const Boat& SceneLayer::buildBoat(const BoatDef& def) {
    m_boat = addBoat(m_services, *this, def, m_snapshotCopy.get());
    // Only the ripple starts here; the fan and flag wait for their own calls.
    if (m_boat.ripple) WaterAnimation();
    return m_boat;
}

void SceneLayer::buildStickerReward(int stickerNumber) {
    m_reward = addStickerReward(m_services, *this, stickerNumber);
}

void SceneLayer::offerStickerReward(int stickerNumber, float delay) {
    // The box must exist before the timer fires, since Gift_Box_Open works on m_reward.
    buildStickerReward(stickerNumber);
    scheduleOnce("Gift_Box_Open", delay, [this] { Gift_Box_Open(); });
}

bool SceneLayer::rewardThenLeave(const FinaleDef& def, std::function<void()> leave) {
    // A reward comes at counts 2 and 4; at 3, for instance, the scene leaves after leaveWithout
    // and no sticker number is drawn.
    const bool reward = HowmuchLvlOpen == 2 || HowmuchLvlOpen == 4;
    if (reward) offerStickerReward(drawStickerNumber(m_services.random), def.boxAfter);
    // Both timers start now: with boxAfter 1 and leaveWithReward 5, the scene leaves 4 s after the
    // box opens.
    scheduleOnce("ReplaceScreen", reward ? def.leaveWithReward : def.leaveWithout, std::move(leave));
    return reward;
}

}  // namespace kit
