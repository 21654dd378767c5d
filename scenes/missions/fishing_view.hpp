#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "kit/idle_hint.hpp"
#include "kit/scene_layer.hpp"

class Hand_Indication;

namespace eng {
class DrawNode;
}

// The fishing game: Wendo fishes from his boat in the upper right while eight fish swim their
// loops below. The panel on the left shows three wanted fish; a tap on the sea casts the hook
// there. A wanted fish on the hook flies to its slot, any other wriggles and swims on. Three
// catches fill the basket and send the boat back to the fisherman.
class Fishing_View : public kit::SceneLayer {
public:
    static constexpr int kFishKinds = 8;
    static constexpr int kSlots = 3;
    // A fish at this opacity can be caught; a caught fish keeps kCaughtOpacity and is never
    // tested again. The panel is at kCastingOpacity while casts are allowed.
    static constexpr std::uint8_t kCatchableOpacity = 255;
    static constexpr std::uint8_t kCaughtOpacity = 253;
    static constexpr std::uint8_t kCastingOpacity = 255;
    static constexpr std::uint8_t kWonOpacity = 253;
    // Where the line starts and the hook rests.
    static constexpr eng::Vec2 kRodTip{702, 675};

    using kit::SceneLayer::SceneLayer;
    static std::unique_ptr<Fishing_View> create(eng::Services& services);
    static std::unique_ptr<eng::Scene> createScene(eng::Services& services, eng::Sprite* snapshot);
    bool init() override;
    // Casts the hook.
    bool onTouchesBegan(const eng::Touch& touch) override;

    // Makes the three wanted fish distinct: a later duplicate is drawn again from 1 to 4 until
    // no two slots match.
    void Check_Arry_DUP();
    void Change_DUP_Val(int slot);
    // Redraws the line from the rod tip to the hook.
    void DrawLine();
    // The hook has arrived: the first catchable fish under it, if any, is caught or wriggles.
    void CheckInterSectOrnot();
    // A caught fish has reached slot `slot` (1 to 3): the sparkle, and the fish in the panel.
    void Fishing_Particle(int slot);
    void ShowPanelFish(int slot);
    // Per frame: the win once three fish are caught.
    void isLevelCompleted();
    // Back to the fisherman.
    void ReplaceScreen();

    // Whether the hook hangs at the rod tip, ready for a cast.
    bool isHookAtRest() const { return !m_hookOut; }

    // The fish type (1 to 8) wanted in slots 1 to 3 (index 0 unused).
    std::array<int, kSlots + 1> wantedFish{};
    int castResult = 0;  // 1 while a cast is out, 2 after it caught a wanted fish
    int caughtCount = 0;
    std::array<eng::Sprite*, kFishKinds + 1> swimmingFish{};  // index 0 unused
    std::array<eng::Sprite*, kFishKinds + 1> hookedFish{};
    std::array<eng::Sprite*, kSlots + 1> panelFish{};
    eng::Sprite* panel = nullptr;
    eng::Sprite* hook = nullptr;
    eng::Sprite* wendo = nullptr;
    eng::Sprite* wendoFace = nullptr;
    eng::Sprite* basket = nullptr;
    eng::DrawNode* fishingLine = nullptr;
    Hand_Indication* hand = nullptr;
    kit::IdleHint* idleHint = nullptr;

private:
    // A tap over a wanted fish that can be cast to, for a child who has stopped casting.
    std::optional<kit::HintGesture> wantedHint() const;
    void FishAnimation();
    void catchFish(int fish, int slot);
    void wriggle(int fish);
    void fillTheBasket();

    class FishingLine;

    bool m_hookOut = false;
    FishingLine* m_line = nullptr;
};
