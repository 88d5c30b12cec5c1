// The popup of an occupied sorting cell (sell, appraise, store) and the expert's popup with
// its timed reveal and the sale at the offer.
#include <random>

#include "auction/unpacking_figures.h"
#include "auction/unpacking_screen.h"
#include "engine/core/saturating.h"
#include "engine/engine.h"
#include "shell/game.h"
#include "shell/screens/expert_popup.h"
#include "shell/screens/modal_popup.h"
#include "shell/services/item_value.h"
#include "shell/services/player_action.h"
#include "shell/services/sounds.h"
#include "shell/ui/market.h"

namespace vandrel::auction {

namespace {

constexpr double kTitleY = -95, kButtonsY = 45, kButtonStep = 210;
constexpr double kCaptionDy = -18, kFigureDy = 18, kTextSize = 26;
// The figure and its 36-unit icon 24 beyond the figure's middle stand centred as a pair.
constexpr double kFigureDx = -21, kIconGap = 24;
// The durability row rolls for 20 x 20 = 400 ms, so it has settled before the demand appears at
// 600 ms. The three delays below all count from the same press.
constexpr int kRevealTicks = 20, kRevealTickMs = 20;
constexpr int kDemandMs = 600, kIdealMs = 1000, kOfferMs = 1500;

// A button's caption over a figure with its icon, centred on (x, y).
void captionOverFigure(engine::Display& d, engine::Group* g, const std::string& caption, const std::string& figure,
                       const char* icon, double x, double y) {
  addShadowedText(d, g, caption, x, y + kCaptionDy, kTextSize, 1);
  ShadowedText f = addShadowedText(d, g, figure, x + kFigureDx, y + kFigureDy, kTextSize, 1);
  addArt(d, g, icon, x + kFigureDx + f.text->width() / 2 + kIconGap, y + kFigureDy);
}

}  // namespace

// Sells one cell at the given price. takeOut stores the sale first; the sums and the cell change
// only once that has succeeded, so a failed write leaves screen and storage agreeing.
void UnpackingScreen::sellCell(int n, int64_t price) {
  if (!takeOut({n}, price)) {
    game_.engine().console().line("unpacking: the sale did not go through; the item stays in its cell");
    return;
  }
  showBalance();
  game_.sounds().soundCoins();
  // takeOut has already written this same total to the pending record; here the member catches up
  // with it.
  receivedSum_ = engine::saturatingAdd(receivedSum_, price);
  // The cell must be emptied before the recalculation, which adds up occupied cells and would
  // otherwise count the sold item again.
  emptyCell(n);
  recalcSorting();
}

// Builds the popup for cell n, which the caller has checked to be occupied. The value and the fee
// are worked out now and captured by the buttons, so a press uses the figures the player sees.
void UnpackingScreen::showItemActions(int n) {
  engine::Group* popups = popups_.get();
  if (!popups) return;
  popups->toFront();
  engine::Display& d = game_.display();
  const Translation& t = game_.translation();
  const SortingCell& cell = cells_[static_cast<size_t>(n - 1)];
  const int64_t value = calculateValue(cell.meta);
  const int64_t fee = raterCost(value);

  engine::Group* layer = d.newGroup(popups);
  layer->name = "itemPopup";
  ModalPopup popup(game_, layer, "small-popup-664x263");
  popup.addTitle(t["wtd"], kTitleY);
  popup.addCloseButton();
  const double cx = popup.centreX(), cy = popup.centreY() + kButtonsY;

  // The cell is looked up again by number at the press, since it may have been emptied while the
  // popup was open.
  popup.addButton("sklad-sellall-btn", "", -kButtonStep, kButtonsY, [this, n, value] {
    if (cells_[static_cast<size_t>(n - 1)].isEmpty == 0) sellCell(n, value);
  });
  captionOverFigure(d, popup.group(), t["sell_for"], std::to_string(value), "coin", cx - kButtonStep, cy);

  // Appraise: opens the expert's popup above this one, once per item.
  engine::Image* appraise = addArt(d, popup.group(), "sklad-sellall-btn", cx, cy);
  appraise->name = "appraiseButton";
  addShadowedText(d, popup.group(), t["estimate_for"], cx, cy + kCaptionDy, kTextSize, 1);
  ShadowedText feeText = addShadowedText(d, popup.group(), std::to_string(fee), cx - 50, cy + kFigureDy, kTextSize, 1);
  addArt(d, popup.group(), "coin", cx - 50 + feeText.text->width() / 2 + 22, cy + kFigureDy);
  addArt(d, popup.group(), "energy", cx + 22, cy + kFigureDy);
  addShadowedText(d, popup.group(), std::to_string(kAppraisalEnergy), cx + 50, cy + kFigureDy, kTextSize, 1);
  // A cell whose item was already appraised does not answer. The mark is set when the fee is paid
  // and cleared when a picture lands in the cell.
  onRelease(appraise, [this, n, fee] {
    const SortingCell& c = cells_[static_cast<size_t>(n - 1)];
    if (c.isEmpty != 0 || c.isRated != 0) return;
    game_.sounds().soundButtons();
    showAppraisal(n, fee);
  });

  const bool collection = cell.meta.category > 0;
  popup.addButton("sklad-sellall-btn", "", kButtonStep, kButtonsY, [this, n] { storeItem(n); });
  addShadowedText(d, popup.group(), t[collection ? "send_to_collection1" : "send_to"], cx + kButtonStep,
                  cy + kCaptionDy, kTextSize, 1);
  addShadowedText(d, popup.group(), t[collection ? "send_to_collection2" : "warehouse"], cx + kButtonStep,
                  cy + kFigureDy, kTextSize, 1);
}

// Shows the expert's popup with unknown figures and runs the appraisal. The first button sells at
// the offer, the second pays the fee and starts timers that fill the rows; the two share a small
// state and the offer through shared pointers, which outlive this call.
void UnpackingScreen::showAppraisal(int n, int64_t fee) {
  engine::Group* popups = popups_.get();
  if (!popups) return;
  const Translation& t = game_.translation();
  const SortingCell& cell = cells_[static_cast<size_t>(n - 1)];
  const int64_t value = calculateValue(cell.meta);
  const DemandLevel unknown = unknownDemand();

  ExpertPopupContent c;
  c.title = t["expert_rate"];
  c.nameCaption = t["expert_name"];
  c.rows[0] = {t["condition"], "?/10", "", false};
  c.rows[1] = {t["demand"], t[unknown.textKey], "", false};
  c.rows[2] = {t["ideal_price"], "0", "coin", true};
  c.rows[3] = {t["current_price"], "0", "coin", true};
  c.buttons[0] = {"sklad-sellall-btn", t["sell_for"], std::to_string(value), "coin"};
  c.buttons[1] = {"rate-btn", t["estimate"], "", ""};
  const BidderNames& names = game_.names();
  // The English names are used only in an online auction and when the language is not Russian;
  // offline the other list serves every language.
  const bool english = host_.online && t.lang() != "ru";
  expert_ = ExpertPopup::show(game_, popups, cell.meta, english ? names.namesBaseEn : names.namesBase, c);
  ExpertPopup& popup = *expert_;
  if (popup.row(1).text) popup.row(1).text->setFillColor(unknown.color);
  popup.group()->name = "expertPopup";
  // `isRated` of the sell button: 0 waiting, 2 revealing, 1 offer shown.
  auto isRated = std::make_shared<int>(0);
  // Written by the last timer and read by the sell button. It is 0 until then, but the state above
  // keeps the button from selling at that figure.
  auto offer = std::make_shared<int64_t>(0);
  popup.setButtonAlpha(0, 0.5);
  // Button handlers and timers hold the popup weakly, so none of them keeps it alive; each one
  // locks it first and does nothing once it is gone.
  std::weak_ptr<ExpertPopup> weak = expert_;

  popup.onButton(0, [this, n, isRated, offer, weak] {
    auto p = weak.lock();
    if (!p || *isRated != 1) return;
    game_.sounds().soundButtons();
    p->close();
    // Takes the item popup underneath away too. The loop runs backwards because removing a child
    // shifts the places of those after it.
    if (engine::Group* popupsGroup = popups_.get())
      for (size_t i = popupsGroup->numChildren(); i-- > 0;)
        if (engine::Node* ch = popupsGroup->child(i); ch->name == "itemPopup") ch->removeSelf();
    if (cells_[static_cast<size_t>(n - 1)].isEmpty == 0) sellCell(n, *offer);
  });

  popup.onButton(1, [this, n, fee, isRated, offer, weak] {
    auto p = weak.lock();
    if (!p || *isRated != 0) return;
    game_.sounds().soundButtons();
    // Read at the press, not when the popup opened, so anything spent in between is counted.
    const int64_t balance = game_.getSetting("balance").toInt(), energy = game_.getSetting("energy").toInt();
    // When both are short, the message is about energy. The state stays 0, so the player can press
    // again after topping up.
    if (balance < fee || energy < kAppraisalEnergy) {
      engine::Group* layer = game_.display().newGroup(popups_.get());
      game_.market().noMoney(energy < kAppraisalEnergy ? kNoEnergy : kNoCoins, layer);
      return;
    }
    // Coins and energy go in one player action, so the fee is not taken by halves. The state moves
    // on only after it succeeds.
    const bool paid = playerAction(game_.db_storage(), [&] {
      game_.setSetting("balance", balance - fee);
      game_.setSetting("energy", energy - kAppraisalEnergy);
    });
    if (!paid) {
      game_.engine().console().line("unpacking: the appraisal could not be paid; nothing changed");
      return;
    }
    *isRated = 2;
    showBalance();
    SortingCell& rated = cells_[static_cast<size_t>(n - 1)];
    // Marked as soon as the fee is paid, before any figure shows, so closing the popup early does
    // not allow a second appraisal of this item.
    rated.isRated = 1;
    game_.sounds().soundCounter();
    std::uniform_int_distribution<int> roll(1, 100);
    // An even roll from 1 to 100 gives low demand 20 times in 100, medium 50 and high 30.
    const DemandLevel demand = demandLevel(roll(game_.random()));
    // A copy, because the timers run later, when the cell may already hold another item.
    const ItemMeta item = rated.meta;
    const std::string durability = std::to_string(item.durability) + "/10";

    p->setRowValue(0, durability);
    // The timers are bound to the popup's group rather than to the screen, as they have nothing to
    // fill in without it.
    engine::Owner owner = p->group()->owner();
    engine::Timers& timers = game_.engine().timers();
    auto ticks = std::make_shared<int>(0);
    Game* game = &game_;
    // Ticks 1 to 19 show random figures; the 20th puts the true durability back, so the row cannot
    // end on a random one.
    timers.performWithDelay(
        owner, kRevealTickMs,
        [weak, ticks, durability, game](const engine::TimerEvent&) {
          auto q = weak.lock();
          if (!q) return;
          if (++*ticks >= kRevealTicks) return q->setRowValue(0, durability);
          std::uniform_int_distribution<int> d10(1, 10);
          q->setRowValue(0, std::to_string(d10(game->random())) + "/10");
        },
        kRevealTicks);
    p->setButtonAlpha(1, 0.5);
    const std::string demandText = game_.translation()[demand.textKey];
    timers.performWithDelay(owner, kDemandMs, [weak, demand, demandText](const engine::TimerEvent&) {
      auto q = weak.lock();
      if (!q) return;
      q->setRowValue(1, demandText);
      if (q->row(1).text) q->row(1).text->setFillColor(demand.color);
    });
    const int64_t ideal = idealPrice(item);
    timers.performWithDelay(owner, kIdealMs, [weak, ideal](const engine::TimerEvent&) {
      if (auto q = weak.lock()) q->setRowValue(2, std::to_string(ideal));
    });
    timers.performWithDelay(owner, kOfferMs, [weak, item, demand, isRated, offer](const engine::TimerEvent&) {
      auto q = weak.lock();
      if (!q) return;
      *offer = appraisalOffer(item, demand.factor);
      // The offer is stored before the state becomes 1, and only then does the sell button turn
      // opaque and show the new figure.
      q->setRowValue(3, std::to_string(*offer));
      *isRated = 1;
      q->setButtonAlpha(0, 1);
      q->setButtonFigure(0, std::to_string(*offer));
    });
  });
}

}  // namespace vandrel::auction
