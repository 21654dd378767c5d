#pragma once

#include "kit/sprite_def.hpp"

namespace eng {
class Node;
class Sprite;
struct Services;
}  // namespace eng

namespace kit {

inline constexpr const char* kLostBoyFile = "Lost_Persion_boy.png";

enum class LostBoyFace { Sad, Happy };

// The lost boy: his body (`body` places it; its file is always kLostBoyFile) with, at his
// centre, his open eyes, his blinking lids (pauses drawn now) and his sad or happy face.
eng::Sprite* addLostBoy(eng::Services& services, eng::Node& parent, SpriteDef body, LostBoyFace face);

}  // namespace kit
