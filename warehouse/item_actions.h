#pragma once
// What an owned tile of the warehouse offers: the item action popup (sell, repair, drop) and
// the repair popup on the expert's layout, which prices a repair in energy, restores the
// item's durability to 10, rewrites its row and then sells it at the new value.
#include <memory>

#include "warehouse/storage_grid.h"
#include "warehouse/warehouse_context.h"

namespace vandrel {
class ExpertPopup;
}

namespace vandrel::warehouse {

class ItemActions {
 public:
  ItemActions(WarehouseContext& ctx, StorageGrid& grid);

  // `itemActionPopup` for the tile.
  void open(const StorageTile& tile);

  static constexpr int kRevealTicks = 20, kRevealTickMs = 20;
  static constexpr int kIdealRevealMs = 1000, kSellReadyMs = 1500;

 private:
  enum class SellState { Inert, Pending, Active };

  void sell(int64_t dbId, int64_t catId, int64_t value, const char* tutorialPlace);
  void drop(int64_t dbId, int64_t catId);
  void openRepair(int64_t dbId);
  void repair();
  bool removeRow(int64_t dbId);

  WarehouseContext& ctx_;
  StorageGrid& grid_;
  std::shared_ptr<ExpertPopup> repairPopup_;
  SellState sellState_ = SellState::Inert;
  // The row the repair popup works on, as it was when the popup opened.
  int64_t repairDbId_ = 0, repairCatId_ = 0;
  ItemMeta repairMeta_;
  int64_t repairCost_ = 0;
  int64_t sellValue_ = 0;
};

}  // namespace vandrel::warehouse
