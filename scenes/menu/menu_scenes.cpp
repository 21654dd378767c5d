/*
 * Registers two scene factories under the string keys by which the table knows them; both
 * factories ignore the sprite argument and need only the services.
 */
#include "scenes/menu/menu_scenes.hpp"

#include "app/scene_table.hpp"
#include "engine/scene/scene.hpp"
#include "scenes/menu/main_screen.hpp"
#include "scenes/menu/splace_screen.hpp"

void registerMenuScenes(app::SceneTable& table) {
    table.add("Splace_Screen", [](eng::Services& services, eng::Sprite*) { return Splace_Screen::createScene(services); });
    table.add("MainScreen", [](eng::Services& services, eng::Sprite*) { return MainScreen::createScene(services); });
}
