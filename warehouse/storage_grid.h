#pragma once
// The storage grid on the right of the warehouse: one category at a time, rebuilt from the
// database on every draw. The general storage shows the owned items and empty cells; a
// collection shows its owned items, black silhouettes of the missing ones and the bonus tile,
// which pays 10 energy at most once an hour while the collection is complete.
// A draw settles what every cell shows; a row of cells is put on the screen as it comes near
// the view and taken off once it is far from it, so that the grid's cost follows what the
// player can see, not how much is stored.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "shell/services/item.h"
#include "shell/ui/popup_parts.h"
#include "warehouse/warehouse_context.h"

namespace engine {
class ScrollView;
}

namespace vandrel::warehouse {

struct StorageTile {
  engine::NodeRef<engine::Group> group;  // null while its row is off the screen
  ItemMeta meta;  // owned tiles: the row's meta with `dbId`
  int64_t dbId = 0;
  int64_t catId = 0;
  int cellNumber = 0;
  int isEmpty = 0;
  int isRated = 0;
};

struct CollectionEntry {
  ItemRecord meta;
  int listed = 0;
};

class StorageGrid {
 public:
  static constexpr int64_t collectionBonusEnergy = 10;
  static constexpr int64_t kBonusWaitSeconds = 3600;

  // onTile: a touch ended on an owned tile. onCapacity: the capacity text after every draw.
  StorageGrid(WarehouseContext& ctx, std::function<void(StorageTile&)> onTile,
              std::function<void(const std::string&)> onCapacity);
  ~StorageGrid();
  StorageGrid(const StorageGrid&) = delete;
  StorageGrid& operator=(const StorageGrid&) = delete;

  // `drawLocalWarehouse`: heading, capacity and grid for category c (negative: 0).
  void drawLocalWarehouse(int64_t c);
  // The top bar's tick advances the bonus countdown.
  void tick();

  const std::vector<StorageTile>& tiles() const { return tiles_; }
  // The tile of this draw acting on a row; null once a draw has dropped it.
  StorageTile* tileFor(int64_t dbId);
  engine::ScrollView* scroll() const;
  int64_t category() const { return category_; }

 private:
  struct Countdown {
    // Null while the bonus tile's row is off the screen.
    engine::NodeRef<engine::Text> text, shadow;
    std::string shown = "59:59";  // until the tick first sets it
    int64_t secLeft = 0;
    int64_t catId = 0;
  };
  enum class CellKind { Owned, Silhouette, Empty, Bonus };
  struct Cell {
    CellKind kind = CellKind::Empty;
    size_t index = 0;  // the owned tile or the collection entry it shows
    engine::NodeRef<engine::Group> group;
  };
  // The bonus tile as the draw found it; it keeps that look until the next draw.
  struct Bonus {
    bool complete = false, waiting = false, green = false;
    int64_t owned = 0, total = 0;
  };
  void planCells(int64_t c, int cells);
  void showRowsNearView();
  void buildCell(size_t n);
  void drawHeading(int64_t c);
  void drawOwned(engine::Group* cell, StorageTile& tile);
  void drawSilhouette(engine::Group* cell, const CollectionEntry& entry);
  void drawBonus(engine::Group* cell, int64_t c);
  int64_t now() const;

  WarehouseContext& ctx_;
  std::function<void(StorageTile&)> onTile_;
  std::function<void(const std::string&)> onCapacity_;
  engine::NodeRef<engine::Group> heading_;
  engine::NodeRef<engine::Node> scroll_;
  std::vector<StorageTile> tiles_;
  std::vector<CollectionEntry> whFullCollection_;
  std::vector<Countdown> tickingArray_;
  std::vector<Cell> cells_;
  Bonus bonus_;
  int columns_ = 3;
  double shownTop_ = -1;  // the view's top when the rows were last laid on
  uint64_t listener_ = 0;
  int64_t category_ = 0;
};

}  // namespace vandrel::warehouse
