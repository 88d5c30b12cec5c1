/*
 * Makes a text's shadow as an ordinary second text in the same group. It is a copy taken once:
 * later changes to the string, size or position have to be made on both.
 */
#include "shell/ui/shadow.h"

#include "engine/display/display.h"

namespace vandrel {

engine::Text* addShadow(engine::Text& text, double dx, double dy, const std::string& font,
                        double r, double g, double b, double alpha, double width,
                        engine::TextAlign align) {
  engine::Group* parent = text.parent();
  if (!parent || text.removed()) return nullptr;
  engine::Text* shadow = text.display().newText(parent, {.text = text.text(),
                                                         .font = font,
                                                         .fontSize = text.fontSize(),
                                                         .width = width > 0 ? width : 0,
                                                         .align = align,
                                                         .x = text.x + dx,
                                                         .y = text.y + dy});
  // Without the same anchor, equal coordinates would place the two texts differently.
  shadow->anchorX = text.anchorX;
  shadow->anchorY = text.anchorY;
  shadow->setFillColor(r / 255, g / 255, b / 255, alpha);
  // Inserting a node that is already in the group moves it to the top, so the text must go last;
  // the other order would put the shadow over it.
  parent->insert(shadow);
  parent->insert(&text);
  text.shadow = shadow;
  return shadow;
}

}  // namespace vandrel
