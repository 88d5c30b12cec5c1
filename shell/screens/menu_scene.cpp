#include "shell/screens/menu_scene.h"

#include "shell/game.h"
#include "shell/ui/popup_parts.h"

namespace vandrel {

void MenuScene::enter(const engine::SceneParams&) {
  engine::Display& d = game().display();
  engine::Group* background = d.newGroup(root());
  d.newGroup(root());  // scroll layer, unused
  d.newGroup(root());  // popup layer, unused
  // Covering the screen whatever its shape, as the other scenes' backgrounds do.
  vandrel::addBackdrop(d, background, "images/bg1" + d.screen().artSuffix() + ".jpg");
}

}  // namespace vandrel
