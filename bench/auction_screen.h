#pragma once
// What the auction benchmarks share: a headless game started in the menu, and the game scene
// entered with a container of twelve one-cell objects, one in every cell of the grid.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "auction/container_generator.h"
#include "auction/ebay_module.h"
#include "auction/game_scene.h"
#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "support/game_fixture.h"

namespace bench_auction {

[[noreturn]] inline void fail(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  std::exit(1);
}

inline std::vector<vandrel::ItemMeta> fullGrid() {
  std::vector<vandrel::ItemMeta> objects;
  for (int column = 1; column <= 3; ++column)
    for (int row = 1; row <= 4; ++row) {
      vandrel::ItemMeta m;
      m.id = column * 10 + row;
      m.img = "stul1";
      m.w = m.h = 1;
      m.price = 100;
      m.durability = 6;
      m.quality = 1 + (row % 3);
      m.position = std::to_string(column * 10 + row);
      objects.push_back(m);
    }
  return objects;
}

struct Lot {
  double itemsPrice = 1000;
  int buyersAmount = 0;
  const char* aucType = "bronze";
};

// Starts the game on a developer's device (no intro, no tutorial) and enters the auction of a
// full grid; the offline engine of that auction.
inline vandrel::auction::EbayModule& enterFullAuction(testing_support::GameRun& run, const Lot& lot) {
  testing_support::GameOptions o;
  o.developerDevices = {{o.deviceId, "menu"}};
  if (!run.start(o)) fail("the game did not start");
  run.game().setSetting("tutorial_step", -1);
  engine::SceneParams p;
  p.set("data", vandrel::auction::encodeObjectArray(fullGrid()));
  p.set("hue", 200);
  p.set("itemsPrice", lot.itemsPrice);
  if (lot.buyersAmount > 0) p.set("buyersAmount", lot.buyersAmount);
  p.set("aucType", lot.aucType);
  p.set("portBG", "san-francisco");
  run.engine().scenes().gotoScene(vandrel::scenes::game, p);
  run.advance(17);
  auto* scene = dynamic_cast<vandrel::auction::GameScene*>(run.engine().scenes().find(vandrel::scenes::game));
  auto* module = scene ? dynamic_cast<vandrel::auction::EbayModule*>(scene->auctionEngine()) : nullptr;
  if (!module) fail("the game scene did not open");
  return *module;
}

}  // namespace bench_auction
