/*
 * Lets the player fill the slots with warehouse rows and posts them as an entry. The choice lives
 * in ctx_.entry: open clears it, a touched slot opens the picker, choose writes the row into it
 * and redraws the slots, and submit checks it against the warehouse before posting. The popup,
 * slots and picker have layers of their own, so the slots can be redrawn without rebuilding the
 * popup. While a post is under way, entry.submitting blocks both the slots and a second submit.
 */
#include "exhibitions/take_part_popup.h"

#include "engine/engine.h"
#include "engine/widgets/scroll_view.h"
#include "exhibitions/exhibition_exchanges.h"
#include "exhibitions/exhibition_requests.h"
#include "exhibitions/expozal_layout.h"
#include "shell/game.h"
#include "shell/screens/modal_popup.h"
#include "shell/services/sounds.h"

namespace vandrel::exhibitions {

void TakePartPopup::open() {
  Game& game = ctx_.game;
  game.sounds().soundButtons();
  ctx_.entry.clear();
  // Each opening gets a new number, by which onSubmitReply tells a reply to this popup from one to
  // an earlier opening.
  ++opening_;
  ctx_.popupLayer->removeChildren();
  ctx_.slotLayer->removeChildren();

  ModalPopup popup(game, ctx_.popupLayer, "popup-wide-674x420");
  popup.group()->name = "takePartPopup";
  engine::Group* slots = ctx_.slotLayer;
  // The slots are not children of the popup, so closing it must empty their layer as well.
  popup.addCloseButton([slots] { slots->removeChildren(); });
  popup.addTitle(game.translation()["item_select"], kTakeTitleDy);

  engine::Display& d = game.display();
  const double x = popup.centreX(), y = popup.centreY() + kSubmitDy;
  engine::Image* button = addArt(d, popup.group(), "vote-btn", x, y);
  button->name = "submitButton";
  ShadowedText label = addShadowedText(d, popup.group(), game.translation()["join_ex"], x, y, 40, 1);
  submit_ = button;
  submitText_ = label.text;
  submitShadow_ = label.shadow;
  // Dimming only changes the look; the button still takes touches, and submit itself turns away an
  // entry that is not full.
  setSubmitAlpha(kDimmed);
  onRelease(button, [this] { submit(); });
  redrawAttaches();
}

void TakePartPopup::setSubmitAlpha(double alpha) {
  // Each node is checked because the popup can be closed while a post is under way, and the reply
  // still comes through here.
  if (auto* b = submit_.get()) b->alpha = alpha;
  if (auto* t = submitText_.get()) t->alpha = alpha;
  if (auto* s = submitShadow_.get()) s->alpha = alpha;
}

void TakePartPopup::redrawAttaches() {
  Game& game = ctx_.game;
  engine::Display& d = game.display();
  ctx_.slotLayer->removeChildren();
  const double cx = d.contentWidth() / 2, cy = d.contentHeight() / 2 + kSlotDy;
  for (int k = 0; k < kSlots; ++k) {
    engine::Group* slot = d.newGroup(ctx_.slotLayer);
    slot->name = "entrySlot";
    // With four slots the offsets are -1.5, -0.5, 0.5 and 1.5 steps, which centres the row on cx.
    slot->x = cx + (k - 1.5) * kSlotStep;
    slot->y = cy;
    const int64_t rowId = ctx_.entry.rowIds[static_cast<size_t>(k)];
    // Row id 0 marks an empty slot, drawn with the add picture. A filled slot whose item the
    // dictionary lacks shows just a frame of quality 1.
    const ItemRecord* item = rowId != 0 ? ctx_.items.find(ctx_.entry.itemIds[static_cast<size_t>(k)]) : nullptr;
    addFrame(game, slot, QualityFrame::Square, item ? item->quality : 1, 0, 0, kSlotFrameScale);
    if (rowId == 0)
      addPicture(d, slot, "images/add-btn@2x.png", 0, 0);
    else if (item)
      addFitted(d, slot, entryPicture(*item), 0, 0, kSlotPicture);
    onRelease(slot, [this, k] {
      // The flag is read at the touch, not when the slot is drawn, since submitting does not
      // redraw the slots.
      if (!ctx_.entry.submitting) openPicker(k);
    });
  }
  if (ctx_.entry.full() && !ctx_.entry.submitting) setSubmitAlpha(1);
}

void TakePartPopup::openPicker(int slot) {
  Game& game = ctx_.game;
  engine::Display& d = game.display();
  game.sounds().soundButtons();
  ctx_.pickerLayer->removeChildren();
  ModalPopup popup(game, ctx_.pickerLayer, "popup-big-935x680");
  popup.group()->name = "warehousePicker";
  popup.addCloseButton();
  popup.addTitle(game.translation()["your_wh"], kPickerTitleDy);

  engine::ScrollView* view = engine::newScrollView(game.engine(), popup.group(),
                                                   {.x = popup.centreX(),
                                                    .y = popup.centreY() + kPickerViewDy,
                                                    .width = kPickerViewW,
                                                    .height = kPickerViewH,
                                                    .horizontalScrollDisabled = true,
                                                    .hideBackground = true});
  view->name = "pickerScroll";
  // Cells are placed by their centres: the width left over by the columns is split evenly between
  // both sides, and half a cell is added to reach the first centre.
  const double left = (kPickerViewW - kPickerColumns * kPickerCell) / 2 + kPickerCell / 2;
  double bottom = 0;
  int j = 0;
  for (const WarehouseRow& row : pickerRows(game.warehouse(), ctx_.entry)) {
    std::optional<ItemMeta> meta = decodeItemMeta(row.meta);
    if (!meta) {
      game.engine().console().line("exhibitions: warehouse row " + std::to_string(row.id) + " does not decode; not offered");
      continue;
    }
    engine::Group* cell = d.newGroup(view->content());
    cell->name = "pickerRow:" + std::to_string(row.id);
    cell->x = left + (j % kPickerColumns) * kPickerCell;
    cell->y = kPickerCell / 2 + (j / kPickerColumns) * kPickerCell;
    bottom = cell->y + kPickerCell / 2;
    // Only rows that are drawn advance j, so a row that does not decode leaves no hole in the
    // grid.
    ++j;
    addFrame(game, cell, QualityFrame::Square, meta->quality, 0, 0, kPickerFrameScale);
    addFitted(d, cell, itemImagePath(*meta, meta->position), 0, 0, kPickerPicture);
    // The row is captured by value because the list it comes from is gone once the picker is
    // built.
    onRelease(cell, [this, slot, row] { choose(slot, row); });
  }
  // A little past the last row.
  view->setScrollSize(kPickerViewW, bottom + kPickerCell / 4);
}

void TakePartPopup::choose(int slot, const WarehouseRow& row) {
  ctx_.game.sounds().soundButtons();
  // Both ids are set together: the row id is what gets sent, and the item id finds the record the
  // slot is drawn from. An earlier choice in this slot is overwritten.
  ctx_.entry.rowIds[static_cast<size_t>(slot)] = row.id;
  ctx_.entry.itemIds[static_cast<size_t>(slot)] = row.item_id;
  ctx_.pickerLayer->removeChildren();
  redrawAttaches();
}

void TakePartPopup::submit() {
  Game& game = ctx_.game;
  if (!ctx_.entry.full() || ctx_.entry.submitting || !ctx_.identity || !ctx_.info) return;
  // The rows are read from the warehouse again, and fewer than kSlots of them means that a chosen
  // one is gone.
  const std::vector<WarehouseRow> rows = enteredRows(game.warehouse(), ctx_.entry);
  const std::optional<EntryFields> fields = rows.size() == kSlots ? entryFields(rows) : std::nullopt;
  if (!fields) {
    // A chosen row went or changed since it was picked: nothing is sent.
    game.engine().console().line("exhibitions: a chosen item is no longer in the warehouse; the entry is not sent");
    return;
  }
  game.sounds().soundButtons();
  // The rows that go are those sent, whatever the slots hold when the reply comes; they go
  // even when this screen has gone by then, since the server holds them.
  std::vector<int64_t> sent;
  for (const WarehouseRow& r : rows) sent.push_back(r.id);
  const bool posted = postEntry(
      game, ctx_.info->id,
      submitBody(identity(game), fields->collectionShort, fields->collection, ctx_.info->id),
      std::move(sent), ctx_.popupLayer->owner(),
      [this, opening = opening_](bool accepted) { onSubmitReply(accepted, opening); });
  // When nothing was posted, submitting stays false and the button stays lit, so the player can
  // try again.
  if (!posted) return;
  ctx_.entry.submitting = true;
  setSubmitAlpha(kDimmed);
}

void TakePartPopup::onSubmitReply(bool accepted, int opening) {
  // If opening 1 posts, is closed and the popup opens again as 2, the reply to 1 must not clear
  // the submitting flag or light the button of 2.
  if (opening == opening_) {
    ctx_.entry.submitting = false;
    setSubmitAlpha(1);
  }
  // A refusal leaves the popup and its choices in place. An acceptance clears the popup and the
  // slots whichever opening it answers, then asks for a new info to redraw the screen.
  if (!accepted) return;
  ctx_.popupLayer->removeChildren();
  ctx_.slotLayer->removeChildren();
  ctx_.requestRefresh();
}

}  // namespace vandrel::exhibitions
