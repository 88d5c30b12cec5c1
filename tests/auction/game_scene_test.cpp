/*
 * Enters the game scene with hand-made lots and checks what stands on the screen, in the auction's
 * book and in the stored counters. Most steps go through the fixture: enterGame builds the scene,
 * advance moves the clock, and tapName and named reach nodes by name. Leaving through the menu
 * button takes effect only after frames have run, so the tests advance before they look at the
 * world map. The lots cover stacking order, the tint for a device, data that cannot be placed or
 * decoded, and the timers after leaving.
 */
#include <gtest/gtest.h>

#include "auction/container_grid.h"
#include "engine/services/platform.h"
#include "shell/scene_names.h"
#include "shell/services/timer_list.h"
#include "shell/ui/hue_filter.h"
#include "tests/auction/auction_fixture.h"

namespace vandrel::auction_test {
namespace {

using auction::GameScene;

// 31 two rows deep (drawn at 32), 22 in the centre, a two-column one from 11, and 24 nearest.
Lot fourObjects() {
  // The order here is the order of objectArray(), which the stacking test relies on: 31 is index
  // 0, 24 is 1, 22 is 2 and 11 is 3.
  Lot lot;
  lot.objects = {object("31", 100, 6, 1, 2), object("24"), object("22"), object("11", 100, 6, 2, 1)};
  lot.buyersAmount = 3;
  return lot;
}

TEST_F(AuctionTest, BuildsTheLayersTheContainerAndTheObjectsInStackingOrder) {
  enterGame(fourObjects());
  GameScene* s = scene();
  ASSERT_TRUE(s);
  engine::Group* root = dynamic_cast<engine::Group*>(named("localGroup"));
  ASSERT_TRUE(root);
  ASSERT_EQ(root->numChildren(), 3u);
  EXPECT_EQ(root->child(0)->name, "backgroundLayer");
  EXPECT_EQ(root->child(1)->name, "containerGroup");
  EXPECT_EQ(root->child(2)->name, "eBayLayer");
  EXPECT_TRUE(run().findImage("images/goroda/san-francisco@2x.jpg"));

  engine::Group* c = s->containerGroup();
  EXPECT_DOUBLE_EQ(c->xScale, GameScene::kContainerScale);
  EXPECT_DOUBLE_EQ(c->yScale, GameScene::kContainerScale);
  ASSERT_EQ(c->numChildren(), 6u);
  EXPECT_EQ(c->child(0)->name, "floor");
  EXPECT_EQ(c->child(1)->name, "containerPicture");
  // Row 1 (11), row 2 (31 by its anchor cell 32, then 22 in the centre), row 4 (24).
  const auction::ObjectArray& objects = s->objectArray();
  ASSERT_EQ(objects.size(), 4u);
  // Indices into the lot's order, from the back to the front: 11, 31, 22, 24. The floor and the
  // picture take children 0 and 1, so drawn[k] is expected at child 2 + k; for k = 0 that is
  // object 3 at child 2.
  const std::vector<size_t> drawn{3, 0, 2, 1};
  for (size_t k = 0; k < drawn.size(); ++k)
    EXPECT_EQ(c->child(2 + k), objects[drawn[k]].objectLink.get()) << k;
  for (const auto& o : objects) {
    ASSERT_TRUE(o.objectLink);
    EXPECT_EQ(o.meta.imageFile, auction::placeObject(o.meta)->imageFile);
    EXPECT_EQ(o.objectLink->path(), *o.meta.imageFile);
  }
  // The engine has the same objects and has started.
  EXPECT_TRUE(module().book().running());
  // One bidder for each of the lot's buyersAmount of 3.
  EXPECT_EQ(module().computerBidders().size(), 3u);
  EXPECT_EQ(stored("games"), 1);
  const auto& events = run().analytics().events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "enteringGame");
  EXPECT_EQ(events.back().params.at("city"), "san-francisco");
  EXPECT_EQ(events.back().params.at("online"), "0");
}

TEST_F(AuctionTest, TheContainerTintFollowsTheDevice) {
  struct Case {
    const char* architecture;
    const char* effect;
    const char* param;
  };
  // The effect and its parameter's name go together: three devices expect "intensity" on the test
  // effect, two expect "angle" on filter.hue. The lot's hue of 137 has to arrive unchanged in
  // both.
  const Case cases[] = {{"iPhone8,1", kHueTestEffect, "intensity"},
                        {"iPhone7,2", kHueTestEffect, "intensity"},
                        {"iPad5,3", kHueTestEffect, "intensity"},
                        {"iPad4,1", "filter.hue", "angle"},
                        {"x86_64", "filter.hue", "angle"}};
  for (const Case& c : cases) {
    // Set before enterGame, because the scene takes its look for the device while it is built.
    // Each round ends on the world map, so that the next one builds a new scene.
    run().system().arch = c.architecture;
    Lot lot;
    lot.hue = 137;
    enterGame(lot);
    const engine::Node* picture = named("containerPicture");
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->fillEffect()) << c.architecture;
    EXPECT_EQ(picture->fillEffect()->name, c.effect) << c.architecture;
    EXPECT_EQ(picture->fillEffect()->param(c.param), 137) << c.architecture;
    tapName("menuButton");
    advance(34);
    ASSERT_EQ(run().currentScene(), scenes::worldmap);
  }
}

TEST_F(AuctionTest, ADamagedLotLeavesOutWhatItCannotPlaceAndTheAuctionRunsOn) {
  Lot lot;
  // One of the two objects finds a cell; the other is logged once and left out of objectArray()
  // instead of stopping the scene.
  lot.objects = {object("41"), object("23")};
  enterGame(lot);
  EXPECT_EQ(scene()->objectArray().size(), 1u);
  EXPECT_EQ(consoleLinesContaining("has no place in the grid"), 1);

  tapName("menuButton");
  advance(34);
  engine::SceneParams p;
  // Cut off in the middle of an object, so the whole list fails to decode: the container stands
  // empty, yet the book runs and the raise button is there.
  p.set("data", "[{\"id\": 1, oops");
  p.set("hue", 10);
  eng().scenes().gotoScene(scenes::game, p);
  advance(34);
  ASSERT_EQ(run().currentScene(), scenes::game);
  EXPECT_TRUE(scene()->objectArray().empty());
  EXPECT_EQ(consoleLinesContaining("do not decode"), 1);
  EXPECT_TRUE(module().book().running());
  EXPECT_TRUE(named("raiseButton"));
}

TEST_F(AuctionTest, LeavingCancelsTheSharedTimersAndRemovesTheScene) {
  enterGame(fourObjects());
  auction::EbayModule& m = module();
  EXPECT_FALSE(game().timers().empty());
  advance(600);
  tapName("menuButton");
  advance(34);
  // Taken after the scene has gone. An equal value 3000 ms later shows that no timer still moves
  // the countdown; a single tick left over would change it.
  const double left = m.book().countdown();
  advance(3000);
  EXPECT_EQ(m.book().countdown(), left);
  EXPECT_EQ(run().currentScene(), scenes::worldmap);
  EXPECT_EQ(eng().scenes().find(scenes::game), nullptr);
  EXPECT_FALSE(named("eBayLayer"));
  EXPECT_EQ(plays("click"), 1);
}

}  // namespace
}  // namespace vandrel::auction_test
