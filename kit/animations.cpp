/*
 * Starts the endless frame loops and eye blinks shared by the scenes. The named loops build their
 * file lists and hand them to loopFrames; startBlink draws two pauses and hands them to
 * blinkForever. Nothing here stops an action already running, so a second call on the same sprite
 * adds another loop.
 */
#include "kit/animations.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/sprite_def.hpp"

namespace kit {

void loopFrames(eng::AssetCatalog& assets, eng::Sprite& sprite, const std::vector<std::string>& files,
                float delayPerFrame) {
    sprite.runAction(eng::act::repeatForever(eng::act::animate(assets, files, delayPerFrame)));
}

void loopWaterRipple(eng::AssetCatalog& assets, eng::Sprite& ripple) {
    loopFrames(assets, ripple, frameFiles("Water_Ani_%d.png", 1, 21), kRippleFrameDelay);
}

void loopThoughtBubbles(eng::AssetCatalog& assets, eng::Sprite& bubble) {
    loopFrames(assets, bubble, frameFiles("Common_Cher_bubble_%d.png", 1, 3), kBubbleFrameDelay);
}

void loopFan(eng::AssetCatalog& assets, eng::Sprite& fan, int boat) {
    // Boat 2 gives Boat_Fan_2_1.png to Boat_Fan_2_4.png, a cycle of 2 s.
    loopFrames(assets, fan, frameFiles("Boat_Fan_%d_%d.png", boat, 1, 4), kFanFlagFrameDelay);
}

void loopFlag(eng::AssetCatalog& assets, eng::Sprite& flag, int boat) {
    loopFrames(assets, flag, frameFiles("Boat_Flag_%d_%d.png", boat, 1, 6), kFanFlagFrameDelay);
}

void blinkForever(eng::Node& closedEyes, float d1, float d2, eng::Node* openOnly) {
    using namespace eng::act;
    // With d1 = 3 and d2 = 5 the eyes shut for 0.2 s once in every 8.2 s. The sequence for
    // `openOnly` has the same waits, which keeps the two in step.
    closedEyes.runAction(repeatForever(seq(delay(d1), show(), delay(kBlinkClosed), hide(), delay(d2))));
    if (openOnly) openOnly->runAction(repeatForever(seq(delay(d1), hide(), delay(kBlinkClosed), show(), delay(d2))));
}

float drawBlinkPause(eng::Random& random) {
    // The mask keeps the low two bits: a draw of 6 gives 2, hence 5 s.
    return static_cast<float>(3u + (random.next32() & 3u));
}

void startBlink(eng::Random& random, eng::Node& closedEyes, eng::Node* openOnly) {
    // Separate statements fix the order of the draws; as call arguments their order would be
    // unspecified.
    const float d1 = drawBlinkPause(random);
    const float d2 = drawBlinkPause(random);
    blinkForever(closedEyes, d1, d2, openOnly);
}

eng::Sprite* addBlinkingEyes(eng::AssetCatalog& assets, eng::Random& random, eng::Node& figure,
                             const std::string& file) {
    eng::Sprite* eyes = addSprite(assets, figure, {.file = file, .visible = false, .atParentCentre = true});
    startBlink(random, *eyes);
    return eyes;
}

}  // namespace kit
