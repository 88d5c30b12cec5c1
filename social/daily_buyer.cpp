/*
 * Draws the special buyer's slots and carries out their sales. drawPlaceholders fills the waiting
 * layer first; showDailyBuyer empties it, compares the server's date with the stored one, draws or
 * looks up an item for each open slot in one player action, then settles each slot's state and
 * draws it. A tap on a sellable slot's button comes back through sell, which changes the database
 * first and the slot and its button after. The settings hold the day's items and sold flags, while
 * slots_ holds only what is on screen and is rebuilt by every showDailyBuyer.
 */
#include "social/daily_buyer.h"

#include <algorithm>
#include <random>

#include "engine/db/sqlite.h"
#include "engine/engine.h"
#include "shell/game.h"
#include "shell/ui/popup_parts.h"
#include "social/daily_buyer_rules.h"
#include "shell/services/player_action.h"
#include "shell/services/warehouse_rows.h"
#include "social/friends_widgets.h"

namespace vandrel::social {

namespace {
// The picture's longer side, and the texts on the sell button, before the slot's scale.
constexpr double kPictureSide = 100;
constexpr double kSellForDy = -13, kPriceDy = 15, kButtonTextSize = 22, kButtonTextWidth = 130;
constexpr double kWaitingAlpha = 0.5, kUnavailableTextAlpha = 0.4;

// These names are the stored format: slot 2 keeps its item's id under slot2 and its sold flag
// under slot2_sold. Other names would leave the draws already saved unread.
std::string key(int slot) { return "slot" + std::to_string(slot); }
std::string soldKey(int slot) { return key(slot) + "_sold"; }

using Step = engine::db::Statement::Step;
}  // namespace

struct DailyBuyer::Item {
  int64_t id = 0;
  std::string img;
  int64_t w = 1, h = 1, price = 0;
  bool boxOnly = false;
};

namespace {
// drawItem and itemById read these columns by position, so a change of order here has to be made
// in both.
constexpr const char* kItemColumns = "id, img, w, h, price, located_only_in_box";
}  // namespace

DailyBuyer::DailyBuyer(Game& game, engine::Group* slots, engine::Group* placeholders)
    : game_(game), layout_(FriendsLayout::of(game.display())), slotsLayer_(slots), placeholders_(placeholders) {}

// All kBuyerSlots squares are drawn, since the friend count that decides how many open is not an
// input here.
void DailyBuyer::drawPlaceholders() {
  engine::Group* layer = placeholders_.get();
  if (!layer) return;
  engine::Display& d = game_.display();
  for (int i = 1; i <= kBuyerSlots; ++i) {
    const double x = layout_.slotX(i);
    engine::Image* square = addArt(d, layer, "sklad-obj-block-square-green", x, kSlotY);
    square->scale(layout_.slotScale, layout_.slotScale);
    drawWaiting(layer, x);
  }
}

// Serves the placeholders and the sold slots alike. No release handler is attached, so what it
// draws starts no sale.
void DailyBuyer::drawWaiting(engine::Group* button, double x) {
  engine::Display& d = game_.display();
  const double s = layout_.slotScale, y = layout_.sellY();
  engine::Image* img = addArt(d, button, "sklad-sellall-btn", x, y);
  img->scale(kSellScale * s, kSellScale * s);
  img->alpha = kWaitingAlpha;
  setLabelAlpha(addFittedLabel(d, button, game_.translation()["wait_for_tomorrow"], x, y,
                               kButtonTextSize * s, kButtonTextWidth * s),
                kWaitingAlpha);
}

// Loads every item of this quality that cannot contain others and picks one with equal chance. Two
// slots of one quality may get the same item. Width and height are raised to at least 1 because
// they become part of the picture's file name.
std::optional<DailyBuyer::Item> DailyBuyer::drawItem(int quality) {
  auto pick = game_.db_storage_dict().prepare(std::string("SELECT ") + kItemColumns +
                                              " FROM items WHERE can_contain_items = 0 AND quality = ?1");
  if (!pick.valid()) return std::nullopt;
  pick.bind(1, quality);
  std::vector<Item> found;
  while (pick.step() == Step::Row)
    found.push_back({pick.int64(0), pick.text(1), std::max<int64_t>(1, pick.int64(2)),
                     std::max<int64_t>(1, pick.int64(3)), pick.int64(4), pick.int64(5) == 1});
  if (found.empty()) return std::nullopt;
  // Both ends of this distribution are included, hence the minus one. With an empty list the size
  // would wrap round, so the return above has to come first.
  std::uniform_int_distribution<size_t> index(0, found.size() - 1);
  return found[index(game_.random())];
}

// Looks the id up without drawItem's conditions. An id no longer in the dictionary gives no item,
// and an unsold slot then shows as unavailable.
std::optional<DailyBuyer::Item> DailyBuyer::itemById(int64_t id) {
  auto one = game_.db_storage_dict().prepare(std::string("SELECT ") + kItemColumns + " FROM items WHERE id = ?1");
  if (!one.valid() || one.bind(1, id).step() != Step::Row) return std::nullopt;
  return Item{one.int64(0), one.text(1), std::max<int64_t>(1, one.int64(2)), std::max<int64_t>(1, one.int64(3)),
              one.int64(4), one.int64(5) == 1};
}

void DailyBuyer::showDailyBuyer(long long friends, const std::string& serverDate) {
  engine::Group* layer = slotsLayer_.get();
  if (!layer) return;
  if (engine::Group* p = placeholders_.get()) p->removeChildren();
  layer->removeChildren();
  slots_.clear();

  // Settled once, before the loop: the first stored draw sets slot_date to the server's date, and
  // a test made after it would read Same and keep yesterday's items in the remaining slots.
  const BuyerDay day = buyerDay(game_.getSetting("slot_date"), serverDate);
  const int count = buyerSlotCount(friends);
  engine::db::Database& db = game_.db_storage();
  std::vector<std::optional<Item>> items;
  // A new day's draws are stored together or not at all.
  playerAction(db, [&] {
    for (int i = 1; i <= count; ++i) {
      const int64_t stored = game_.getSetting(key(i)).toInt();
      std::optional<Item> item =
          day == BuyerDay::New || stored == 0 ? drawItem(buyerSlotQuality(i)) : itemById(stored);
      // A draw that finds nothing stores nothing. If that happens to every slot, slot_date stays
      // as it was and the next call draws again.
      if (item && day == BuyerDay::New) {
        game_.setSetting("slot_date", serverDate);
        game_.setSetting(key(i), item->id);
        game_.setSetting(soldKey(i), 0);
      }
      // Pushed even when empty, so that items[i - 1] belongs to slot i in the loop below.
      items.push_back(std::move(item));
    }
  });
  for (int i = 1; i <= count; ++i) {
    const std::optional<Item>& item = items[i - 1];
    Slot slot;
    slot.index = i;
    if (item) {
      slot.itemId = item->id;
      // A dictionary price of 7 pays 70.
      slot.price = item->price * kBuyerPriceFactor;
      slot.row = game_.warehouse().firstRowOf(item->id);
    }
    // Sold is tested first: a slot whose only copy was sold has no warehouse row left and would
    // otherwise show as unavailable instead of waiting for tomorrow.
    if (game_.getSetting(soldKey(i)).toInt() == 1 || day == BuyerDay::ServerBehind)
      slot.state = SlotState::Sold;
    else if (!item || !slot.row)
      slot.state = SlotState::Unavailable;
    else
      slot.state = SlotState::Sellable;
    slots_.push_back(slot);
    drawSlot(slots_.back(), item);
  }
}

void DailyBuyer::drawSlot(Slot& slot, const std::optional<Item>& item) {
  engine::Display& d = game_.display();
  engine::Group* group = d.newGroup(slotsLayer_.get());
  const double x = layout_.slotX(slot.index), s = layout_.slotScale, y = layout_.sellY();
  addArt(d, group, "sklad-obj-block-square-green", x, kSlotY)->scale(s, s);
  if (item) {
    const std::string suffix = d.screen().artSuffix();
    // An item found only in a box has a plain picture name; the others carry their size, so an img
    // of lamp that is 2 by 1 gives lamp-r-2x1 before the suffix.
    const std::string path = item->boxOnly ? "images/objects/" + item->img + suffix + ".png"
                                           : "images/objects/" + item->img + "-r-" + std::to_string(item->w) +
                                                 "x" + std::to_string(item->h) + suffix + ".png";
    engine::Image* picture = d.newImage(group, path, x, kSlotY);
    // Both sides take the same factor, which keeps the proportions: 200 by 50 becomes 100 by 25 at
    // a slot scale of 1. A picture without size is left alone, as the division would fail.
    const double longer = std::max(picture->width(), picture->height());
    if (longer > 0) picture->setSize(picture->width() * kPictureSide * s / longer,
                                     picture->height() * kPictureSide * s / longer);
    if (slot.state != SlotState::Sellable) picture->setFillColor(0, 0, 0, 1);
    slot.picture = picture;
  }
  // The button has a group of its own so that sell can dim or replace it without touching the
  // square and the picture.
  engine::Group* button = d.newGroup(group);
  slot.button = button;
  if (slot.state == SlotState::Sold) {
    drawWaiting(button, x);
    return;
  }
  engine::Image* img = addArt(d, button, "sklad-sellall-btn", x, y);
  img->scale(kSellScale * s, kSellScale * s);
  ShadowedText sellFor = addFittedLabel(d, button, game_.translation()["sell_for"], x, y + kSellForDy * s,
                                        kButtonTextSize * s, kButtonTextWidth * s);
  ShadowedText price = addCoinFigure(d, button, std::to_string(slot.price), x, y + kPriceDy * s,
                                     kButtonTextSize * s, 0.6 * s, true);
  if (slot.state == SlotState::Unavailable) {
    img->alpha = kWaitingAlpha;
    setLabelAlpha(sellFor, kUnavailableTextAlpha);
    setLabelAlpha(price, kUnavailableTextAlpha);
    return;
  }
  // The handler keeps the index and not the slot's address, because slots_ may move its elements
  // as it grows and is cleared by the next showDailyBuyer.
  const int index = slot.index;
  img->name = "sellButton";
  onRelease(img, [this, index] { sell(index); });
}

void DailyBuyer::sell(int index) {
  auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.index == index; });
  // A further tap after a sale, or after the item ran out, ends here.
  if (it == slots_.end() || it->state != SlotState::Sellable) return;
  Slot& slot = *it;
  engine::db::Database& db = game_.db_storage();
  bool taken = false;
  const bool done = playerAction(db, [&] {
    // Slots 1 and 2 may ask for the same item and remember the same row: the second sale takes
    // another copy, or none is left and it pays nothing.
    auto take = [&](int64_t row) { return game_.warehouse().remove(row) && db.changes() == 1; };
    // A sellable slot was given a row when its state was set, so the dereference holds. Only a
    // removal that changed exactly one row counts as taken.
    taken = take(*slot.row);
    if (!taken)
      if (const auto other = game_.warehouse().firstRowOf(slot.itemId)) taken = take(*other);
    if (!taken) return;
    // The balance is read inside the action that removes the copy, and the sold flag is set there
    // too, so the copy, the coins and the flag belong to one action.
    game_.setSetting("balance", game_.getSetting("balance").toInt() + slot.price);
    game_.setSetting(soldKey(slot.index), 1);
  });
  // A failed action leaves the slot sellable for another tap; an action that went through but
  // found no copy is handled below.
  if (!done) return;
  if (!taken) {
    slot.state = SlotState::Unavailable;
    say("daily buyer: the warehouse no longer holds item " + std::to_string(slot.itemId));
    // Dimmed as an unavailable slot; its state keeps the button from selling again.
    if (engine::Group* b = slot.button.get())
      for (size_t i = 0; i < b->numChildren(); ++i) b->child(i)->alpha *= kWaitingAlpha;
    return;
  }
  slot.state = SlotState::Sold;
  if (engine::Group* b = slot.button.get()) {
    // Removing the children also removes the image that carries the release handler; the group
    // stays and takes the waiting button.
    b->removeChildren();
    drawWaiting(b, layout_.slotX(slot.index));
  }
}

void DailyBuyer::say(const std::string& line) const { game_.engine().console().line(line); }

}  // namespace vandrel::social
