/*
 * Runs the unpacking of a won container: tapped objects fly into sorting cells, boxes spill their
 * contents first, and cells are then sold or emptied. A tap leads to moveToCell or openBox, the
 * flight ends in land, and each change ends in recalcSorting, which renews the sums. What leaves a
 * cell for coins goes through takeOut, which stores the balance and the remaining items together
 * before the screen changes. An item's place in items_ ties its piece, its cell and its mark in
 * taken_ together. buildSortingPanel must run before any tap, since it makes the cells and pieces.
 */
#include "auction/unpacking_screen.h"

#include <algorithm>
#include <cmath>

#include "auction/container_grid.h"
#include "auction/pending_containers.h"
#include "auction/unpacking_figures.h"
#include "engine/core/saturating.h"
#include "engine/engine.h"
#include "engine/widgets/scroll_view.h"
#include "shell/game.h"
#include "shell/screens/expert_popup.h"
#include "shell/services/item_value.h"
#include "shell/services/player_action.h"
#include "shell/services/sounds.h"
#include "shell/ui/art_sheets.h"
#include "shell/ui/text_styles.h"

namespace vandrel::auction {

// One object or box content on its way to a cell. pieces_ owns it, while tap handlers and flights
// hold it weakly.
struct UnpackingScreen::Piece {
  ItemMeta meta;
  engine::NodeRef<engine::Image> picture;
  bool answers = true;  // stops at the first tap
  int item = -1;         // its place among the container's items; -1 for a box without value
  int firstContent = 0;  // a box's: its contents' places follow from here
};

namespace {

// The panel's places, in screen units from its own origin at the right half's left edge.
constexpr double kRightMargin = 20, kListTop = 130, kListBottomGap = 150;
constexpr double kTitleY = 100, kButtonsDy = 75, kButtonScale = 0.8, kButtonStep = 160;
constexpr double kCellPictureDy = -22, kCaptionDy = 48, kConditionDy = 72;
constexpr double kBadgeDx = 52, kBadgeDy = -68;
constexpr double kCellW = 154, kCellH = 188;
constexpr double kSpillStep = 150, kSpillHalf = 75;

double listWidth(int columns) { return 160.0 * columns + 10; }

// The longer side of a picture's own size.
double longerSide(const engine::Image& img) { return std::max(img.width(), img.height()); }

// The length on screen of one horizontal unit of the parent. Only the x direction is measured, so
// the result stands for both axes when the parent is scaled evenly.
double worldScale(const engine::Node& parent) {
  const engine::Point a = parent.localToContent({0, 0}), b = parent.localToContent({1, 0});
  return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

// Centres the number and its coin on x as one pair. With a number 40 wide and a coin 28 wide the
// pair takes 72, so the text starts at x - 36 and the coin's middle is at x + 22.
void UnpackingScreen::CoinFigure::set(int64_t value) {
  engine::Image* c = coin.get();
  if (!text.text || !c) return;
  // The text must change before its width is read, or the pair would be centred for the old
  // number.
  text.setBoth(std::to_string(value));
  const double w = text.text->width(), cw = c->width() * c->xScale, gap = 4;
  const double left = x - (w + gap + cw) / 2;
  text.text->x = left;
  text.shadow->x = left + 2;
  c->x = left + w + gap + cw / 2;
}

// items_ is built from host_ and taken_ from items_, so the class must declare them in that order:
// members are initialised in order of declaration, not in the order written here. Without objects
// both lists are empty.
UnpackingScreen::UnpackingScreen(Game& game, UnpackingHost host)
    : game_(game), host_(std::move(host)), items_(containerItems(host_.objects ? *host_.objects : ObjectArray{})),
      taken_(items_.size(), false) {}

// Timers and transitions that call back into the screen check this flag first, so one that fires
// after the screen is gone does nothing.
UnpackingScreen::~UnpackingScreen() { *alive_ = false; }

// Done when no cell is occupied, every object has been tapped and nothing from an opened box is
// still waiting. Without the last test a box just tapped, its contents not yet in cells, could
// pass for a finished container.
bool UnpackingScreen::finished() const {
  const bool occupied = std::any_of(cells_.begin(), cells_.end(), [](const SortingCell& c) { return c.isEmpty == 0; });
  const int objects = host_.objects ? static_cast<int>(host_.objects->size()) : 0;
  return !occupied && itemsClicked_ == objects && pendingPlacements_ == 0;
}

void UnpackingScreen::showBalance() {
  if (host_.showCoins) host_.showCoins();
}

// Builds the panel off screen and swaps it with the bid rows. Building comes first because it sets
// panel_, which the last line moves.
void UnpackingScreen::showSortingPanel() {
  engine::Display& d = game_.display();
  buildSortingPanel();
  const double W = d.contentWidth(), half = W / 2;
  // Half a width, or further where the bid rows reach left of the middle (wide rows on a wide
  // screen), so that no strip of them stays at the right edge.
  double away = half;
  // All nodes move by one common distance, so they keep their places relative to each other. On a
  // screen 1280 wide, a row reaching left to 600 makes it 1280 - 600 = 680 instead of 640.
  for (engine::Node* n : host_.slideAway)
    if (n)
      if (const engine::Bounds b = n->contentBounds(); !b.empty) away = std::max(away, W - b.xMin);
  engine::Transitions& tr = game_.engine().transitions();
  for (engine::Node* n : host_.slideAway)
    if (n) tr.to(n, {.x = n->x + away, .time = kSlideMs});
  // The delay equals the slide's own time, so the panel starts in when the rows have gone.
  if (engine::Group* p = panel_.get()) tr.to(p, {.x = half, .time = kSlideMs, .delay = kSlideMs});
}

// Makes the list with its cells, the three plates, the layers for flights and popups, and a piece
// for each object. host_.objects must be set by now, as it is read without a test.
void UnpackingScreen::buildSortingPanel() {
  Game& game = game_;
  engine::Display& d = game.display();
  const Translation& t = game.translation();
  const double W = d.contentWidth(), H = d.contentHeight(), half = W / 2;

  engine::Group* panel = d.newGroup(host_.screen);
  panel->name = "sortingPanel";
  panel->x = half + half;  // off to the right until it slides in
  panel_ = panel;

  const int columns = sortingColumns(W);
  const double lw = listWidth(columns);
  // At a width of 1280 there are 3 columns, so lw is 490, listLeft is 640 - 20 - 490 = 130 and the
  // centre is 375.
  const double listLeft = half - kRightMargin - lw;
  const double listH = H - kListTop - kListBottomGap;
  const double centre = listLeft + lw / 2;

  addShadowedText(d, panel, t["warehouse"], centre, kTitleY, 40);
  // The plate shows as many columns as the screen's width allows; the rest lies off screen.
  const double plateW = listWidth(plateColumns(W)) + 20;
  // With equal column counts the plate shares the list's centre and reaches 10 units beyond it on
  // each side, which is what the + 20 and + 10 are for.
  engine::Image* plate = addArt(d, panel, "sklad-obj-bg", half - kRightMargin - plateW / 2 + 10, kListTop + listH / 2);
  plate->setSize(plateW, listH + 20);

  engine::ScrollView* list = engine::newScrollView(game.engine(), panel,
                                                   {.x = centre,
                                                    .y = kListTop + listH / 2,
                                                    .width = lw,
                                                    .height = listH,
                                                    .horizontalScrollDisabled = true,
                                                    .hideBackground = true});
  list->name = "sortingCells";
  list_ = list;

  // Every object, every box content and one more: a free cell always waits.
  int contents = 0;
  for (const ContainerObject& o : *host_.objects)
    if (o.meta.attach) contents += static_cast<int>(o.meta.attach->size());
  // Five objects, one of them a box of 4, need 1 + 5 + 4 = 10 cells; in 3 columns that makes 12.
  const int made = sortingCellsMade(sortingCellsNeeded(static_cast<int>(host_.objects->size()), contents), columns);
  cells_.clear();
  // Cells are appended in order, so cell n sits at index n - 1; the lookups by number rely on
  // this.
  cells_.reserve(static_cast<size_t>(made));
  for (int n = 1; n <= made; ++n) buildCell(n, columns);
  const SortingCellCentre last = sortingCellCentre(made, columns);
  list->setScrollSize(lw, last.y + kCellH / 2 + 40);

  // The buttons under the list.
  const double by = H - kButtonsDy;
  const auto plateButton = [&](const char* art, const std::string& caption, double x, CoinFigure& figure,
                               int64_t value) {
    engine::Image* b = addArt(d, panel, art, x, by);
    b->xScale = b->yScale = kButtonScale;
    addShadowedText(d, panel, caption, x, by - 16, 24, 1);
    figure.text = addShadowedText(d, panel, "", x, by + 16, 26, 1);
    // CoinFigure::set places the text by its left edge, so both layers need a left anchor before
    // the first set below.
    figure.text.text->anchorX = figure.text.shadow->anchorX = 0;
    engine::Image* c = addArt(d, panel, "coin", x, by + 16);
    c->xScale = c->yScale = 0.7;
    figure.coin = c;
    figure.x = x;
    figure.y = by + 16;
    figure.set(value);
    return b;
  };
  // The three plates stand centred in the right half, which holds them at every width.
  const double plates = half / 2;
  engine::Image* sellAllButton = plateButton("sklad-sellall-btn", t["sell_all"], plates - kButtonStep, sellAllFigure_, 0);
  sellAllButton->name = "sellAllButton";
  onRelease(sellAllButton, [this] {
    game_.sounds().soundButtons();
    sellAll();
  });
  engine::Image* spent = plateButton("sklad-spent-btn", t["spent"], plates, spentFigure_, host_.pricePaid);
  engine::Image* earned = plateButton("sklad-earned-btn", t["earned"], plates + kButtonStep, earnedFigure_, 0);
  // These two plates only show figures; a tap gives the button sound and nothing else.
  for (engine::Image* plateImg : {spent, earned}) onRelease(plateImg, [this] { game_.sounds().soundButtons(); });

  engine::Group* flights = d.newGroup(host_.screen);
  flights->name = "sortingFlights";
  flights_ = flights;
  engine::Group* popups = d.newGroup(host_.screen);
  popups->name = "sortingPopups";
  popups_ = popups;

  // From now on the objects answer taps.
  pieces_.clear();
  // The places index items_ and taken_, so the numbering must match: a box's contents come first,
  // then the box itself if it has value. For a plain object, a valued box of 3 and another plain
  // object the places are 0, then 1 to 3 and 4, then 5.
  int item = 0;  // in the order of containerItems
  for (const ContainerObject& o : *host_.objects) {
    auto piece = std::make_shared<Piece>();
    piece->meta = o.meta;
    piece->picture = o.objectLink;
    if (o.meta.attach) {
      piece->firstContent = item;
      item += static_cast<int>(o.meta.attach->size());
      if (o.meta.has_value == 1) piece->item = item++;
    } else {
      piece->item = item++;
    }
    pieces_.push_back(piece);
    engine::Image* pic = o.objectLink.get();
    // An object without a picture cannot be tapped, but its piece still exists.
    if (!pic) continue;
    std::weak_ptr<Piece> weak = piece;
    onRelease(pic, [this, weak] {
      auto p = weak.lock();
      if (!p || !p->answers) return;
      if (p->meta.attach) openBox(p);
      else moveToCell(p, false);
    });
  }
}

void UnpackingScreen::buildCell(int n, int columns) {
  engine::Display& d = game_.display();
  auto* list = static_cast<engine::ScrollView*>(list_.get());
  const SortingCellCentre at = sortingCellCentre(n, columns);
  SortingCell cell;
  cell.cellNumber = n;
  engine::Group* g = d.newGroup(list->content());
  g->x = at.x;
  g->y = at.y;
  cell.group = g;
  cell.frame = newQualitySprite(d, g, game_.sheets(), QualityFrame::Tall, 1);
  engine::Sprite* cond = d.newSprite(g, game_.sheets().imageSheetCondition, game_.sheets().sequenceCondition);
  cond->y = kConditionDy;
  cond->isVisible = false;
  cell.conditionImage = cond;
  cell.conditionText = addShadowedText(d, g, game_.translation()["condition"], 0, kCaptionDy, 20);
  cell.conditionText.setVisible(false);
  engine::Image* badge = addArt(d, g, "count", kBadgeDx, kBadgeDy);
  badge->isVisible = false;
  cell.countImage = badge;
  cell.countText = addShadowedText(d, g, "", kBadgeDx, kBadgeDy, 22);
  cell.countText.setVisible(false);
  // Added last, over the frame and badge, so it receives the taps for the whole cell. land brings
  // it forward again once a picture has joined the group.
  engine::Rect* hit = addHitArea(d, g, 0, 0, kCellW, kCellH);
  hit->name = "ocenkaButton";
  cell.ocenkaButton = hit;
  onRelease(hit, [this, n] { cellTapped(n); });
  cells_.push_back(std::move(cell));
}

void UnpackingScreen::cellTapped(int n) {
  if (n < 1 || n > static_cast<int>(cells_.size()) || cells_[n - 1].isEmpty != 0) return;
  game_.sounds().soundButtons();
  showItemActions(n);
}

// Gives a piece the first free cell. A direct tap comes with placed false and counts as a click; a
// piece from an opened box comes with placed true, was announced in pendingPlacements_, and passes
// although it no longer answers taps.
void UnpackingScreen::moveToCell(const std::shared_ptr<Piece>& piece, bool placed) {
  if (!piece->answers && !placed) return;
  if (placed) {
    --pendingPlacements_;
  } else {
    ++itemsClicked_;
    game_.sounds().soundButtons();
  }
  piece->answers = false;
  // The lowest free number wins, so cells emptied by a sale are used again before later ones.
  auto free = std::find_if(cells_.begin(), cells_.end(), [](const SortingCell& c) { return c.isEmpty == 1; });
  if (free == cells_.end()) return;  // the count rule always leaves one
  SortingCell& cell = *free;
  const int n = cell.cellNumber;

  // The cell is taken at once, before the flight ends.
  cell.isEmpty = 0;
  // Links the cell to its place in items_, by which takeOut later knows what has left the
  // container.
  cell.item = piece->item;
  cell.meta = piece->meta;
  cell.itemImage = piece->picture;
  if (engine::Sprite* s = cell.conditionImage.get()) {
    s->setSequence(std::string(conditionSprite(conditionBand(cell.meta.durability))));
    s->isVisible = true;
    s->play();
  }
  cell.conditionText.setVisible(true);
  // The amount shows only for two or more, and not on something that can contain items.
  const bool badge = cell.meta.item_amount > 1 && cell.meta.can_contain_items == 0;
  if (engine::Image* b = cell.countImage.get()) b->isVisible = badge;
  cell.countText.setBoth(std::to_string(cell.meta.item_amount));
  cell.countText.setVisible(badge);

  // The picture flies from where it stands, on the top layer, to the cell.
  engine::Image* pic = piece->picture.get();
  engine::Group* flights = flights_.get();
  engine::Group* g = cell.group.get();
  if (pic && flights && g && pic->parent()) {
    const engine::Node& parent = *pic->parent();
    // Scale, size and centre are measured while the picture is still in its old parent; once it is
    // inserted elsewhere these numbers would mean something else.
    const double ps = worldScale(parent);
    const double w = pic->width() * std::fabs(pic->xScale), h = pic->height() * std::fabs(pic->yScale);
    // The anchor may be anywhere, so the offset to the middle is added: with anchorX 0 and a width
    // of 80 it is 40 to the right, or 40 to the left when the picture is mirrored.
    const engine::Point centre =
        parent.localToContent({pic->x + (0.5 - pic->anchorX) * w * (pic->xScale < 0 ? -1 : 1), pic->y + (0.5 - pic->anchorY) * h});
    flights->insert(pic);
    pic->anchorX = pic->anchorY = 0.5;
    pic->x = centre.x;
    pic->y = centre.y;
    // Takes over the old parent's scale, so the picture does not jump in size as it changes
    // layers.
    pic->xScale *= ps;
    pic->yScale *= ps;
    const engine::Point target = g->localToContent({0, kCellPictureDy});
    // Fits the longer side to kPictureSide. A picture of no size keeps scale 1 instead of dividing
    // by zero.
    const double scale = longerSide(*pic) > 0 ? kPictureSide / longerSide(*pic) : 1;
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<Piece> weak = piece;
    game_.engine().transitions().to(pic, {.x = target.x,
                                          .y = target.y,
                                          .xScale = pic->xScale < 0 ? -scale : scale,
                                          .yScale = scale,
                                          .time = kFlightMs,
                                          .onComplete = [this, alive, weak, n](engine::Node*) {
                                            auto p = weak.lock();
                                            if (alive.lock() && *alive.lock() && p) land(p, n);
                                          }});
  } else {
    // With no picture to fly, a timer of the same length still calls land, so the cell gets its
    // frame and rating state as usual.
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<Piece> weak = piece;
    engine::Owner owner = panel_.get() ? panel_.get()->owner() : game_.owner();
    game_.engine().timers().performWithDelay(owner, kFlightMs, [this, alive, weak, n](const engine::TimerEvent&) {
      auto p = weak.lock();
      if (alive.lock() && *alive.lock() && p) land(p, n);
    });
  }

  // Later cells scroll into view.
  if (n > 2) {
    // The timer holds only a reference to the list and a number, not the screen, so it needs no
    // alive check.
    engine::NodeRef<engine::Node> listRef = list_;
    const double top = g ? g->y - kCellH / 2 : 0;
    game_.engine().timers().performWithDelay(
        panel_.get() ? panel_.get()->owner() : game_.owner(), kScrollDelayMs, [listRef, top](const engine::TimerEvent&) {
          if (auto* l = static_cast<engine::ScrollView*>(listRef.get())) l->scrollToPosition(0, -top, kScrollMs);
        });
  }
  // The cell counts as occupied already, so the sums include the item while it is still in the
  // air.
  recalcSorting();
}

// Ends a flight: the picture moves from the flight layer into the cell's group, so that it scrolls
// with the list from here on.
void UnpackingScreen::land(const std::shared_ptr<Piece>& piece, int n) {
  SortingCell& cell = cells_[static_cast<size_t>(n - 1)];
  engine::Group* g = cell.group.get();
  engine::Image* pic = piece->picture.get();
  // The cell may have been emptied and given to another piece during the flight; the picture joins
  // it only if it is still the cell's own.
  if (g && pic && cell.itemImage.get() == pic) {
    g->insert(pic);
    pic->x = 0;
    pic->y = kCellPictureDy;
    const double scale = longerSide(*pic) > 0 ? kPictureSide / longerSide(*pic) : 1;
    pic->xScale = pic->xScale < 0 ? -scale : scale;
    pic->yScale = scale;
    // The inserted picture would cover what was there before, so the badge, its number and finally
    // the tap area are raised over it, in that order.
    if (engine::Image* b = cell.countImage.get()) b->toFront();
    if (cell.countText.shadow) cell.countText.shadow->toFront();
    if (cell.countText.text) cell.countText.text->toFront();
    if (engine::Rect* hit = cell.ocenkaButton.get()) hit->toFront();
  }
  cell.isRated = 0;
  // The frame's sequences are named by the quality number. It is set on landing, so the colour
  // does not give the item away during the flight.
  if (engine::Sprite* f = cell.frame.get()) f->setSequence(std::to_string(cell.meta.quality));
  if (cell.meta.quality == 2) game_.sounds().soundAplo();
}

// Lays the box's contents out in a square over the container and sends them to cells one after
// another. A box with value follows them into a cell of its own; one without is hidden.
void UnpackingScreen::openBox(const std::shared_ptr<Piece>& box) {
  if (!box->answers) return;
  game_.sounds().soundButtons();
  ++itemsClicked_;
  box->answers = false;
  engine::Display& d = game_.display();
  const std::vector<ItemMeta> contents = box->meta.attach.value_or(std::vector<ItemMeta>{});
  const int n = static_cast<int>(contents.size());
  // The smallest square that holds them: 5 contents give sqrt 2.24, so a side of 3.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const bool valued = box->meta.has_value == 1;
  // Announced before any timer is set, so finished() stays false until the last of them has a
  // cell.
  pendingPlacements_ += n + (valued ? 1 : 0);

  engine::Group* attach = d.newGroup(host_.screen);
  attach->name = "attachGroup";
  if (host_.container) {
    const engine::Point origin = host_.container->localToContent({0, 0});
    attach->x = origin.x;
    attach->y = origin.y;
  }
  // The group just made would otherwise lie above the flights.
  if (engine::Group* f = flights_.get()) f->toFront();
  engine::Owner owner = panel_.get() ? panel_.get()->owner() : game_.owner();
  std::weak_ptr<bool> alive = alive_;
  for (int k = 1; k <= n; ++k) {
    // Row by row from 1: the fifth of 5 contents, side 3, is in row 2, column 2, which puts it at
    // (-75, -75) from the container's origin.
    const int r = (k - 1) / std::max(side, 1) + 1, c = (k - 1) % std::max(side, 1) + 1;
    auto piece = std::make_shared<Piece>();
    piece->meta = contents[static_cast<size_t>(k - 1)];
    piece->meta.imageFile = boxItemImagePath(piece->meta);
    engine::Image* pic = d.newImage(attach, *piece->meta.imageFile, -kSpillHalf * side + kSpillStep * (c - 1),
                                    -kSpillHalf * side + kSpillStep * (r - 1));
    if (longerSide(*pic) > 0) pic->xScale = pic->yScale = kPictureSide / longerSide(*pic);
    piece->picture = pic;
    // Contents do not answer taps; the timer below moves them with placed true.
    piece->answers = false;
    piece->item = box->firstContent + k - 1;
    pieces_.push_back(piece);
    game_.engine().timers().performWithDelay(owner, kSpillStepMs * k, [this, alive, piece](const engine::TimerEvent&) {
      if (alive.lock() && *alive.lock()) moveToCell(piece, true);
    });
  }
  if (valued) {
    // side x side is never less than the number of contents, so the box leaves after the last of
    // them: for 5 contents at 9 steps plus 1 ms, against 5 steps. An empty box waits just 1 ms.
    game_.engine().timers().performWithDelay(owner, kSpillStepMs * side * side + 1,
                                             [this, alive, box](const engine::TimerEvent&) {
                                               if (alive.lock() && *alive.lock()) moveToCell(box, true);
                                             });
  } else if (engine::Image* pic = box->picture.get()) {
    pic->isVisible = false;
  }
  recalcSorting();
}

// Adds up the cells afresh each time instead of adjusting a running sum, so no sale or arrival can
// leave it out of step.
void UnpackingScreen::recalcSorting() {
  int64_t sum = 0;
  for (const SortingCell& c : cells_)
    if (c.isEmpty == 0) sum = engine::saturatingAdd(sum, calculateValue(c.meta));
  sellableSum_ = sum;
  sellAllFigure_.set(sellableSum_);
  // Cells worth 350, a container bought for 500 and 200 already received give 350 - 500 + 200 =
  // 50. The arithmetic stops at the type's limits instead of overflowing.
  earnedFigure_.set(
      engine::saturatingAdd(engine::saturatingSubtract(sellableSum_, host_.pricePaid), receivedSum_));
  showSettlement();
}

// Hides the cell's contents and frees it. The item, its meta and the rating mark stay until the
// next piece overwrites them, so readers must check isEmpty first. Callers recalculate afterwards.
void UnpackingScreen::emptyCell(int n) {
  SortingCell& cell = cells_[static_cast<size_t>(n - 1)];
  cell.isEmpty = 1;
  if (engine::Image* pic = cell.itemImage.get()) pic->isVisible = false;
  if (engine::Sprite* s = cell.conditionImage.get()) s->isVisible = false;
  cell.conditionText.setVisible(false);
  if (engine::Image* b = cell.countImage.get()) b->isVisible = false;
  cell.countText.setVisible(false);
}

bool UnpackingScreen::payForContainer() {
  const int64_t price = host_.pricePaid;
  const PendingContainer left{
      .pricePaid = price, .receivedSum = receivedSum_, .online = host_.online, .items = items_};
  std::optional<int64_t> id;
  // The price leaves the balance in the same action that stores the container with all its items,
  // so that a run that ends early can be settled at the next start.
  const bool paid = playerAction(game_.db_storage(), [&] {
    game_.setSetting("balance", engine::saturatingSubtract(game_.getSetting("balance").toInt(), price));
    id = keepPendingContainer(game_, left);
  });
  if (!paid || !id) {
    game_.engine().console().line(
        "unpacking: the payment could not be stored; nothing was taken, and the container is not "
        "kept for a later start");
    return false;
  }
  // Set only on success. While it is 0, takeOut keeps no pending record.
  pendingId_ = *id;
  return true;
}

// Stores the removal of the given cells' items, the coins for them and any further writes in one
// action. It leaves the cells and receivedSum_ alone; callers update those after a true result.
bool UnpackingScreen::takeOut(const std::vector<int>& cellNumbers, int64_t coins,
                              const std::function<void()>& writes) {
  // The marks are made on a copy, which replaces taken_ only after the action succeeds; a failure
  // leaves the items where they were.
  std::vector<bool> taken = taken_;
  for (int n : cellNumbers) {
    const int i = cells_[static_cast<size_t>(n - 1)].item;
    if (i >= 0 && i < static_cast<int>(taken.size())) taken[static_cast<size_t>(i)] = true;
  }
  // The record is written as it will be after the sale, so the coins are added here although
  // receivedSum_ does not have them yet.
  PendingContainer left{.id = pendingId_,
                        .pricePaid = host_.pricePaid,
                        .receivedSum = engine::saturatingAdd(receivedSum_, coins),
                        .online = host_.online};
  for (size_t i = 0; i < items_.size(); ++i)
    if (!taken[i]) left.items.push_back(items_[i]);
  // Coins, extra writes and the shortened record belong together: stored apart, an interruption
  // could pay for an item that the next start would settle again.
  const bool done = playerAction(game_.db_storage(), [&] {
    if (coins != 0)
      game_.setSetting("balance", engine::saturatingAdd(game_.getSetting("balance").toInt(), coins));
    if (writes) writes();
    if (pendingId_ != 0) keepPendingContainer(game_, left);
  });
  if (done) taken_ = std::move(taken);
  return done;
}

// Sells all occupied cells for their summed value. It refuses until every object has been tapped
// and, unless evenAtZero is given, when there is nothing of value in the cells.
bool UnpackingScreen::sellAll(bool evenAtZero) {
  const int objects = static_cast<int>(host_.objects->size());
  if ((sellableSum_ <= 0 && !evenAtZero) || itemsClicked_ != objects) return false;
  const int64_t sum = sellableSum_;
  std::vector<int> occupied;
  for (const SortingCell& c : cells_)
    if (c.isEmpty == 0) occupied.push_back(c.cellNumber);
  // Nothing left is nothing to write (every item is worth a coin at least).
  if (!occupied.empty() && !takeOut(occupied, sum)) {
    game_.engine().console().line("unpacking: the sale of everything left did not go through; nothing changed");
    return false;
  }
  // Uses the sum taken at the start, the same one takeOut stored; recalcSorting below brings
  // sellableSum_ up to date.
  receivedSum_ = engine::saturatingAdd(receivedSum_, sum);
  showBalance();
  game_.sounds().soundCoins();
  for (SortingCell& c : cells_)
    if (c.isEmpty == 0) emptyCell(c.cellNumber);
  recalcSorting();
  return true;
}

}  // namespace vandrel::auction
