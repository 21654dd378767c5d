#include "tools/boat_snapshot.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/scene/sprite.hpp"

namespace tools {
namespace {

constexpr int kSnapshotWidth = 637;
constexpr int kSnapshotHeight = 542;

std::string boatFile(const char* kind, int boat, int part) {
    return std::string(kind) + "_" + std::to_string(boat) + "_" + std::to_string(part) + ".png";
}

eng::TexturePtr textureOf(eng::Image image) {
    auto texture = std::make_shared<eng::Texture>();
    texture->image = std::move(image);
    return texture;
}

}  // namespace

std::unique_ptr<eng::Sprite> undecoratedBoatSnapshot(eng::Services& services, int boat) {
    eng::AssetCatalog& assets = services.assets;
    const eng::Vec2 centre{kSnapshotWidth / 2.0f, kSnapshotHeight / 2.0f};

    // The boat as boat selection shows it: the front carries every other part at its centre,
    // the upper part above it and the rest below.
    auto front = eng::Sprite::create(assets, boatFile("Boat", boat, 2));
    front->setPosition(centre);
    const eng::Vec2 middle{front->contentSize().width / 2.0f, front->contentSize().height / 2.0f};
    const struct {
        std::string file;
        int z;
    } parts[] = {
        {boatFile("Boat", boat, 1), -1},     {boatFile("Boat", boat, 2), -1}, {boatFile("Boat", boat, 3), 0},
        {boatFile("Boat_Fan", boat, 1), -1}, {boatFile("Boat_Flag", boat, 1), -1},
    };
    for (const auto& part : parts) {
        auto sprite = eng::Sprite::create(assets, part.file);
        sprite->setPosition(middle);
        front->addChild(std::move(sprite), part.z);
    }
    const eng::Image picture = services.renderer.capture({front.get()}, kSnapshotWidth, kSnapshotHeight);

    // Cut to the front's shape: the mask writes its own alpha, the picture shows only where
    // the mask is opaque.
    auto mask = eng::Sprite::create(assets, boatFile("Boat", boat, 2));
    mask->setPosition(centre);
    mask->setBlendFunc({eng::BlendFactor::One, eng::BlendFactor::Zero});
    auto shown = eng::Sprite::createWithTexture(textureOf(picture));
    shown->setPosition(centre);
    shown->setFlippedY(true);
    shown->setBlendFunc({eng::BlendFactor::DstAlpha, eng::BlendFactor::Zero});
    eng::Image cut = services.renderer.capture({mask.get(), shown.get()}, kSnapshotWidth, kSnapshotHeight);

    return eng::Sprite::createWithTexture(textureOf(std::move(cut)));
}

}  // namespace tools
