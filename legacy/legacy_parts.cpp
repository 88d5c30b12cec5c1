/*
 * Builds the older screens' shared pieces from the display's images, rects and texts. Full-width
 * pieces take their size from the content area when they are added, so callers pass only a split
 * height, a text or a position. The nodes come back to the caller for further styling.
 */
#include "legacy/legacy_parts.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/ui/fonts.h"

namespace vandrel::legacy {

engine::Image* addLinesBackground(engine::Display& d, engine::Group* parent, double bottom) {
  engine::Image* lines = addArt(d, parent, "lines-bg", d.contentWidth() / 2, 0);
  // Anchored by its top edge at y 0, so the height set next reaches exactly down to bottom.
  lines->anchorY = 0;
  lines->setSize(d.contentWidth(), bottom);
  return lines;
}

engine::Rect* addWhitePanel(engine::Display& d, engine::Group* parent, double top) {
  const double h = d.contentHeight() - top;
  // The rect is placed by its centre: with a content height of 768 and top 160, h is 608 and the
  // centre 464, so it spans 160 to 768.
  engine::Rect* panel = d.newRect(parent, d.contentWidth() / 2, top + h / 2, d.contentWidth(), h);
  panel->setFillColor(1, 1, 1);
  return panel;
}

ShadowedText addTitle(engine::Display& d, engine::Group* parent, const std::string& title) {
  return addLabel(d, parent, title, d.contentWidth() / 2, kTitleY, kTitleSize);
}

ShadowedText addLabel(engine::Display& d, engine::Group* parent, const std::string& s, double x,
                      double y, double size, double anchorX) {
  ShadowedText t = addShadowedText(d, parent, s, x, y, size);
  t.text->anchorX = anchorX;
  // The copy takes the same anchor, or it would drift from its text by part of the width; there
  // may be no copy.
  if (t.shadow) t.shadow->anchorX = anchorX;
  return t;
}

engine::Text* addInkLabel(engine::Display& d, engine::Group* parent, const std::string& s,
                          double x, double y, double size, double anchorX) {
  engine::Text* t =
      d.newText(parent, {.text = s, .font = fontBebasNeueBold, .fontSize = size, .x = x, .y = y});
  t->anchorX = anchorX;
  t->setFillColor(kInk);
  return t;
}

void leaveToMenu(Game& game, engine::Group* root) {
  // With a null root only the removal is left out; the scene change still happens, with the menu's
  // name handed to the loader as "script".
  if (root) root->removeSelf();
  game.engine().scenes().gotoScene(scenes::loader,
                                   engine::SceneParams().set("script", scenes::menu));
}

engine::ScrollView* addListScroll(engine::Engine& eng, engine::Group* parent) {
  engine::Display& d = eng.display();
  return engine::newScrollView(eng, parent,
                               {.x = d.contentWidth() / 2,
                                .y = d.contentHeight() / 2,
                                .width = d.contentWidth(),
                                .height = d.contentHeight(),
                                .horizontalScrollDisabled = true,
                                .hideBackground = true,
                                .friction = 0.2});
}

}  // namespace vandrel::legacy
