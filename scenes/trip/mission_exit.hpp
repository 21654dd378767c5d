#pragma once

namespace eng {
class Sprite;
struct Services;
}  // namespace eng

// How every won mission leaves: it counts in HowMuchLvlComplted (unless the scene counted it
// already); the second won mission of a trip opens the mid-trip screen at once, while it has
// not been shown since the last play from the menu; otherwise the sea map opens, after
// `seaMapFade` seconds of fade. `snapshotCopy` is the mission's copy of the boat snapshot.
void missionExitRule(eng::Services& services, eng::Sprite* snapshotCopy, float seaMapFade = 0.0f,
                     bool countMission = true);
