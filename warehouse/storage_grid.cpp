/*
 * Draws one category in two stages. A draw first reads the stored rows and settles as plain data
 * what each cell shows; then the cells near the view are turned into display groups. A frame
 * listener repeats the second stage whenever the view has moved. Cells refer to tiles and
 * collection entries by index, so those lists must keep their order and size until the next draw.
 * Claiming the bonus writes the settings and draws the category again, while the tick refreshes
 * the countdown from the stored claim time.
 */
#include "warehouse/storage_grid.h"

#include <algorithm>
#include <set>

#include "engine/engine.h"
#include "engine/widgets/scroll_view.h"
#include "shell/game.h"
#include "shell/services/item_value.h"
#include "shell/services/player_action.h"
#include "shell/services/warehouse_rows.h"
#include "shell/ui/art_sheets.h"
#include "shell/ui/fonts.h"
#include "shell/ui/text_breaker.h"
#include "shell/ui/text_styles.h"
#include "warehouse/warehouse_figures.h"
#include "warehouse/warehouse_layout.h"

namespace vandrel::warehouse {

namespace {

// Offsets run from the cell's centre, where its group stands, with y growing downwards.
constexpr double kPictureSide = 100, kPictureDy = -30;
constexpr double kConditionLabelDy = 42, kConditionSpriteDy = 70;
constexpr double kBadgeDx = 52, kBadgeDy = -70;
constexpr double kBonusHeadingDy = -70, kBonusMiddleDy = -5, kBonusButtonDy = 62;
constexpr double kBonusTextWidth = 140;
constexpr double kGrey = 0.55;
// A row is laid on while it lies within two rows of the view, so that its pictures are
// decoded before it scrolls in, and taken off once it lies three rows past it.
constexpr double kRowPitch = 194;
constexpr double kLayOnWithin = 2 * kRowPitch, kTakeOffPast = 3 * kRowPitch;

// The picture fills a square of side in the upper part of the cell, larger or smaller.
void fit(engine::Image* pic, double side) {
  // The longer side becomes `side` and the other keeps the proportion: 200 by 50 at side 100
  // becomes 100 by 25. A missing or zero-sized picture is left alone, which also avoids a division
  // by zero.
  const double longer = std::max(pic->width(), pic->height());
  if (pic->missing() || longer <= 0) return;
  pic->setSize(pic->width() * side / longer, pic->height() * side / longer);
}

TextStyle bonusStyle(double size) {
  TextStyle s = popupBodyStyle(size, kBonusTextWidth);
  s.lineheight = size + 2;
  return s;
}

}  // namespace

StorageGrid::StorageGrid(WarehouseContext& ctx, std::function<void(StorageTile&)> onTile,
                         std::function<void(const std::string&)> onCapacity)
    : ctx_(ctx), onTile_(std::move(onTile)), onCapacity_(std::move(onCapacity)) {}

StorageGrid::~StorageGrid() {
  // The listener's callback captures this, so it has to go before the grid does.
  if (listener_) ctx_.game.engine().removeFrameListener(listener_);
}

// The cast holds because scroll_ is assigned only the view made in drawLocalWarehouse.
engine::ScrollView* StorageGrid::scroll() const { return static_cast<engine::ScrollView*>(scroll_.get()); }

int64_t StorageGrid::now() const { return ctx_.game.engine().clock().epochSeconds(); }

// The order of the steps matters: tiles_ must be filled before the cells are counted and planned,
// and the cells planned before showRowsNearView builds any.
void StorageGrid::drawLocalWarehouse(int64_t c) {
  if (c < 0) c = 0;
  category_ = c;
  Game& game = ctx_.game;
  engine::Display& d = game.display();

  // 1. Everything of the last draw goes, and the pictures only it showed with it.
  if (auto* h = heading_.get()) h->removeSelf();
  if (auto* s = scroll_.get()) s->removeSelf();
  // Otherwise every further draw would leave one more listener running beside the new one.
  if (listener_) game.engine().removeFrameListener(listener_);
  listener_ = 0;
  game.engine().releaseUnusedPicturesAtFrameEnd();
  // cells_ holds indexes into tiles_ and whFullCollection_, so they are emptied together.
  tiles_.clear();
  tickingArray_.clear();
  whFullCollection_.clear();
  cells_.clear();

  // 2. A collection lists every item it has.
  if (c > 0)
    for (ItemRecord& r : readCollectionItems(game.db_storage_dict(), c)) whFullCollection_.push_back({std::move(r), 0});

  // 3. The capacity follows the database.
  onCapacity_(std::to_string(game.warehouse().countVerified(0)) + "/" + std::to_string(getAvailableCells()));

  // 4. One tile per item: the lowest row of it, whose hash verifies.
  std::set<int64_t> shown;
  for (const WarehouseRow& row : game.warehouse().rowsOf(c)) {
    if (!game.warehouse().verifies(row)) continue;
    std::optional<ItemMeta> meta = decodeItemMeta(row.meta);
    if (!meta) {
      game.engine().console().line("warehouse: row " + std::to_string(row.id) + " does not decode; not shown");
      continue;
    }
    meta->dbId = row.id;
    // An item counts as shown only after its row has verified and decoded, so a bad row does not
    // hide a good one: if rows 4 and 9 hold the same item and 4 fails, 9 gets the tile.
    if (!shown.insert(row.item_id).second) continue;
    StorageTile tile;
    tile.meta = std::move(*meta);
    tile.dbId = row.id;
    tile.catId = c;
    tiles_.push_back(std::move(tile));
  }
  // Matching goes by picture and size, not by id, so one tile can mark several entries. A marked
  // entry gets no silhouette.
  for (CollectionEntry& e : whFullCollection_)
    for (const StorageTile& t : tiles_)
      if (t.meta.img == e.meta.img && t.meta.w == e.meta.w && t.meta.h == e.meta.h) e.listed = 1;

  // 5. Heading; 6. the scroll view.
  drawHeading(c);
  const int columns = gridColumns(d.contentWidth());
  const GridFrame frame = gridFrame(d.contentWidth(), d.contentHeight(), columns);
  engine::ScrollView* view = engine::newScrollView(game.engine(), ctx_.gridLayer,
                                                   {.x = frame.left + frame.width / 2,
                                                    .y = frame.top + frame.height / 2,
                                                    .width = frame.width,
                                                    .height = frame.height,
                                                    .horizontalScrollDisabled = true,
                                                    .hideBackground = true});
  view->name = "warehouseScrollLocal";
  scroll_ = view;

  // 7 to 10. What each cell shows; the rows near the view are laid on now, the others as they
  // come near it.
  columns_ = columns;
  const int cells = cellCount(c, static_cast<int>(tiles_.size()), ctx_.counts.totalOf(c), columns);
  planCells(c, cells);
  // 11. Every row can scroll fully into view.
  const double bottom = cells > 0 ? cellCentre(cells, columns).y + kCellHeight / 2 : 0;
  // Six cells in three columns: the second row's centre is at 289, its lower edge at 383, and the
  // content becomes 389 high.
  view->setScrollSize(frame.width, bottom + kCellGap);
  // An unscrolled view has its top at 0, so -1 keeps the next call from returning early and the
  // first rows get built.
  shownTop_ = -1;
  showRowsNearView();
  listener_ = game.engine().addFrameListener(view->owner(), [this](const engine::FrameEvent&) { showRowsNearView(); });
}

// Fills the cells from the front: owned tiles, then in a collection the unlisted entries by id,
// and the bonus last. In the general storage the cells past the tiles stay Empty. A collection of
// 5 items with 2 owned has 6 cells: tiles in 1 and 2, silhouettes in 3 to 5, the bonus in 6.
void StorageGrid::planCells(int64_t c, int cells) {
  const size_t owned = tiles_.size();
  cells_.resize(static_cast<size_t>(std::max(cells, 0)));
  for (size_t n = 1; n <= cells_.size(); ++n) {
    Cell& cell = cells_[n - 1];
    // Tested before the owned tiles, so the last cell is the bonus even when there are as many
    // tiles as cells.
    if (c > 0 && n == cells_.size()) {
      cell.kind = CellKind::Bonus;
    } else if (n <= owned) {
      cell.kind = CellKind::Owned;
      cell.index = n - 1;
      tiles_[n - 1].cellNumber = static_cast<int>(n);
    } else if (c > 0) {
      // The first entry not listed yet; none left (an owned tile matched more than one): empty.
      auto it = std::find_if(whFullCollection_.begin(), whFullCollection_.end(),
                             [](const CollectionEntry& e) { return e.listed == 0; });
      if (it != whFullCollection_.end()) {
        // Marking the entry makes the search for the next cell move on to the one after it.
        it->listed = 1;
        cell.kind = CellKind::Silhouette;
        cell.index = static_cast<size_t>(it - whFullCollection_.begin());
      }
    }
  }
  // The general storage has no bonus cell, so bonus_ may keep an earlier collection's values here.
  if (c <= 0 || cells_.empty()) return;
  Bonus& b = bonus_;
  // These counts include rows that fail their hash, so owned can be higher than the number of
  // tiles.
  b.owned = ctx_.counts.ownedOf(c);
  b.total = ctx_.counts.totalOf(c);
  const int64_t last = ctx_.game.getSetting("collection_redeem" + std::to_string(c)).toInt();
  b.complete = b.owned == b.total;
  // A claim stored at 1000 can be followed by the next one from 4601 on.
  const bool due = last + kBonusWaitSeconds < now();
  b.waiting = last + kBonusWaitSeconds > now();
  b.green = b.complete && due;
  // Holds one entry at most, since each draw empties the list and plans a single category.
  if (!b.green && b.complete && b.waiting) tickingArray_.push_back(Countdown{.catId = c});
}

void StorageGrid::showRowsNearView() {
  engine::ScrollView* view = scroll();
  if (!view || cells_.empty()) return;
  // The content moves up as the player scrolls down: a position of -500 means that the view starts
  // at 500.
  const double top = -view->scrollPosition().y;
  if (top == shownTop_) return;
  shownTop_ = top;
  const double bottom = top + view->height();
  bool tookOff = false;
  for (size_t first = 1; first <= cells_.size(); first += static_cast<size_t>(columns_)) {
    const double y = cellCentre(static_cast<int>(first), columns_).y;
    const double rowTop = y - kCellHeight / 2, rowBottom = y + kCellHeight / 2;
    // Between near and far lies a band where a row stays as it is, so scrolling back and forth a
    // little does not keep rebuilding it. With top at 1000, a row above is built once its lower
    // edge is at 612 or more, and removed when it is below 418.
    const bool near = rowBottom >= top - kLayOnWithin && rowTop <= bottom + kLayOnWithin;
    const bool far = rowBottom < top - kTakeOffPast || rowTop > bottom + kTakeOffPast;
    for (size_t n = first; n < first + static_cast<size_t>(columns_) && n <= cells_.size(); ++n) {
      Cell& cell = cells_[n - 1];
      if (near && !cell.group) {
        buildCell(n);
      } else if (far && cell.group) {
        // The cell's plan stays; its group reference becomes null, so the cell is built again when
        // the row comes near.
        cell.group->removeSelf();
        tookOff = true;
      }
    }
  }
  if (tookOff) ctx_.game.engine().releaseUnusedPicturesAtFrameEnd();
}

void StorageGrid::buildCell(size_t n) {
  Game& game = ctx_.game;
  engine::Display& d = game.display();
  engine::ScrollView* view = scroll();
  // In cell order among the cells on the screen, as a draw of them all would stand.
  size_t at = 0;
  // The number of earlier cells that have a group is the place to insert at. With cells 7 to 9
  // standing, cells 4, 5 and 6 go in at 0, 1 and 2.
  for (size_t i = 0; i + 1 < n; ++i) at += cells_[i].group ? 1 : 0;
  engine::Group* group = d.newGroup(nullptr);
  view->content()->insert(at, group);
  const CellCentre centre = cellCentre(static_cast<int>(n), columns_);
  group->x = centre.x;
  group->y = centre.y;
  Cell& cell = cells_[n - 1];
  cell.group = group;
  switch (cell.kind) {
    case CellKind::Bonus: drawBonus(group, category_); break;
    case CellKind::Owned: {
      StorageTile& tile = tiles_[cell.index];
      tile.group = group;
      drawOwned(group, tile);
      break;
    }
    case CellKind::Silhouette: drawSilhouette(group, whFullCollection_[cell.index]); break;
    case CellKind::Empty: newQualitySprite(d, group, game.sheets(), QualityFrame::Tall, 1); break;
  }
}

// The pointer leads into tiles_, so it must not be kept across a draw.
StorageTile* StorageGrid::tileFor(int64_t dbId) {
  for (StorageTile& t : tiles_)
    if (t.dbId == dbId) return &t;
  return nullptr;
}

void StorageGrid::drawHeading(int64_t c) {
  engine::Display& d = ctx_.game.display();
  engine::Group* h = d.newGroup(ctx_.gridLayer);
  h->name = "warehouseHeading";
  heading_ = h;
  const GridFrame frame = gridFrame(d.contentWidth(), d.contentHeight(), gridColumns(d.contentWidth()));
  const double y = kHeadingY;
  double x = frame.left + kHeadingIconX;
  // A category that is not in the map keeps this general name and gets no icon.
  std::string name = ctx_.game.translation()["warehouse"];
  engine::Image* icon = nullptr;
  if (c == 0) {
    icon = addArt(d, h, "storage-icon", x, y);
  } else if (auto it = ctx_.categories.find(c); it != ctx_.categories.end()) {
    icon = addPicture(d, h, "images/" + it->second.picture + ctx_.game.graphicsX2() + ".png", x, y);
    name = it->second.name(ctx_.lang);
  }
  // The text starts 12 units right of the icon's edge; its anchor at 0 lets a long name grow to
  // the right only.
  const double textX = x + (icon ? icon->width() / 2 : 0) + 12;
  ShadowedText t = addShadowedText(d, h, name, textX, y, 34);
  t.text->anchorX = t.shadow->anchorX = 0;
}

void StorageGrid::drawOwned(engine::Group* cell, StorageTile& tile) {
  Game& game = ctx_.game;
  engine::Display& d = game.display();
  const ItemMeta& m = tile.meta;
  newQualitySprite(d, cell, game.sheets(), QualityFrame::Tall, static_cast<int>(m.quality));
  engine::Image* pic = d.newImage(cell, itemImagePath(m, m.position), 0, kPictureDy);
  fit(pic, kPictureSide);
  ShadowedText label = addShadowedText(d, cell, game.translation()["condition"], 0, kConditionLabelDy, 20);
  (void)label;
  engine::Sprite* cond = d.newSprite(cell, game.sheets().imageSheetCondition, game.sheets().sequenceCondition);
  cond->setSequence(std::string(conditionSprite(conditionBand(m.durability))));
  cond->y = kConditionSpriteDy;
  // A single item gets no badge, nor does one that can contain items, whatever its amount.
  if (m.item_amount > 1 && m.can_contain_items == 0) {
    addArt(d, cell, "count", kBadgeDx, kBadgeDy);
    addShadowedText(d, cell, std::to_string(m.item_amount), kBadgeDx, kBadgeDy, 22);
  }
  // The callback keeps the row's id rather than the tile, because a draw empties tiles_ and would
  // leave a reference dangling.
  const int64_t dbId = tile.dbId;
  onRelease(cell, [this, dbId] {
    if (StorageTile* t = tileFor(dbId); t && t->isEmpty == 0) onTile_(*t);
  });
}

void StorageGrid::drawSilhouette(engine::Group* cell, const CollectionEntry& entry) {
  engine::Display& d = ctx_.game.display();
  newQualitySprite(d, cell, ctx_.game.sheets(), QualityFrame::Tall, static_cast<int>(entry.meta.quality));
  engine::Image* pic = d.newImage(cell, itemImagePath(entry.meta, std::nullopt), 0, kPictureDy);
  fit(pic, kPictureSide);
  pic->setFillColor(0, 0, 0, 1);
}

// Works from bonus_ instead of the clock, so a tile rebuilt after scrolling looks the same as
// before.
void StorageGrid::drawBonus(engine::Group* cell, int64_t c) {
  Game& game = ctx_.game;
  engine::Display& d = game.display();
  const int64_t owned = bonus_.owned, total = bonus_.total;
  const bool complete = bonus_.complete, waiting = bonus_.waiting, green = bonus_.green;
  const std::string state = green ? "green" : "grey";
  cell->name = "collectionBonus";

  addPicture(d, cell, "images/collection-block-" + state + game.graphicsX2() + ".png", 0, 0);
  engine::Group* heading = d.newGroup(cell);
  WordList words;
  textBreaker(waiting ? "БОНУС ЧЕРЕЗ" : "БОНУС ЭНЕРГИИ", words, *heading, bonusStyle(22));
  heading->x = -kBonusTextWidth / 2;
  // Half the height is taken off to centre the block: a heading 48 high goes to -94 and spans -70
  // evenly.
  heading->y = kBonusHeadingDy - heading->contentBounds().height() / 2;

  if (green) {
    ShadowedText plus = addShadowedText(d, cell, "+10", -14, kBonusMiddleDy, 40);
    addArt(d, cell, "energy", plus.text->width() / 2 + 8, kBonusMiddleDy);
  } else if (complete && waiting) {
    // The new text nodes are handed to the countdown so that tick() can reach them. Starting from
    // cd.shown puts the latest time on a rebuilt tile at once.
    for (Countdown& cd : tickingArray_) {
      const ShadowedText t = addShadowedText(d, cell, cd.shown, 0, kBonusMiddleDy, 40);
      cd.text = t.text;
      cd.shadow = t.shadow;
    }
  } else {
    engine::Group* middle = d.newGroup(cell);
    WordList mw;
    textBreaker("СЕРИЯ НЕ СОБРАНА", mw, *middle, bonusStyle(22));
    middle->x = -kBonusTextWidth / 2;
    middle->y = kBonusMiddleDy - middle->contentBounds().height() / 2;
  }

  engine::Image* button = addPicture(d, cell, "images/bankomet-btn-" + state + game.graphicsX2() + ".png", 0, kBonusButtonDy);
  button->setSize(button->width() / 2, button->height() / 2);
  const std::string label = owned >= total ? "ПОЛУЧИТЬ" : std::to_string(owned) + " / " + std::to_string(total);
  ShadowedText bl = addShadowedText(d, cell, label, 0, kBonusButtonDy, 24);
  if (waiting) bl.text->setFillColor(kGrey, kGrey, kGrey);

  if (!green) return;
  onRelease(cell, [this, c] {
    Game& g = ctx_.game;
    // The tile may have been drawn long before the touch, so the claim time and the clock are read
    // again.
    const int64_t t = g.getSetting("collection_redeem" + std::to_string(c)).toInt();
    const bool stillComplete = ctx_.counts.ownedOf(c) == ctx_.counts.totalOf(c);
    if (!stillComplete || !(t + kBonusWaitSeconds < now())) return;
    // The payment and the new claim time belong together: without the new time the collection
    // would stay payable.
    playerAction(g.db_storage(), [&] {
      g.setSetting("energy", g.getSetting("energy").toInt() + collectionBonusEnergy);
      g.setSetting("collection_redeem" + std::to_string(c), now());
    });
    // Stays the last step, since the draw removes the very cell that was touched.
    drawLocalWarehouse(c);
  });
}

void StorageGrid::tick() {
  Game& game = ctx_.game;
  for (Countdown& cd : tickingArray_) {
    const std::string key = "collection_redeem" + std::to_string(cd.catId);
    // Worked out from the stored claim rather than counted down, so a late tick does no harm:
    // claimed at 1000, the clock at 1600 leaves 3000 seconds, shown as "50:00".
    cd.secLeft = game.getSetting(key).toInt() + kBonusWaitSeconds - now();
    // Right after a claim 3600 seconds are left. A claim 9000 seconds ahead of the clock gives
    // 12600, above the limit of 10800; energy then drops to 0 and the wait starts anew.
    if (cd.secLeft > 3 * kBonusWaitSeconds) {
      // The claim lies more than two hours ahead of the clock: the clock was set back.
      playerAction(game.db_storage(), [&] {
        game.setSetting("energy", 0);
        game.setSetting(key, now());
      });
      cd.secLeft = game.getSetting(key).toInt() + kBonusWaitSeconds - now();
    }
    // Once the time has run out the last text stays until the next draw.
    if (cd.secLeft < 0) continue;
    cd.shown = bonusCountdownText(cd.secLeft);
    ShadowedText{cd.text.get(), cd.shadow.get()}.setBoth(cd.shown);
  }
}

}  // namespace vandrel::warehouse
