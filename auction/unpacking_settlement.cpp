// Storing an item from its sorting cell, the two refusals, and the settlement that ends the
// unpacking and leads back to the world map.
#include "auction/pending_containers.h"
#include "auction/unpacking_figures.h"
#include "auction/unpacking_screen.h"
#include "engine/core/saturating.h"
#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/screens/modal_popup.h"
#include "shell/services/item_value.h"
#include "shell/services/player_action.h"
#include "shell/services/sounds.h"
#include "shell/services/warehouse_rows.h"
#include "shell/ui/text_breaker.h"
#include "shell/ui/text_styles.h"

namespace vandrel::auction {

namespace {

constexpr double kBodyWidth = 500, kBodySize = 28;
constexpr double kRowTopY = -120, kRowStep = 56, kLabelX = -230, kFigureX = 170;
// The reputation row's colours.
constexpr engine::Color kGain{160.0 / 255, 230.0 / 255, 95.0 / 255, 1};
constexpr engine::Color kLoss{1, 105.0 / 255, 180.0 / 255, 1};

// A centred body text block with its middle at (x, y).
void body(Game& game, engine::Group* g, const std::string& text, double x, double y, const Replacements* r) {
  // Text is broken into the group first and the group is moved afterwards, because the vertical
  // centring needs the height of the finished lines. Horizontally the fixed width counts, not the
  // measured one: x = 400 puts the block's origin at 150.
  engine::Group* block = game.display().newGroup(g);
  WordList words;
  TextStyle style = popupBodyStyle(kBodySize, kBodyWidth);
  textBreaker(text, words, *block, style, r);
  block->x = x - kBodyWidth / 2;
  block->y = y - block->contentBounds().height() / 2;
}

}  // namespace

// Cell numbers start at 1, so cell n sits at index n - 1. A refusal or a failed write returns
// before emptyCell, leaving the item in its cell.
void UnpackingScreen::storeItem(int n) {
  // The item popup has clicked and closed already.
  SortingCell& cell = cells_[static_cast<size_t>(n - 1)];
  if (cell.isEmpty != 0) return;
  WarehouseRows& rows = game_.warehouse();
  const int64_t general = static_cast<int64_t>(rows.rowsOf(0).size());
  bool owned = false;
  // Only items with a category above 0 are checked for a duplicate, across all warehouse rows; for
  // the others owned stays false.
  if (cell.meta.category > 0)
    for (const WarehouseRow& r : rows.allRows()) owned = owned || r.item_id == cell.meta.id;
  switch (storeOutcome(cell.meta, general, owned, getAvailableCells())) {
    case StoreOutcome::AlreadyOwned:
      return showAlreadyOwned();
    case StoreOutcome::WarehouseFull:
      return showWarehouseFull();
    case StoreOutcome::Stored:
      break;
  }
  ItemMeta stored = cell.meta;
  // The link is cleared on a copy, so the cell's own meta is unchanged if the write below fails.
  stored.objectLink = 0;
  // Storing brings no coins, hence the 0. The warehouse insert is passed in as the caller's write,
  // so the new row and the container's record of what is left stand or fall together.
  if (!takeOut({n}, 0, [&] { rows.insert(stored); })) {
    game_.engine().console().line("unpacking: the item could not be stored; it stays in its cell");
    return;
  }
  emptyCell(n);
  recalcSorting();
}

void UnpackingScreen::showAlreadyOwned() {
  engine::Group* popups = popups_.get();
  if (!popups) return;
  const Translation& t = game_.translation();
  ModalPopup popup(game_, game_.display().newGroup(popups), "popup-wide-674x449");
  popup.addCloseButton();
  popup.addTitle(t["attention"], -160);
  body(game_, popup.group(), t["warehouse_already_owned"], popup.centreX(), popup.centreY() - 10, nullptr);
  popup.addButton("vote-btn", t["continue"], 0, 140, nullptr);
}

void UnpackingScreen::showWarehouseFull() {
  engine::Group* popups = popups_.get();
  if (!popups) return;
  const Translation& t = game_.translation();
  ModalPopup popup(game_, game_.display().newGroup(popups), "popup-med-579x516");
  popup.addTitle(t["warehouse_full"], -200);
  popup.addCloseButton();
  // ##1 becomes the player's present number of cells, ##2 a fixed 60.
  const Replacements r{{"##1", std::to_string(getAvailableCells()) + " " + t["warehouse_cells"]},
                       {"##2", "60 " + t["warehouse_cells"]}};
  body(game_, popup.group(), t["warehouse_full_text1"] + " " + t["warehouse_full_text3"], popup.centreX(),
       popup.centreY() - 20, &r);
  popup.addButton("friends-btn-green", t["continue"], 0, 170, nullptr);
}

void UnpackingScreen::showSettlement() {
  // The flag is set before the layer is checked, so a repeated call can't change the reputation
  // twice.
  if (settlementShown_ || !finished()) return;
  settlementShown_ = true;
  engine::Group* popups = popups_.get();
  if (!popups) return;
  popups->toFront();
  Game& game = game_;
  engine::Display& d = game.display();
  const Translation& t = game.translation();
  // Profit can be negative: 500 received for a container bought at 800 gives -300. The subtraction
  // clamps at the integer limits instead of overflowing.
  const int64_t profit = engine::saturatingSubtract(receivedSum_, host_.pricePaid);
  const int64_t change = settlementReputationChange(profit, host_.online);
  // The reputation moves as the popup is built; the container is settled with it.
  if (!playerAction(game.db_storage(), [&] {
        game.setSetting("reputation",
                        engine::saturatingAdd(game.getSetting("reputation").toInt(), change));
        // An id of 0 means no stored record stands, so there is nothing to remove. The id is reset
        // only after the whole action has succeeded.
        if (pendingId_ != 0) removePendingContainer(game, pendingId_);
      }))
    game.engine().console().line("unpacking: the reputation could not be stored");
  else
    pendingId_ = 0;

  engine::Group* layer = d.newGroup(popups);
  layer->name = "settlement";
  ModalPopup popup(game, layer, "popup-med-579x516");
  popup.addTitle(t["cont_selled"], -200);
  const double cx = popup.centreX(), cy = popup.centreY();
  struct Row {
    const char* label;
    int64_t figure;
    engine::Color color;
    const char* icon;
  };
  // The sign of the profit, not of the reputation change, picks the last row's colour and icon;
  // breaking even counts as a gain.
  const bool gain = profit >= 0;
  const Row rows[] = {{"cont_buyed_for", host_.pricePaid, kGold, "coin"},
                      {"contents_price", receivedSum_, kGold, "coin"},
                      {"money_earned", profit, kGold, "coin"},
                      {"rep_earned", change, gain ? kGain : kLoss, gain ? "karma-positive" : "karma-negative"}};
  for (int i = 0; i < 4; ++i) {
    // The four rows sit at -120, -64, -8 and 48 from the popup's centre.
    const double y = cy + kRowTopY + kRowStep * i;
    ShadowedText label = addShadowedText(d, popup.group(), t[rows[i].label], cx + kLabelX, y, 28);
    // Labels grow rightwards from their left edge and figures end at a common right edge, so the
    // icons, 26 further right, line up whatever the number's length.
    label.text->anchorX = label.shadow->anchorX = 0;
    ShadowedText fig = addShadowedText(d, popup.group(), std::to_string(rows[i].figure), cx + kFigureX, y, 30);
    fig.text->anchorX = fig.shadow->anchorX = 1;
    fig.text->setFillColor(rows[i].color);
    addArt(d, popup.group(), rows[i].icon, cx + kFigureX + 26, y);
  }
  const bool online = host_.online;
  // The handler captures the game and a copy of the online flag rather than this, so it doesn't
  // depend on the screen still existing. Only the offline auction passes "from" = "win" to the
  // world map.
  popup.addButton("rate-btn", t["continue"], 0, 170, [&game, online] {
    game.killTimers();
    engine::SceneParams p;
    if (!online) p.set("from", "win");
    game.engine().scenes().gotoScene(scenes::worldmap, p);
  });
}

}  // namespace vandrel::auction
