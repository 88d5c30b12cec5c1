#pragma once
// A started game with an empty warehouse, ready to fill with rows and enter the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/services/item.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace vandrel::warehouse {

class WarehouseRun : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { run_.stop(); }

  Game& game() { return run_.game(); }
  engine::Engine& eng() { return run_.engine(); }
  testing_support::GameRun& run() { return run_; }
  void advance(int64_t ms) { eng().advance(ms); }
  int64_t now() { return eng().clock().epochSeconds(); }
  int64_t stored(const std::string& key) { return game().getSetting(key).toInt(); }

  // A general-storage item of its own id and picture.
  static ItemMeta item(int64_t id, int64_t price, int64_t durability, int64_t amount = 1);
  // The dictionary's item with that id, as stored after an auction.
  ItemMeta dictionaryItem(int64_t id, int64_t durability = 6);
  int64_t store(const ItemMeta& m);
  int64_t rows(int64_t category);

  void enter(const std::string& scroll = {});
  bool shows(const std::string& text) { return run_.findText(text) != nullptr; }
  bool tap(const std::string& text) { return run_.tapText(text); }
  bool tapPicture(const std::string& part) { return run_.tapImage(part); }
  // Scrolls the profile column to the tab and taps it.
  bool chooseTab(const std::string& name);
  int pictures(const std::string& part);
  int consoleLines(const std::string& part);

 private:
  testing_support::TempDir dir_;
  testing_support::GameRun run_{dir_.path()};
};

}  // namespace vandrel::warehouse
