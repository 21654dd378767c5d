#include "kit/talking_cloud.hpp"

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

}  // namespace

TalkingCloud addTalkingCloud(eng::AssetCatalog& assets, eng::Node& parent, const TalkingCloudDef& def) {
    const bool left = def.side == CloudSide::Left;
    TalkingCloud cloud;
    cloud.cloud = addSprite(assets, parent, {.file = left ? "talking_cloud_left.png" : "talking_cloud_right.png",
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
    cloud.cloud->runAction(seq(delay(wait), scaleTo(kOpenClose, openScaleX, openScaleY), delay(hold),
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
    node.runAction(repeatForever(seq(delay(every), callFunc([&audio, file] { audio.playEffect(file, false, 1.0f, 0.0f, 1.0f); }))));
}

void speakLine(eng::Node& node, eng::Audio& audio, const TalkingCloud& cloud, const std::string& voice, float wait,
               float hold, float openScaleX, float openScaleY) {
    playEffectAfter(node, audio, wait, voice);
    showTalkingCloud(cloud, wait, hold, openScaleX, openScaleY);
}

}  // namespace kit
