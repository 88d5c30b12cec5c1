#pragma once
// A started game (the shared headless fixture, started in the menu scene) that enters the
// scene `game` through the scene manager with the parameters the auction board's row passes,
// and the queries the auction tests share.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "auction/ebay_module.h"
#include "auction/game_scene.h"
#include "engine/engine.h"
#include "engine/harness/tree_query.h"
#include "shell/game.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace vandrel::auction_test {

// What a board row hands the game scene.
struct Lot {
  std::vector<ItemMeta> objects;
  double hue = 200;
  int64_t itemsPrice = 1000;
  std::optional<int64_t> buyersAmount;  // absent: the scene counts 0
  std::string aucType = "bronze";
  std::string portBG = "san-francisco";
};

// A one-cell object of the given price and durability at position.
ItemMeta object(const std::string& position, int64_t price = 100, int64_t durability = 6,
                int64_t w = 1, int64_t h = 1);

class AuctionTest : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  void TearDown() override { run_.stop(); }
  void start(testing_support::GameOptions o = {});

  Game& game() { return run_.game(); }
  engine::Engine& eng() { return run_.engine(); }
  testing_support::GameRun& run() { return run_; }
  void advance(int64_t ms) { eng().advance(ms); }

  // Goes to `game` with the lot, as the board's row does, and runs the entering frame.
  void enterGame(const Lot& lot);
  // A lot the container generator builds from the game's item cache (city 1, bronze).
  Lot generatedLot();
  auction::GameScene* scene();
  auction::EbayModule& module();
  const auction::AuctionBook& book() { return module().book(); }

  // Advances frame by frame until pred holds or ms have passed; whether it holds.
  bool advanceUntil(const std::function<bool()>& pred, int64_t ms);
  // Taps the raise button and runs the frame.
  void tapRaise() { tapName("raiseButton"); }
  void tapPass() { tapName("passButton"); }

  // Hidden nodes count too; the topmost match.
  engine::Node* named(const std::string& name);
  std::string textOf(const std::string& name);
  void tapName(const std::string& name);
  long long stored(const std::string& key) { return game().getSetting(key).toInt(); }
  void store(const std::string& key, long long v) { game().setSetting(key, v); }
  int plays(const std::string& soundPart);
  int consoleLinesContaining(const std::string& part);

 private:
  testing_support::TempDir dir_;
  testing_support::GameRun run_{dir_.path()};
};

}  // namespace vandrel::auction_test
