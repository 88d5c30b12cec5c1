#pragma once
// What the pieces of one warehouse visit share: the layers of the scene, the categories and
// the counts worked out at entry.
#include <map>
#include <string>

#include "engine/display/display.h"
#include "warehouse/warehouse_data.h"

namespace vandrel {
class Game;
}

namespace vandrel::warehouse {

struct WarehouseContext {
  Game& game;
  std::string lang;
  engine::Group* root = nullptr;
  // Bottom to top: the profile column, the grid, the item action popup, the repair popup,
  // the no-money popup and the tutorial.
  engine::Group* profileLayer = nullptr;
  engine::Group* gridLayer = nullptr;
  engine::Group* actionGroup = nullptr;
  engine::Group* repairGroup = nullptr;
  engine::Group* noMoneyGroup = nullptr;
  engine::Group* tutorialGroup = nullptr;
  std::map<int64_t, Category> categories;
  // Held from entry to hide; sales and repairs do not change them.
  CategoryCounts counts;
};

}  // namespace vandrel::warehouse
