/*
 * Runs the popups that act on one stored item. The first popup offers a sale, a repair or a drop;
 * the repair choice copies the row's figures into the repair fields and opens a second popup,
 * where paying energy rewrites the row and then unlocks a sale at the new value. Both popups share
 * the same sale routine, and a change that succeeds ends in a redraw of the item's category in the
 * grid. sellState_ goes from Inert to Pending to Active and decides which button of the repair
 * popup still answers.
 */
#include "warehouse/item_actions.h"

#include <algorithm>
#include <random>

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/screens/expert_popup.h"
#include "shell/screens/modal_popup.h"
#include "shell/screens/tutorial.h"
#include "shell/services/item_value.h"
#include "shell/services/player_action.h"
#include "shell/services/sounds.h"
#include "shell/services/warehouse_rows.h"
#include "shell/ui/market.h"
#include "shell/ui/popup_parts.h"
#include "warehouse/warehouse_figures.h"

namespace vandrel::warehouse {

namespace {

constexpr double kTitleY = -95, kButtonsY = 45, kButtonStep = 210;
constexpr double kCaptionDy = -18, kFigureDy = 18;

std::string durabilityText(int64_t d) { return std::to_string(d) + "/10"; }

}  // namespace

ItemActions::ItemActions(WarehouseContext& ctx, StorageGrid& grid) : ctx_(ctx), grid_(grid) {}

void ItemActions::open(const StorageTile& tile) {
  Game& game = ctx_.game;
  engine::Display& d = game.display();
  const Translation& tr = game.translation();
  game.sounds().soundButtons();
  ctx_.actionGroup->removeChildren();
  ctx_.actionGroup->toFront();

  ModalPopup popup(game, ctx_.actionGroup, "small-popup-664x263");
  popup.addTitle(tr["wtd"], kTitleY);
  popup.addCloseButton();
  const double cx = popup.centreX(), cy = popup.centreY() + kButtonsY;
  // The sale value is taken now and not followed afterwards.
  const int64_t value = calculateValue(tile.meta);
  // The handlers run after open() has returned, so they capture plain ids and not the tile
  // reference, whose lifetime open() does not control.
  const int64_t dbId = tile.dbId, catId = tile.catId;

  popup.addButton("sklad-sellall-btn", "", -kButtonStep, kButtonsY,
                  [this, dbId, catId, value] { sell(dbId, catId, value, "selled"); });
  addShadowedText(d, popup.group(), tr["sell_for"], cx - kButtonStep, cy + kCaptionDy, 28, 1);
  ShadowedText figure =
      addShadowedText(d, popup.group(), std::to_string(value), cx - kButtonStep - 12, cy + kFigureDy, 28, 1);
  // The coin follows the width of the figure: with a figure 60 wide its centre lands at -12 + 30 +
  // 18 = 36 right of the button's centre.
  addArt(d, popup.group(), "coin", cx - kButtonStep - 12 + figure.text->width() / 2 + 18, cy + kFigureDy);

  engine::Image* repairButton = addArt(d, popup.group(), "sklad-sellall-btn", cx, cy);
  addShadowedText(d, popup.group(), tr["repair"], cx, cy, 34, 1);
  onRelease(repairButton, [this, dbId] { openRepair(dbId); });

  popup.addButton("sklad-sellall-btn", tr["drop"], kButtonStep, kButtonsY, [this, dbId, catId] { drop(dbId, catId); });
}

bool ItemActions::removeRow(int64_t dbId) {
  if (ctx_.game.warehouse().remove(dbId)) return true;
  ctx_.game.engine().console().line("warehouse: row " + std::to_string(dbId) + " could not be removed");
  return false;
}

void ItemActions::sell(int64_t dbId, int64_t catId, int64_t value, const char* tutorialPlace) {
  Game& game = ctx_.game;
  // The coins and the row go together or not at all; no row gone, no coins.
  bool removed = false;
  const bool done = playerAction(game.db_storage(), [&] {
    // Exactly one deleted row counts as a sale. With a balance of 500 and a value of 40 the
    // setting becomes 540; if no row was deleted it stays 500.
    removed = game.warehouse().remove(dbId) && game.db_storage().changes() == 1;
    if (removed) game.setSetting("balance", game.getSetting("balance").toInt() + value);
  });
  // The action may complete without having deleted a row, so both flags are needed before the
  // coins sound and the grid is redrawn.
  if (!done || !removed) {
    game.engine().console().line("warehouse: the sale of row " + std::to_string(dbId) + " did not go through; nothing changed");
    return;
  }
  game.sounds().soundCoins();
  grid_.drawLocalWarehouse(catId);
  showTutorial(game, *ctx_.tutorialGroup, tutorialPlace);
}

void ItemActions::drop(int64_t dbId, int64_t catId) {
  if (removeRow(dbId)) grid_.drawLocalWarehouse(catId);
}

void ItemActions::openRepair(int64_t dbId) {
  StorageTile* tile = grid_.tileFor(dbId);
  // The tile is looked up again by id because it may have gone since the first popup opened. A
  // nonzero isRated, which repair() sets, bars a second repair.
  if (!tile || tile->isEmpty != 0 || tile->isRated != 0) return;
  Game& game = ctx_.game;
  const Translation& tr = game.translation();
  game.sounds().soundButtons();
  ctx_.actionGroup->removeChildren();
  ctx_.repairGroup->removeChildren();
  ctx_.repairGroup->toFront();

  repairDbId_ = tile->dbId;
  repairCatId_ = tile->catId;
  repairMeta_ = tile->meta;
  // The price is fixed here, so repair() charges the same amount that the popup shows.
  repairCost_ = repairCost(repairMeta_);
  const int64_t value = calculateValue(repairMeta_);
  // Without this reset, a sale unlocked in an earlier repair popup would leave the new popup's
  // sell button live.
  sellState_ = SellState::Inert;

  ExpertPopupContent c;
  c.title = tr["expert_rate"];
  c.nameCaption = tr["master_name"];
  // The order of rows and buttons matters: repair() and its timers later overwrite rows 0, 2 and 3
  // and button 1 by index.
  c.rows[0] = {tr["condition"], durabilityText(repairMeta_.durability), "", false};
  c.rows[1] = {tr["repair_price"], std::to_string(repairCost_), "energy", false};
  c.rows[2] = {tr["repaired_price"], std::to_string(calculateValueIdeal(repairMeta_)), "coin", true};
  c.rows[3] = {tr["current_price"], std::to_string(value), "coin", true};
  c.buttons[0] = {"repair-btn", tr["repair_for"], std::to_string(repairCost_), "energy"};
  c.buttons[1] = {"sklad-sellall-btn", tr["sell_for"], std::to_string(value), "coin"};
  repairPopup_ = ExpertPopup::show(game, ctx_.repairGroup, repairMeta_, game.names().namesBase, c);
  repairPopup_->setButtonAlpha(1, 0.5);
  repairPopup_->onButton(0, [this] { repair(); });
  repairPopup_->onButton(1, [this] {
    // The half alpha just dims the button; this test is what blocks a press before the repaired
    // value is known.
    if (sellState_ != SellState::Active) return;
    ctx_.game.sounds().soundButtons();
    repairPopup_->close();
    sell(repairDbId_, repairCatId_, sellValue_, "repaired");
  });
}

void ItemActions::repair() {
  // One repair per opened popup: the state leaves Inert once a repair has gone through.
  if (sellState_ != SellState::Inert || !repairPopup_ || !repairPopup_->open()) return;
  Game& game = ctx_.game;
  game.sounds().soundButtons();
  const int64_t energy = game.getSetting("energy").toInt();
  // Energy equal to the cost is enough and leaves 0. On a shortage the state stays Inert, so the
  // player can press again after getting more.
  if (energy < repairCost_) {
    game.market().noMoney(kNoEnergy, ctx_.noMoneyGroup);
    ctx_.noMoneyGroup->toFront();
    return;
  }

  ItemMeta repaired = repairMeta_;
  repaired.durability = 10;
  repaired.dbId = repairDbId_;
  // The energy and the rewritten row go together or not at all.
  const bool done = checkedPlayerAction(game.db_storage(), [&] {
    game.setSetting("energy", energy - repairCost_);
    // The result of the rewrite is handed back so that a failed rewrite fails the whole action and
    // no energy is taken.
    return game.warehouse().rewrite(repairDbId_, repaired);
  });
  if (!done) {
    game.engine().console().line("warehouse: the repair of row " + std::to_string(repairDbId_) + " did not go through; nothing charged");
    return;
  }

  sellState_ = SellState::Pending;
  if (StorageTile* t = grid_.tileFor(repairDbId_)) t->isRated = 1;
  game.sounds().soundCounter();
  ExpertPopup& popup = *repairPopup_;
  popup.setRowValue(0, durabilityText(10));
  engine::Owner owner = popup.group()->owner();
  auto ticks = std::make_shared<int>(0);
  // The timers hold the popup weakly: they do not keep it alive, and they do nothing once it is
  // gone.
  std::weak_ptr<ExpertPopup> weak = repairPopup_;
  engine::Timers& timers = game.engine().timers();
  timers.performWithDelay(
      owner, kRevealTickMs,
      [weak, ticks, &game](const engine::TimerEvent&) {
        auto p = weak.lock();
        if (!p) return;
        ++*ticks;
        // The condition shows random figures from 1 to 10 for 19 ticks, and the 20th puts back the
        // true 10, after about 400 ms.
        if (*ticks >= kRevealTicks) {
          p->setRowValue(0, durabilityText(10));
        } else {
          std::uniform_int_distribution<int> roll(1, 10);
          p->setRowValue(0, durabilityText(roll(game.random())));
        }
      },
      kRevealTicks);
  popup.setButtonAlpha(0, 0.5);
  grid_.drawLocalWarehouse(repairCatId_);

  // A repaired item sells for at least 1, even if its calculated value is 0.
  const int64_t after = std::max<int64_t>(calculateValue(repaired), 1);
  timers.performWithDelay(owner, kIdealRevealMs, [weak, after](const engine::TimerEvent&) {
    if (auto p = weak.lock()) p->setRowValue(2, std::to_string(after));
  });
  timers.performWithDelay(owner, kSellReadyMs, [this, weak, after](const engine::TimerEvent&) {
    auto p = weak.lock();
    // A timer left from an earlier popup must not unlock the sale in a newer one, so the popup has
    // to be the current one too.
    if (!p || p != repairPopup_) return;
    p->setRowValue(3, std::to_string(after));
    // The value is stored before the state turns Active, because the sell handler reads it as soon
    // as the state allows.
    sellValue_ = after;
    sellState_ = SellState::Active;
    p->setButtonAlpha(1, 1);
    p->setButtonFigure(1, std::to_string(after));
  });
}

}  // namespace vandrel::warehouse
