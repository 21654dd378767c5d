#pragma once

#include <string>
#include <vector>

namespace eng {
class AssetCatalog;
class Node;
class Random;
class Sprite;
}  // namespace eng

namespace kit {

// Seconds per frame of the shared loops.
inline constexpr float kRippleFrameDelay = 0.4f;
inline constexpr float kBubbleFrameDelay = 0.4f;
inline constexpr float kFanFlagFrameDelay = 0.5f;
// How long closed eyes stay shown in a blink.
inline constexpr float kBlinkClosed = 0.2f;

// Runs the frames `files` on `sprite`, `delayPerFrame` seconds each, forever.
void loopFrames(eng::AssetCatalog& assets, eng::Sprite& sprite, const std::vector<std::string>& files,
                float delayPerFrame);

// The water ripple: "Water_Ani_1.png" to "Water_Ani_21.png", 0.4 s each (8.4 s a cycle), forever.
void loopWaterRipple(eng::AssetCatalog& assets, eng::Sprite& ripple);
// The captain's thought bubbles: "Common_Cher_bubble_1..3.png", 0.4 s each, forever.
void loopThoughtBubbles(eng::AssetCatalog& assets, eng::Sprite& bubble);
// The boat's fan (4 frames) and flag (6 frames) of boat `boat`, 0.5 s each, forever.
void loopFan(eng::AssetCatalog& assets, eng::Sprite& fan, int boat);
void loopFlag(eng::AssetCatalog& assets, eng::Sprite& flag, int boat);

// The blink, on the closed-eyes sprite, forever: wait d1, show, wait 0.2 s, hide, wait d2.
// `openOnly`, when given (the shine drawn over the eyes), is hidden while they are shut.
void blinkForever(eng::Node& closedEyes, float d1, float d2, eng::Node* openOnly = nullptr);
// A pause of the figures' blink: 3 + (a 32-bit random number AND 3) whole seconds (3 to 6 s).
float drawBlinkPause(eng::Random& random);
// Draws d1 then d2 with drawBlinkPause and starts blinkForever.
void startBlink(eng::Random& random, eng::Node& closedEyes, eng::Node* openOnly = nullptr);
// A closed-eyes overlay at the centre of `figure`, hidden, blinking with drawn pauses.
eng::Sprite* addBlinkingEyes(eng::AssetCatalog& assets, eng::Random& random, eng::Node& figure,
                             const std::string& file);

}  // namespace kit
