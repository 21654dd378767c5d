/*
 * Raises the shared win count when asked, then requests exactly one scene: the early return keeps
 * the sea map from replacing the mid-trip screen.
 */
#include "scenes/trip/mission_exit.hpp"

#include "app/game_state.hpp"
#include "app/scene_table.hpp"

void missionExitRule(eng::Services& services, eng::Sprite* snapshotCopy, float seaMapFade, bool countMission) {
    if (countMission) ++HowMuchLvlComplted;
    if (HowMuchLvlComplted == 2 && !isCompleted) {
        isCompleted = true;
        app::replaceSceneByName(services, "Level_Complate_2", 0.0f, snapshotCopy);
        return;
    }
    app::replaceSceneByName(services, "Level_Screen", seaMapFade, snapshotCopy);
}
