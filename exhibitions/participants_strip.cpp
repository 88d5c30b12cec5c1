/*
 * Rebuilds the strip from ctx_.info on every draw: a sideways scroll view, a panel per entry, then
 * the arrow, with touches handed to the two callbacks. The info must be set before draw, which
 * reads it unchecked. The touch handlers hold this object, so it has to outlive the nodes it
 * draws.
 */
#include "exhibitions/participants_strip.h"

#include "engine/engine.h"
#include "engine/widgets/scroll_view.h"
#include "exhibitions/expozal_layout.h"
#include "shell/game.h"
#include "shell/services/sounds.h"
#include "shell/ui/popup_parts.h"

namespace vandrel::exhibitions {

ParticipantsStrip::ParticipantsStrip(ExpozalContext& ctx, std::function<void(int)> onPanel,
                                     std::function<void()> onArrow)
    : ctx_(ctx), onPanel_(std::move(onPanel)), onArrow_(std::move(onArrow)) {}

void ParticipantsStrip::draw() {
  Game& game = ctx_.game;
  engine::Display& d = game.display();
  ctx_.strip->removeChildren();
  const double height = d.contentHeight() - kStripTop;
  // The view is placed by its centre, hence half the height below kStripTop; it reaches down to
  // the bottom edge of the content.
  engine::ScrollView* view = engine::newScrollView(game.engine(), ctx_.strip,
                                                   {.x = d.contentWidth() / 2,
                                                    .y = kStripTop + height / 2,
                                                    .width = d.contentWidth(),
                                                    .height = height,
                                                    .verticalScrollDisabled = true,
                                                    .hideBackground = true});
  view->name = "participantsStrip";
  const std::vector<ParticipantEntry>& entries = ctx_.info->participants;
  const int panels = static_cast<int>(entries.size());
  const double gap = stripGap(panels, d.contentWidth());
  for (size_t i = 0; i < entries.size(); ++i) drawPanel(view->content(), entries[i], static_cast<int>(i), gap);

  engine::Image* arrow = addArt(d, view->content(), "exh-slider-arrow-right", arrowX(panels, gap), height / 2);
  arrow->name = "stripArrow";
  onRelease(arrow, [this] {
    ctx_.game.sounds().soundButtons();
    onArrow_();
  });
  // The scroll width runs past the arrow's right edge, so the arrow can be brought fully into view
  // however many panels come before it.
  view->setScrollSize(arrowX(panels, gap) + kArrowHalfWidth + kStripOverscroll, height);
}

void ParticipantsStrip::drawPanel(engine::Group* content, const ParticipantEntry& entry, int index, double gap) {
  Game& game = ctx_.game;
  engine::Display& d = game.display();
  const double height = d.contentHeight() - kStripTop;
  engine::Group* panel = d.newGroup(content);
  panel->name = "participantPanel";
  panel->x = panelCentreX(index, gap);
  panel->y = height / 2;
  const double top = -kPanelH / 2;
  d.newRoundedRect(panel, 0, 0, kPanelW, kPanelH, kPanelRadius)->setFillColor(0, 0, 0, 0.55);

  // The name and its icon centred together over the panel.
  ShadowedText name = addFittedLabel(d, panel, entry.name, 0, top + kPanelNameDy, kPanelNameSize, kPanelNameWidth);
  // The name moves right to make room for the icon on its left. For a name 100 wide and a gap g,
  // its right edge lands at 56 + g/2 and the icon's centre at -44 - g/2. The shadow has to move by
  // the same amount as the text.
  const double shift = kPanelIconGap / 2 + 6;
  name.text->x += shift;
  name.shadow->x += shift;
  addArt(d, panel, "user-count", shift - name.text->width() / 2 - kPanelIconGap, top + kPanelNameDy);

  // Two by two, column by column: items 1 and 2 on the left, 3 and 4 on the right.
  for (size_t k = 0; k < entry.items.size() && k < 4; ++k) {
    const double x = k < 2 ? -kPanelItemDx : kPanelItemDx;
    const double y = top + kPanelItemTop + (k % 2) * kPanelItemStep;
    const ItemRecord* item = ctx_.items.find(entry.items[k].itemId);
    // An item the dictionary lacks still gets a frame, at quality 1, but no picture, so the other
    // items keep their places.
    addFrame(game, panel, QualityFrame::Square, item ? item->quality : 1, x, y, kStripFrameScale);
    if (item) addFitted(d, panel, entryPicture(*item), x, y, kStripPicture);
  }
  const int position = index + 1;
  // The handler keeps the position by value rather than a reference to the entry, which belongs to
  // an info that can be replaced while the panel is on the stage.
  onRelease(panel, [this, position] { onPanel_(position); });
}

}  // namespace vandrel::exhibitions
