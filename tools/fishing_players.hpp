#pragma once

#include "tools/scene_player.hpp"

namespace tools {

// The fisherman's house: nothing to do on the first visit; on the return visit it drags the
// full basket from the deck onto the hidden basket by the fisherman.
PlayerFactory fishingVisitPlayer();

// The fishing game: watches the fish for a moment to see where they swim, then casts where a
// wanted fish will be when the hook gets there, when no lower-numbered fish will be in the way.
PlayerFactory fishingGamePlayer();

}  // namespace tools
