#include "kit/sticker_reward.hpp"

#include <algorithm>

#include "app/game_state.hpp"
#include "engine/engine.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/cheer_burst.hpp"
#include "kit/sprite_def.hpp"

namespace kit {

namespace {

constexpr eng::Vec2 kGiftBoxAt{954, 691};
constexpr eng::Vec2 kRaysAt{547, 351};
constexpr eng::Vec2 kStickerAt{552, 363};
constexpr eng::Vec2 kIntoTheBox{935, 689};
constexpr int kOverEverything = 50000;

}  // namespace

StickerReward addStickerReward(eng::Services& services, eng::Node& layer, int stickerNumber) {
    using namespace eng::act;
    eng::AssetCatalog& assets = services.assets;
    StickerReward reward;
    reward.giftBox = addSprite(assets, layer, {.file = "Gift_Closed_Box.png", .position = kGiftBoxAt,
                                               .scaleX = 0.0f, .scaleY = 0.0f});
    reward.giftBox->setGlobalZOrder(kButtonGlobalZ);
    reward.rays = addSprite(assets, layer, {.file = "Sticker_Rays.png", .position = kRaysAt, .scaleX = 0.0f,
                                            .scaleY = 0.0f, .z = kOverEverything});
    reward.rays->runAction(repeatForever(rotateBy(10.0f, 720.0f)));
    reward.bigSticker = addSprite(assets, layer, {.file = fileName("Big_Sticker_%d.png", stickerNumber),
                                                  .position = kStickerAt, .scaleX = 0.0f, .scaleY = 0.0f,
                                                  .z = kOverEverything});
    return reward;
}

void openStickerReward(eng::Services& services, const StickerReward& reward) {
    using namespace eng::act;
    // A default StickerReward holds null pointers; returning here, before the count is raised,
    // means it unlocks nothing.
    if (!reward.giftBox || !reward.rays || !reward.bigSticker) return;
    eng::Sprite& box = *reward.giftBox;
    eng::Sprite& rays = *reward.rays;
    eng::Sprite& sticker = *reward.bigSticker;
    eng::AssetCatalog& assets = services.assets;

    box.setScale(1.0f);
    sticker.setScale(Scale_XY, 1.0f);
    rays.setScale(1.0f);

    // Stored before the animations play, so a scene left halfway through them still keeps the
    // sticker.
    raiseStickerCount(services.store);

    rays.runAction(seq(delay(3.0f), callFunc([&rays] { rays.setScale(0.0f); })));
    // After 2 s of waiting and 2 s of jumping and shrinking, the sticker is gone at 4 s and the
    // box shows its closed image again, half a second before it collapses at 0.5 + 4 = 4.5 s. The
    // callback holds a reference to the box, which must stay alive until then.
    sticker.runAction(seq(delay(2.0f), all(jumpTo(2.0f, kIntoTheBox, 10.0f, 1), scaleTo(2.0f, 0.0f)),
                          callFunc([&box, &assets] { box.setTexture(assets, "Gift_Closed_Box.png"); })));
    box.runAction(seq(delay(0.5f), callFunc([&box, &assets] { box.setTexture(assets, "Gift_Open_Box.png"); }),
                      delay(4.0f), callFunc([&box] { box.setScale(0.0f); })));
}

int raiseStickerCount(eng::SettingsStore& store) {
    // A count of 13 becomes 14; at 14 the min holds it there and the same value is stored again.
    HowMuchStikerUnlock = std::min(HowMuchStikerUnlock + 1, app::kMaxStickers);
    store.setInt(app::keys::HowMuchStikerUnlock, HowMuchStikerUnlock);
    store.flush();
    return HowMuchStikerUnlock;
}

int drawStickerNumber(eng::Random& random) {
    return random.range(8, app::kMaxStickers);
}

}  // namespace kit
