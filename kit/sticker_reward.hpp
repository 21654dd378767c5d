#pragma once

namespace eng {
class Node;
class Random;
class SettingsStore;
class Sprite;
struct Services;
}  // namespace eng

namespace kit {

// The sticker reward's sprites, built collapsed (scale 0).
struct StickerReward {
    eng::Sprite* giftBox = nullptr;     // "Gift_Closed_Box.png" at (954, 691), z 0
    eng::Sprite* rays = nullptr;        // "Sticker_Rays.png" at (547, 351), z 50000, turning
    eng::Sprite* bigSticker = nullptr;  // "Big_Sticker_%d.png" at (552, 363), z 50000
};

// Adds the three reward sprites to `layer`, collapsed; the rays turn 720 degrees every 10 s.
StickerReward addStickerReward(eng::Services& services, eng::Node& layer, int stickerNumber);

// The reward script (t = 0 now): box, sticker and rays open; the sticker count is raised and
// stored; the rays go at 3 s; the sticker flies into the box from 2 s to 4 s; the box opens
// at 0.5 s and goes at 4.5 s.
void openStickerReward(eng::Services& services, const StickerReward& reward);

// HowMuchStikerUnlock + 1, never above 14, stored under "HowMuchStikerUnlock" and flushed.
// Returns the new count.
int raiseStickerCount(eng::SettingsStore& store);

// The sticker most missions show: uniform over 8 to 14.
int drawStickerNumber(eng::Random& random);

}  // namespace kit
