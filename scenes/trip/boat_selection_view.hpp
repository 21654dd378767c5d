#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "kit/idle_hint.hpp"
#include "kit/scene_layer.hpp"

// The start of every trip: browse seven boats, pick one, decorate its hull with stickers and
// confirm. Building the scene resets the trip and draws its plan; confirming takes the boat
// snapshot that every later scene shows on its hull.
class Boat_Selection_View : public kit::SceneLayer {
public:
    static constexpr int kBoats = 7;
    static constexpr int kStickers = 15;
    static constexpr int kMaxPlaced = 90;

    using kit::SceneLayer::SceneLayer;
    static std::unique_ptr<Boat_Selection_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services);
    bool init() override;
    bool onTouchesBegan(const eng::Touch& touch) override;
    void onTouchesMoved(const eng::Touch& touch) override;
    void onTouchesEnded(const eng::Touch& touch) override;

    // Every frame: dims the boat arrow that would lead past the first or the last boat.
    void CheckButtonDisibility();
    // Takes the boat snapshot and opens package pickup with it.
    void Crop_Image();
    // A new sprite showing `picture` cut to the opaque shape of `mask`, placed where the mask
    // was; (dx, dy) shifts the picture under the mask.
    std::unique_ptr<eng::Sprite> maskedSpriteWithSprite(eng::Sprite& picture, eng::Sprite& mask, float dx, float dy);
    // Loops the flag and fan of the boat in the middle.
    void AnimationStart();
    void WaterAnimation() override;

    int currentBoat = 1;
    std::array<eng::Sprite*, kBoats> boatFronts{};
    std::array<eng::Sprite*, kBoats> boatFlags{};
    std::array<eng::Sprite*, kBoats> boatFans{};
    std::array<eng::Sprite*, kStickers> paletteStickers{};
    int paletteFirst = 1;
    int paletteLast = 3;
    std::vector<eng::Sprite*> placedStickers;
    int placedCount = 0;
    bool isDragging = false;
    bool isNewSticker = false;
    int draggedIndex = 0;

    eng::Sprite* waterRipple = nullptr;
    eng::Sprite* nextBoatArrow = nullptr;
    eng::Sprite* previousBoatArrow = nullptr;
    eng::Sprite* stickerPanel = nullptr;
    eng::Sprite* nextPaletteArrow = nullptr;
    eng::Sprite* previousPaletteArrow = nullptr;
    eng::Sprite* continueButton = nullptr;
    kit::IdleHint* idleHint = nullptr;

private:
    // How the boats and the placed stickers looked before the snapshot unsqueezed them.
    struct Decoration {
        struct Sticker {
            eng::Vec2 position;
            eng::Vec2 scale;
        };
        std::vector<std::pair<float, float>> boatScales;
        eng::Vec2 middlePosition;
        std::vector<Sticker> stickers;
    };

    eng::Sprite* boat(int number) const { return boatFronts[static_cast<std::size_t>(number - 1)]; }
    eng::Sprite* draggedSticker() const;
    // The next step shown to a child who stops: tap the boat, drag a sticker on, tap the tick.
    std::optional<kit::HintGesture> wantedHint() const;
    eng::Vec2 stickerHintSpot() const;
    void buildBoats();
    void buildPalette();
    void startClouds();
    void paradeFleet();
    void dropSticker();
    void slideBoats(int direction);
    void pickBoat();
    void showPalettePage(bool shown);
    void turnPalettePage(int direction);
    Decoration unsqueezeDecoration();
    void restoreDecoration(const Decoration& before);

    mutable std::optional<eng::Vec2> m_stickerHintSpot;  // where the sticker hint drags to
};
