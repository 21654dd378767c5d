#pragma once

#include <string>

#include "engine/core/color.hpp"
#include "engine/core/geometry.hpp"

namespace eng {
class AssetCatalog;
class Audio;
class Label;
class Node;
class Sprite;
}  // namespace eng

namespace kit {

inline constexpr const char* kFont = "cartoonist_kooky.ttf";
inline constexpr eng::Color4B kCloudTextColor{0, 64, 156, 255};

// Wendo's balloon ("talking_cloud_left.png", anchor (0.1, 0)) or the other character's
// ("talking_cloud_right.png", anchor (0.8, 0)).
enum class CloudSide { Left, Right };

struct TalkingCloudDef {
    CloudSide side = CloudSide::Left;
    eng::Vec2 position{};
    std::string text{};  // "\n" breaks lines
    float fontSize = 22.0f;
    int z = 50;
    // The scale it is built at: collapsed, unless the scene shows it from the first frame on.
    float builtScaleX = 0.0f;
    float builtScaleY = 0.0f;
};

struct TalkingCloud {
    eng::Sprite* cloud = nullptr;
    eng::Label* label = nullptr;  // at (136, 94) in the cloud
};

// Adds a talking cloud with its text to `parent`, collapsed (scale 0) unless the def builds it open.
TalkingCloud addTalkingCloud(eng::AssetCatalog& assets, eng::Node& parent, const TalkingCloudDef& def);

// Runs on the cloud: wait `wait`, open in 0.1 s to the open scale, hold `hold`, close in 0.1 s.
void showTalkingCloud(const TalkingCloud& cloud, float wait, float hold, float openScaleX = 1.0f,
                      float openScaleY = 1.0f);

// Plays `file` as a one-shot effect after `wait` seconds, through a sequence on `node`.
void playEffectAfter(eng::Node& node, eng::Audio& audio, float wait, const std::string& file);
// The same for a looping effect, which plays until all effects are stopped.
void playLoopAfter(eng::Node& node, eng::Audio& audio, float wait, const std::string& file);
// A call that never stops by itself: wait `every` seconds, play `file`, over and over, through
// an action on `node` (stopping the node's actions ends it).
void repeatEffect(eng::Node& node, eng::Audio& audio, float every, const std::string& file);

// One line of dialogue: after `wait` the voice clip `voice` plays (through `node`) as the cloud
// opens; the cloud closes `hold` seconds later.
void speakLine(eng::Node& node, eng::Audio& audio, const TalkingCloud& cloud, const std::string& voice, float wait,
               float hold, float openScaleX = 1.0f, float openScaleY = 1.0f);

}  // namespace kit
