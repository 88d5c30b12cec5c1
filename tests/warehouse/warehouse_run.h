#pragma once
// A started game with an empty warehouse, ready to fill with rows and enter the scene.
#include <gtest/gtest.h>

#include <string>

#include "shell/services/item.h"
#include "support/scene_fixture.h"

namespace vandrel::warehouse {

class WarehouseRun : public testing_support::SceneFixture {
 protected:
  void SetUp() override;

  // A general-storage item of its own id and picture.
  static ItemMeta item(int64_t id, int64_t price, int64_t durability, int64_t amount = 1);
  // The dictionary's item with that id, as stored after an auction.
  ItemMeta dictionaryItem(int64_t id, int64_t durability = 6);
  // A warehouse row; the fixture's settings store stays reachable beside it.
  using SceneFixture::store;
  int64_t store(const ItemMeta& m);
  int64_t rows(int64_t category);

  void enter(const std::string& scroll = {});
  bool shows(const std::string& text) { return findText(text) != nullptr; }
  // Scrolls the profile column to the tab and taps it.
  bool chooseTab(const std::string& name);
  // Drags the storage grid up by dy units through the input path, held at its end so that it
  // does not fling on; false when there is no grid.
  bool dragGrid(double dy);
};

}  // namespace vandrel::warehouse
