/*
 * Builds the shared pieces of popups and screens from display nodes. addArt and addBackdrop both
 * go through addPicture, which settles the size in content units; the backdrop is then scaled
 * further. Labels go through addShadowedText, which pairs a text with the copy made by addShadow.
 * A ShadowedText only points at its two nodes and does not own them.
 */
#include "shell/ui/popup_parts.h"

#include <algorithm>

#include "engine/input/events.h"
#include "shell/ui/fonts.h"
#include "shell/ui/shadow.h"
#include "shell/ui/text_styles.h"

namespace vandrel {

namespace {
// Used both when the copy is made and in moveTo, so a moved pair keeps its spacing.
constexpr double kShadowOffset = 2;
}  // namespace

std::string artPath(const engine::Display& d, std::string_view name) {
  return "images/" + std::string(name) + d.screen().artSuffix() + ".png";
}

engine::Image* addPicture(engine::Display& d, engine::Group* parent, const std::string& path,
                          double x, double y) {
  engine::Image* img = d.newImage(parent, path, x, y);
  // A "@2x" file of 200 by 100 pixels is shown at 100 by 50 units. The test looks at the path
  // alone, so full paths given by callers are halved too.
  if (!img->missing() && path.find("@2x") != std::string::npos)
    img->setSize(img->width() / 2, img->height() / 2);
  return img;
}

engine::Image* addArt(engine::Display& d, engine::Group* parent, std::string_view name, double x,
                      double y) {
  return addPicture(d, parent, artPath(d, name), x, y);
}

engine::Image* addBackdrop(engine::Display& d, engine::Group* parent, const std::string& path) {
  engine::Image* bg = addPicture(d, parent, path, d.contentWidth() / 2, d.contentHeight() / 2);
  if (!bg->missing() && bg->width() > 0 && bg->height() > 0) {
    // The larger ratio covers both directions: a 960 by 640 picture on 1200 by 640 content has
    // ratios 1.25 and 1, and becomes 1200 by 800, with 80 units beyond the top and bottom edges.
    const double cover = std::max(d.contentWidth() / bg->width(), d.contentHeight() / bg->height());
    bg->setSize(bg->width() * cover, bg->height() * cover);
  }
  return bg;
}

engine::Rect* addBlocker(engine::Display& d, engine::Group* parent, double alpha) {
  engine::Rect* r = d.newRect(parent, d.contentWidth() / 2, d.contentHeight() / 2,
                              d.contentWidth(), d.contentHeight());
  r->setFillColor(0, 0, 0, alpha);
  // Touches and taps arrive through separate listeners, so each needs one that returns true to
  // stop it here.
  r->addTouchListener([](const engine::TouchEvent&) { return true; });
  r->addTapListener([](const engine::TapEvent&) { return true; });
  return r;
}

// The members here check both pointers because a default ShadowedText is empty and addShadow can
// return null.
void ShadowedText::setBoth(const std::string& s) const {
  if (text) text->setText(s);
  if (shadow) shadow->setText(s);
}

void ShadowedText::setVisible(bool v) const {
  if (text) text->isVisible = v;
  if (shadow) shadow->isVisible = v;
}

void ShadowedText::setAnchorX(double ax) const {
  if (text) text->anchorX = ax;
  if (shadow) shadow->anchorX = ax;
}

void ShadowedText::moveTo(double x, double y) const {
  if (text) text->x = x, text->y = y;
  if (shadow) shadow->x = x + kShadowOffset, shadow->y = y + kShadowOffset;
}

ShadowedText addShadowedText(engine::Display& d, engine::Group* parent, const std::string& s,
                             double x, double y, double size, double shadowAlpha) {
  const std::string font = fontBebasNeueBold;
  ShadowedText st;
  st.text = d.newText(parent, {.text = s, .font = font, .fontSize = size, .x = x, .y = y});
  st.shadow = addShadow(*st.text, kShadowOffset, kShadowOffset, font, 0, 0, 0, shadowAlpha);
  return st;
}

ShadowedText addFittedLabel(engine::Display& d, engine::Group* parent, const std::string& s, double x,
                            double y, double size, double maxWidth) {
  ShadowedText t = addShadowedText(d, parent, s, x, y, size);
  if (t.text->width() > maxWidth && t.text->width() > 0) {
    // Scales the size by the room available: size 34, measured at 300 units with maxWidth 200,
    // becomes about 22.7. The copy takes the same size, or it would stick out from behind the
    // text.
    const double fitted = size * maxWidth / t.text->width();
    t.text->setFontSize(fitted);
    if (t.shadow) t.shadow->setFontSize(fitted);
  }
  return t;
}

void onRelease(engine::Node* node, std::function<void()> action) {
  node->addTouchListener([action = std::move(action)](const engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Ended) action();
    // Returned for every phase, not just the one that runs the action, so the start of a touch is
    // consumed as well.
    return true;
  });
}

void addFreeCoinsLabel(engine::Display& d, engine::Group* parent, const std::string& freeText,
                       const std::string& coinsText, double x, double y) {
  addShadowedText(d, parent, freeText, x, y - 18, 34);
  ShadowedText coins = addShadowedText(d, parent, coinsText, x, y + 16, 34);
  coins.text->setFillColor(kGold);
  // Measured from the finished text, so the coins move outwards with longer translations: a word
  // 100 units wide puts their centres 76 units either side of x.
  const double half = coins.text->width() / 2 + 26;
  addArt(d, parent, "coin", x - half, y + 16);
  addArt(d, parent, "coin", x + half, y + 16);
}

engine::Rect* addHitArea(engine::Display& d, engine::Group* parent, double x, double y, double w,
                         double h) {
  engine::Rect* r = d.newRect(parent, x, y, w, h);
  r->isVisible = false;
  r->isHitTestable = true;
  return r;
}

}  // namespace vandrel
