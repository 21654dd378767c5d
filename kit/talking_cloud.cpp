#include "kit/talking_cloud.hpp"

#include <algorithm>

#include "engine/assets/asset_catalog.hpp"
#include "engine/audio/audio.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/sprite_def.hpp"

namespace kit {

namespace {

constexpr eng::Vec2 kTextPosition{136, 94};
constexpr float kOpenClose = 0.1f;
constexpr const char* kLeftFile = "talking_cloud_left.png";
constexpr const char* kRightFile = "talking_cloud_right.png";

bool isTalkingCloud(const eng::Node& node) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
    return sprite && (sprite->file() == kLeftFile || sprite->file() == kRightFile);
}

// One speaker at a time: the clouds beside `cloud` that are still open close.
void closeOtherClouds(const eng::Sprite& cloud) {
    if (!cloud.parent()) return;
    for (const auto& child : cloud.parent()->children()) {
        if (child.get() == &cloud || !isTalkingCloud(*child) || child->scaleX() == 0.0f) continue;
        child->stopAllActions();
        child->runAction(eng::act::scaleTo(kOpenClose, 0.0f));
    }
}

}  // namespace

TalkingCloud addTalkingCloud(eng::AssetCatalog& assets, eng::Node& parent, const TalkingCloudDef& def) {
    const bool left = def.side == CloudSide::Left;
    TalkingCloud cloud;
    cloud.cloud = addSprite(assets, parent, {.file = left ? kLeftFile : kRightFile,
                                             .position = def.position, .scaleX = def.builtScaleX,
                                             .scaleY = def.builtScaleY, .z = def.z,
                                             .anchor = eng::Vec2{left ? 0.1f : 0.8f, 0.0f}});
    auto label = eng::Label::createWithTTF(assets, def.text, kFont, def.fontSize, eng::TextHAlign::Left,
                                           eng::TextVAlign::Top);
    label->setTextColor(kCloudTextColor);
    label->setPosition(kTextPosition);
    cloud.label = cloud.cloud->addChild(std::move(label));
    return cloud;
}

void showTalkingCloud(const TalkingCloud& cloud, float wait, float hold, float openScaleX, float openScaleY) {
    using namespace eng::act;
    // Another speaker's cloud still open is closed just before this one opens, so the two never
    // cover each other's words.
    const float closeOthersAt = std::max(0.0f, wait - kOpenClose);
    eng::Sprite* sprite = cloud.cloud;
    sprite->runAction(seq(delay(closeOthersAt), callFunc([sprite] { closeOtherClouds(*sprite); }),
                          delay(wait - closeOthersAt), scaleTo(kOpenClose, openScaleX, openScaleY), delay(hold),
                          scaleTo(kOpenClose, 0.0f)));
}

namespace {

void playAfter(eng::Node& node, eng::Audio& audio, float wait, const std::string& file, bool loop) {
    using namespace eng::act;
    node.runAction(seq(delay(wait), callFunc([&audio, file, loop] { audio.playEffect(file, loop, 1.0f, 0.0f, 1.0f); })));
}

}  // namespace

void playEffectAfter(eng::Node& node, eng::Audio& audio, float wait, const std::string& file) {
    playAfter(node, audio, wait, file, false);
}

void playLoopAfter(eng::Node& node, eng::Audio& audio, float wait, const std::string& file) {
    playAfter(node, audio, wait, file, true);
}

void repeatEffect(eng::Node& node, eng::Audio& audio, float every, const std::string& file) {
    using namespace eng::act;
    // The wait comes first, so nothing is heard until `every` seconds have passed.
    node.runAction(repeatForever(seq(delay(every), callFunc([&audio, file] { audio.playEffect(file, false, 1.0f, 0.0f, 1.0f); }))));
}

void speakLine(eng::Node& node, eng::Audio& audio, const TalkingCloud& cloud, const std::string& voice, float wait,
               float hold, float openScaleX, float openScaleY) {
    // Voice and cloud are separate actions: stopping those of `node` cancels a pending voice, but
    // a cloud that is another node still opens.
    playEffectAfter(node, audio, wait, voice);
    showTalkingCloud(cloud, wait, hold, openScaleX, openScaleY);
}

}  // namespace kit
