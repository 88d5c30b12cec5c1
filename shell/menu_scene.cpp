/*
 * Shows the menu as a single background picture in the middle of the content area and arms the
 * back key; hide() takes both away and discards the scene.
 */
#include "shell/menu_scene.h"

namespace vandrel {

void MenuScene::create(const engine::SceneParams&) {
  auto& d = eng_.display();
  engine::Group* root = d.newGroup(view());
  engine::Group* background = d.newGroup(root);
  d.newGroup(root);  // scroll layer, unused
  d.newGroup(root);  // popup layer, unused
  root_ = root;
  engine::Image* bg = d.newImage(background, "images/bg1" + d.screen().artSuffix() + ".jpg");
  bg->x = d.contentWidth() / 2;
  bg->y = d.contentHeight() / 2;
  backKey_.installLater(owner());
}

void MenuScene::hide() {
  // Needed even when the menu closes early, since the wait may still be pending.
  backKey_.remove();
  if (engine::Group* root = root_.get()) root->removeSelf();
  eng_.scenes().removeScene("menu");
}

}  // namespace vandrel
