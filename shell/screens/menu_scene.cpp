#include "shell/screens/menu_scene.h"

#include "shell/scene_names.h"
#include "shell/ui/popup_parts.h"

namespace vandrel {

void MenuScene::create(const engine::SceneParams&) {
  auto& d = eng_.display();
  engine::Group* root = d.newGroup(view());
  engine::Group* background = d.newGroup(root);
  d.newGroup(root);  // scroll layer, unused
  d.newGroup(root);  // popup layer, unused
  root_ = root;
  // At the content size whatever the art scale.
  vandrel::addPicture(d, background, "images/bg1" + d.screen().artSuffix() + ".jpg", d.contentWidth() / 2,
                      d.contentHeight() / 2);
  backKey_.installLater(owner());
}

void MenuScene::hide() {
  backKey_.remove();
  if (engine::Group* root = root_.get()) root->removeSelf();
  eng_.scenes().removeScene(scenes::menu);
}

}  // namespace vandrel
