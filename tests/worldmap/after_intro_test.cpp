// The whole start-up, intro included, up to the world map and through its coin popups.
#include <gtest/gtest.h>

#include "engine/harness/tree_query.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace vandrel {
namespace {

// The steps form a chain, each working on what the last one left open: the guide has to be left
// before an anchor takes a tap, and the city popup closed before the bar's coins can be reached.
TEST(AfterIntro, MapBarCityShopAndFreeCoins) {
  testing_support::TempDir dir;
  testing_support::GameRun run(dir.path());
  ASSERT_TRUE(run.start());
  Game* game = &run.game();
  engine::Engine& e = run.engine();
  engine::Display& d = e.display();

  // The intro lasts 5010 ms, so 5100 ends shortly after the change to the map.
  e.advance(5100);
  ASSERT_EQ(e.scenes().currentName(), "worldmap");
  EXPECT_TRUE(engine::findByText(d, "100"));
  EXPECT_TRUE(engine::findByText(d, "1000"));
  EXPECT_EQ(engine::findAll(d, [](const engine::Node& n) {
              const std::string* p = engine::imagePathOf(n);
              return p && p->find("anchor-green") != std::string::npos;
            }).size(),
            15u);
  EXPECT_TRUE(engine::findByImage(d, "galaxy-en"));
  // A new player meets the guide first.
  ASSERT_TRUE(engine::findByImage(d, "helper-927x461"));
  ASSERT_TRUE(run.tapText("CONTINUE"));
  EXPECT_EQ(game->getSetting("tutorial_step").toInt(), 2);

  // San Francisco's anchor, by its place on the map.
  e.input().tap(1366 / 2 - 458, 291);
  engine::Node* visit = engine::findByText(d, "VISIT");
  engine::Node* port = engine::findByText(d, "PORT");
  ASSERT_TRUE(visit && port);
  // The y axis runs downwards: the smaller yMin means that VISIT stands above PORT.
  EXPECT_LT(visit->contentBounds().yMin, port->contentBounds().yMin);
  engine::tapNode(e, engine::findByImage(d, "close-btn"));

  engine::tapNode(e, engine::findByImage(d, "bar-coins"));
  ASSERT_TRUE(engine::findByText(d, "SHOP"));
  engine::tapNode(e, engine::findByImage(d, "bankomet-btn-green"));
  engine::Node* note = engine::findByName(d, "topNote");
  ASSERT_TRUE(note);
  const engine::Bounds b = note->contentBounds();
  const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
  // The touch has to begin on the note, or the moves would not drag it. 300 units up is beyond the
  // 250 a note must pass before it pays.
  e.input().touch(engine::TouchPhase::Began, x, y);
  e.input().touch(engine::TouchPhase::Moved, x, y - 300);
  e.input().touch(engine::TouchPhase::Ended, x, y - 300);
  EXPECT_EQ(game->getSetting("balance").toInt(), 1003);
  // The first note pays 3 at once into the stored balance, 1000 + 3 = 1003, but the bar rewrites
  // its text only on its one-second tick; 1100 ms takes in one tick.
  e.advance(1100);
  EXPECT_TRUE(engine::findByText(d, "1003")) << "the bar's next tick shows it";
}

}  // namespace
}  // namespace vandrel
