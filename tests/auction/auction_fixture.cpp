#include "tests/auction/auction_fixture.h"

#include "auction/container_generator.h"
#include "shell/scene_names.h"

namespace vandrel::auction_test {

ItemMeta object(const std::string& position, int64_t price, int64_t durability, int64_t w,
                int64_t h) {
  ItemMeta m;
  m.id = 7;
  m.name = "crate";
  m.img = "stul1";
  m.w = w;
  m.h = h;
  m.price = price;
  m.durability = durability;
  m.position = position;
  return m;
}

void AuctionTest::start(testing_support::GameOptions o) {
  // A developer's device skips the intro; the plain menu scene leaves the stage to the test.
  o.developerDevices = {{o.deviceId, "menu"}};
  ASSERT_TRUE(run_.start(o));
  // The tutorial left: its steps would cover the map and the board the tests come back to.
  game().setSetting("tutorial_step", -1);
  advance(20);
}

void AuctionTest::enterGame(const Lot& lot) {
  engine::SceneParams p;
  p.set("data", auction::encodeObjectArray(lot.objects));
  p.set("hue", lot.hue);
  p.set("itemsPrice", static_cast<double>(lot.itemsPrice));
  if (lot.buyersAmount) p.set("buyersAmount", static_cast<double>(*lot.buyersAmount));
  p.set("aucType", lot.aucType);
  p.set("number", 1);
  p.set("portBG", lot.portBG);
  eng().scenes().gotoScene(scenes::game, p);
  advance(17);
  ASSERT_EQ(run_.currentScene(), scenes::game);
}

Lot AuctionTest::generatedLot() {
  auction::ContainerGenerator gen(game().db_storage_mem(), game().random(),
                                  {.reputation = 1, .special_reputation = 3, .price = 1000});
  const auction::GeneratedContainer c = gen.generateItems(1);
  Lot lot;
  lot.objects = c.objectArray;
  lot.itemsPrice = c.itemsPrice;
  lot.buyersAmount = 5;
  return lot;
}

auction::GameScene* AuctionTest::scene() {
  return dynamic_cast<auction::GameScene*>(eng().scenes().find(scenes::game));
}

auction::EbayModule& AuctionTest::module() {
  auction::GameScene* s = scene();
  EXPECT_TRUE(s);
  auto* m = s ? dynamic_cast<auction::EbayModule*>(s->auctionEngine()) : nullptr;
  EXPECT_TRUE(m);
  return *m;
}

bool AuctionTest::advanceUntil(const std::function<bool()>& pred, int64_t ms) {
  for (int64_t t = 0; t < ms; t += 17) {
    if (pred()) return true;
    advance(17);
  }
  return pred();
}

engine::Node* AuctionTest::named(const std::string& name) {
  auto all = engine::findAll(eng().display(), [&](const engine::Node& n) { return n.name == name; }, true);
  return all.empty() ? nullptr : all.back();
}

std::string AuctionTest::textOf(const std::string& name) {
  auto* t = dynamic_cast<engine::Text*>(named(name));
  return t ? t->text() : "<none>";
}

void AuctionTest::tapName(const std::string& name) {
  engine::Node* n = named(name);
  ASSERT_TRUE(n) << name;
  engine::tapNode(eng(), n);
}

int AuctionTest::plays(const std::string& soundPart) {
  int n = 0;
  for (const auto& p : run_.audio().plays)
    if (p.path.find(soundPart) != std::string::npos) ++n;
  return n;
}

int AuctionTest::consoleLinesContaining(const std::string& part) {
  int n = 0;
  for (const auto& l : run_.console())
    if (l.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace vandrel::auction_test
