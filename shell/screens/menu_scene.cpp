#include "shell/screens/menu_scene.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/ui/popup_parts.h"

namespace vandrel {

namespace {
bool onAPhone(const std::string& platformName) { return platformName == "Android" || platformName == "iOS"; }
}  // namespace

void MenuScene::enter(const engine::SceneParams&) {
  engine::Display& d = game().display();
  engine::Group* background = d.newGroup(root());
  d.newGroup(root());  // scroll layer, unused
  d.newGroup(root());  // popup layer, unused
  // Covering the screen whatever its shape, as the other scenes' backgrounds do.
  vandrel::addBackdrop(d, background, "images/bg1" + d.screen().artSuffix() + ".jpg");

  // The back key is the menu's only way out. On a phone it leaves the game, and the next
  // launch starts anew; on the desktop it sends the window to the background, so the game
  // coming back from there goes on to the world map rather than to a screen without a way on.
  if (onAPhone(game().platformName())) return;
  engine::Engine& eng = game().engine();
  eng.input().addSystemListener(root()->owner(), [&eng](const engine::SystemEvent& e) {
    if (e.type == engine::SystemEventType::ApplicationResume) eng.scenes().gotoScene(scenes::worldmap);
  });
}

}  // namespace vandrel
