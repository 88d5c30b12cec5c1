#pragma once
// The profile column on the left of the warehouse: the name row above it, then in a scroll
// view the avatar with the statistics, the storage row, the category tabs, the intuition and
// luck panels and the trophies.
#include <functional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "shell/ui/popup_parts.h"
#include "warehouse/warehouse_context.h"

namespace engine {
class ScrollView;
}

namespace vandrel::warehouse {

struct ProfileInputs {
  std::string username;
  int64_t intuition = 0, luck = 0;
};

class ProfileColumn {
 public:
  // onTab: a tab was chosen; the grid is drawn for its category.
  ProfileColumn(WarehouseContext& ctx, const ProfileInputs& in, std::function<void(int64_t)> onTab);

  void setCapacity(const std::string& text);
  // Brings the luck panel into view near the column's top within 200 ms.
  void scrollToLuck();
  engine::ScrollView* scroll() const;

 private:
  double drawStatistics(engine::Group* g, double y);
  double drawStorageRow(engine::Group* g, double y);
  double drawTabs(engine::Group* g, double y);
  double drawLevelPanel(engine::Group* g, double y, const char* table, const char* key, int64_t level,
                        int64_t missingCost);
  double drawTrophies(engine::Group* g, double y);
  void chooseTab(size_t i);

  WarehouseContext& ctx_;
  std::function<void(int64_t)> onTab_;
  engine::NodeRef<engine::Node> scroll_;
  ShadowedText capacity_;
  std::vector<engine::NodeRef<engine::Sprite>> tabs_;
  std::vector<int64_t> tabCategories_;
  double luckY_ = 0;
};

}  // namespace vandrel::warehouse
