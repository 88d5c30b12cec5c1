#pragma once
// The unpacking screen after a won auction: the bid panel slides away, the unpacking panel
// slides in on the right, and the player taps the container's objects one at a time; each
// flies into the first free sorting cell, a box spills its contents into further cells. A
// cell's popup sells, appraises or stores its item; when everything is opened and no cell is
// occupied, the settlement popup ends the auction. Both auction engines drive the same screen;
// only the settlement's reputation rule and its way back differ.
//
//   UnpackingHost host{.screen = layer, .container = containerGroup, .slideAway = {panel, rows},
//                      .objects = objects, .pricePaid = top.value, .online = false,
//                      .showCoins = [&] { bar.showCoins(); }};
//   unpacking_ = std::make_unique<UnpackingScreen>(game, host);
//   unpacking_->showSortingPanel();
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "auction/auction_engine.h"
#include "engine/display/display.h"
#include "shell/services/item.h"
#include "shell/ui/popup_parts.h"

namespace engine {
class ScrollView;
}

namespace vandrel {
class ExpertPopup;
class Game;
}  // namespace vandrel

namespace vandrel::auction {

struct UnpackingHost {
  // The auction screen's layer: the panel, the flights and the popups go on top of it.
  engine::Group* screen = nullptr;
  // The container's group; a box spills its contents around its origin.
  engine::Group* container = nullptr;
  // The bid panel's parts, which slide away to the right.
  std::vector<engine::Node*> slideAway;
  std::shared_ptr<ObjectArray> objects;
  // What the open-container button took off the balance.
  int64_t pricePaid = 0;
  // The online engine's settlement rule and way back; its expert names in English unless the
  // UI is Russian.
  bool online = false;
  // The top bar's coin figure shows the new balance.
  std::function<void()> showCoins;
};

struct SortingCell {
  engine::NodeRef<engine::Group> group;
  engine::NodeRef<engine::Sprite> frame;
  int isEmpty = 1;
  int isRated = 0;
  ItemMeta meta;
  engine::NodeRef<engine::Image> itemImage;
  engine::NodeRef<engine::Sprite> conditionImage;
  ShadowedText conditionText;
  engine::NodeRef<engine::Image> countImage;
  ShadowedText countText;
  engine::NodeRef<engine::Rect> ocenkaButton;
  int cellNumber = 0;
  int item = -1;  // which of the container's items it holds (see containerItems)
};

class UnpackingScreen {
 public:
  static constexpr int kSlideMs = 200;
  static constexpr int kFlightMs = 200;
  static constexpr int kScrollDelayMs = 200, kScrollMs = 100;
  static constexpr int kSpillStepMs = 50;
  static constexpr double kPictureSide = 100;

  UnpackingScreen(Game& game, UnpackingHost host);
  ~UnpackingScreen();
  UnpackingScreen(const UnpackingScreen&) = delete;
  UnpackingScreen& operator=(const UnpackingScreen&) = delete;

  // Builds the panel off to the right, slides the bid panel away and the panel in.
  void showSortingPanel();
  // The win's payment: the price off the balance, and the container kept in the documents
  // database until its settlement, in one action. False when neither was stored.
  bool payForContainer();
  // The sell-all rule, once every object has been opened: true when it sold. The button sells
  // only a sum above 0; after a win the top bar's menu sells the same way also at 0
  // (`evenAtZero`), with the coin sound, the coin field and the recount all the same.
  bool sellAll(bool evenAtZero = false);
  // Opens the settlement once the unpacking is finished; once per auction.
  void showSettlement();

  // The unpacking state.
  const std::vector<SortingCell>& sortingCells() const { return cells_; }
  int itemsClicked() const { return itemsClicked_; }
  int64_t sellableSum() const { return sellableSum_; }
  int64_t receivedSum() const { return receivedSum_; }
  int pendingPlacements() const { return pendingPlacements_; }
  int64_t pricePaid() const { return host_.pricePaid; }
  bool settlementShown() const { return settlementShown_; }
  bool finished() const;
  engine::Group* panel() const { return panel_.get(); }

 private:
  struct Piece;  // an object or a box content on its way to a cell

  void buildSortingPanel();
  void buildCell(int n, int columns);
  void moveToCell(const std::shared_ptr<Piece>& piece, bool placed);
  void openBox(const std::shared_ptr<Piece>& box);
  void land(const std::shared_ptr<Piece>& piece, int cellNumber);
  void recalcSorting();
  void emptyCell(int cellNumber);
  void cellTapped(int cellNumber);
  void showBalance();
  // Items leave the container: the coins they bring onto the balance, the caller's own writes
  // and the stored record of what is left, in one action. True when it all stays.
  bool takeOut(const std::vector<int>& cellNumbers, int64_t coins,
               const std::function<void()>& writes = {});

  // The item popup and the expert's popup (unpacking_item_popup.cpp).
  void showItemActions(int cellNumber);
  void showAppraisal(int cellNumber, int64_t fee);
  void sellCell(int cellNumber, int64_t price);
  // Storing and the settlement (unpacking_settlement.cpp).
  void storeItem(int cellNumber);
  void showAlreadyOwned();
  void showWarehouseFull();

  Game& game_;
  UnpackingHost host_;
  engine::NodeRef<engine::Group> panel_, flights_, popups_;
  engine::NodeRef<engine::Node> list_;
  // A figure with its small coin, centred together under a plate's caption.
  struct CoinFigure {
    ShadowedText text;
    engine::NodeRef<engine::Image> coin;
    double x = 0, y = 0;
    void set(int64_t value);
  };
  CoinFigure sellAllFigure_, earnedFigure_, spentFigure_;
  std::vector<std::shared_ptr<Piece>> pieces_;
  std::vector<SortingCell> cells_;
  int itemsClicked_ = 0;
  int64_t sellableSum_ = 0;
  int64_t receivedSum_ = 0;
  int pendingPlacements_ = 0;
  bool settlementShown_ = false;
  // The container's items as the cells receive them, which of them have gone (sold or
  // stored), and the stored record's row (0 while none stands).
  std::vector<ItemMeta> items_;
  std::vector<bool> taken_;
  int64_t pendingId_ = 0;
  std::shared_ptr<ExpertPopup> expert_;
  // The lifetime of everything the screen schedules.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vandrel::auction
