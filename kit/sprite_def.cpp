/*
 * Builds child sprites from layout entries and expands printf patterns into file names; addSprite
 * moves the finished sprite into its parent, so the pointer it returns does not own it.
 */
#include "kit/sprite_def.hpp"

#include <cstdio>

#include "engine/scene/sprite.hpp"

namespace kit {

eng::Sprite* addSprite(eng::AssetCatalog& assets, eng::Node& parent, const SpriteDef& def) {
    auto sprite = eng::Sprite::create(assets, def.file);
    if (def.anchor) sprite->setAnchorPoint(*def.anchor);
    sprite->setPosition(def.atParentCentre ? centreOf(parent) : def.position);
    sprite->setScale(def.scaleX, def.scaleY);
    sprite->setVisible(def.visible);
    sprite->setOpacity(def.opacity);
    sprite->setOnWholePixels(def.onWholePixels);
    return parent.addChild(std::move(sprite), def.z);
}

eng::Vec2 centreOf(const eng::Node& node) {
    const eng::Size size = node.contentSize();
    // A content size of 1024 by 768 gives (512, 384).
    return {size.width * 0.5f, size.height * 0.5f};
}

std::string fileName(const char* pattern, int a) {
    char buffer[128];
    // A name longer than 127 characters is cut but still terminated; the pattern may consume one
    // int and no more.
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}

std::string fileName(const char* pattern, int a, int b) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

std::vector<std::string> frameFiles(const char* pattern, int first, int last) {
    std::vector<std::string> files;
    // Both ends are included: 1 to 3 gives three names, and a last below first gives an empty
    // list.
    for (int i = first; i <= last; ++i) files.push_back(fileName(pattern, i));
    return files;
}

std::vector<std::string> frameFiles(const char* pattern, int fixed, int first, int last) {
    std::vector<std::string> files;
    for (int i = first; i <= last; ++i) files.push_back(fileName(pattern, fixed, i));
    return files;
}

}  // namespace kit
