/*
 * Fills a scene table with the menu scenes, and with the trip and mission scenes only when their
 * build macros are defined.
 */
#include "app/scene_table.hpp"
#include "scenes/menu/menu_scenes.hpp"

#ifdef WENDO_HAS_TRIP_SCENES
#include "scenes/trip/trip_scenes.hpp"
#endif
#ifdef WENDO_HAS_MISSIONS_SCENES
#include "scenes/missions/missions_scenes.hpp"
#endif

namespace app {

void registerGameScenes(SceneTable& table) {
    registerMenuScenes(table);
#ifdef WENDO_HAS_TRIP_SCENES
    registerTripScenes(table);
#endif
#ifdef WENDO_HAS_MISSIONS_SCENES
    registerMissionScenes(table);
#endif
}

}  // namespace app
