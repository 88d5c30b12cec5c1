// The auction board, played headless through the real input path.
#include <gtest/gtest.h>

#include <set>

#include "auction/board_view.h"
#include "auction/container_generator.h"
#include "board_fixture.h"
#include "engine/widgets/scroll_view.h"
#include "shell/services/item_value.h"

namespace vandrel::auction {
namespace {

using auction_test::BoardRun;

std::string param(const engine::SceneParams& p, const std::string& key) {
  if (!p.has(key)) return "<none>";
  const auto& v = p.values().at(key);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* d = std::get_if<double>(&v)) return std::to_string(static_cast<long long>(*d));
  return "<other>";
}

TEST(ChooseContainer, VisitOnTheWorldMapOpensTheCitysBoard) {
  BoardRun b;
  b.engine().scenes().gotoScene(scenes::worldmap);
  b.advance(20);
  engine::tapNode(b.engine(), b.named("anchor1"));
  engine::tapNode(b.engine(), b.named("visitButton"));
  // Blocks and rows are built over several frames after the entry, so the texts can be read only
  // once the board has settled.
  b.advance(300);
  ASSERT_EQ(b.scene(), scenes::choose_container);
  EXPECT_EQ(b.textsNamed("cityName"), (std::vector<std::string>{"San Francisco"}));
  EXPECT_EQ(b.textsNamed("blockTitle"),
            (std::vector<std::string>{"BRONZE AUCTION", "SILVER AUCTION", "GOLDEN AUCTION"}));
  // City 1: price 1000, silver 1.5, gold 2.5, six energy an auction.
  EXPECT_EQ(b.textsNamed("averagePrice"),
            (std::vector<std::string>{"AVERAGE PRICE: 1000", "AVERAGE PRICE: 1500",
                                      "AVERAGE PRICE: 2500"}));
  EXPECT_EQ(b.textsNamed("participationCost"),
            (std::vector<std::string>{"COST: 6", "COST: 6", "COST: 6"}));
  EXPECT_EQ(b.rows().size(), 9u);
  const auto& events = b.run().analytics().events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "enteringChooseContainer");
  EXPECT_EQ(events.back().params.at("city"), "1");
  // The reputation field of the bar is hidden here.
  EXPECT_FALSE(b.named("repValue")->visibleOnScreen());
  EXPECT_TRUE(b.named("energyValue")->visibleOnScreen());
}

TEST(ChooseContainer, BlocksAndRowsAreBuiltOneByOneAfterTheEntry) {
  BoardRun b;
  b.openBoard(2, 17);  // the frame in which the change happens
  EXPECT_EQ(b.scene(), scenes::choose_container);
  EXPECT_EQ(b.count("block"), 0);
  size_t last = 0;
  int steps = 0;
  // Twenty frames of 17 ms give the board 340 ms to finish. A step is a frame in which the number
  // of rows changed, so nine rows arriving together would count as one step and fail.
  for (int frame = 0; frame < 20; ++frame) {
    b.advance(17);
    const size_t now = b.rows().size();
    if (now != last) ++steps;
    last = now;
  }
  EXPECT_EQ(last, 9u);
  EXPECT_GE(steps, 3);  // not all at once
  // Each row under the one before it, each block under the last row of the one before.
  double y = 0;
  // rows() gives draw order, so this ties the order of building to the place on screen: each row's
  // touch area must start strictly lower than that of the row before.
  for (engine::Group* row : b.rows()) {
    const double top = BoardRun::touchArea(row)->contentBounds().yMin;
    EXPECT_GT(top, y) << row->name;
    y = top;
  }
}

TEST(ChooseContainer, RowsPerBlockAndTheOnlineCitysOneBlock) {
  struct Case {
    int city;
    int blocks;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {1, 3, {"row-bronze-1", "row-bronze-2", "row-bronze-3", "row-silver-1", "row-silver-2",
              "row-silver-3", "row-gold-1", "row-gold-2", "row-gold-3"}},
      {3, 3, {"row-bronze-1", "row-silver-1", "row-gold-1"}},
      {7, 3, {"row-bronze-1", "row-silver-1", "row-gold-1"}},
      {9, 3, {"row-bronze-1", "row-silver-1", "row-gold-1"}},
      {14, 3, {"row-bronze-1", "row-silver-1", "row-gold-1"}},
      // Online: one block, its rows bronze, silver and gold by number.
      {5, 1, {"row-bronze-1", "row-silver-2", "row-gold-3"}},
  };
  BoardRun b;
  for (const auto& c : cases) {
    b.openBoard(c.city);
    std::vector<std::string> names;
    for (auto* row : b.rows()) names.push_back(row->name);
    // Sorting by the top edge makes the expected lists describe what the player sees from top to
    // bottom, whatever the draw order. It relies on row names being unique on a board, since
    // named() looks them up again.
    std::sort(names.begin(), names.end(), [&](const std::string& x, const std::string& y) {
      return b.named(x)->contentBounds().yMin < b.named(y)->contentBounds().yMin;
    });
    EXPECT_EQ(names, c.rows) << "city " << c.city;
    EXPECT_EQ(b.count("block"), c.blocks) << "city " << c.city;
    // One run serves all the cities, so the board is left before the next is opened. Otherwise
    // rows of the old city could be counted with the new ones.
    b.engine().scenes().gotoScene(scenes::worldmap);
    b.advance(20);
  }
}

TEST(ChooseContainer, AnOnlineCityShowsThePlayersNeededAndNoAveragePrice) {
  BoardRun b;
  b.openBoard(5);  // online rows need 2, 3 and 4 players
  EXPECT_EQ(b.textsNamed("blockTitle"), (std::vector<std::string>{"ONLINE AUCTION"}));
  EXPECT_EQ(b.count("averagePrice"), 0);
  EXPECT_EQ(b.textsNamed("participationCost"), (std::vector<std::string>{"COST: 10"}));
  std::vector<std::string> players;
  // The field that holds the number of bidders in an ordinary row holds the players needed in an
  // online one.
  for (auto* row : b.rows()) players.push_back(BoardRun::textIn(row, "buyers"));
  EXPECT_EQ(players, (std::vector<std::string>{"2", "3", "4"}));
}

TEST(ChooseContainer, ATapPaysTheEnergyAndHandsTheRowToTheGame) {
  BoardRun b;
  b.openBoard(1);
  auto* row = static_cast<engine::Group*>(b.named("row-bronze-2"));
  // Read before the tap: the board goes when the game scene comes.
  const std::string buyers = BoardRun::textIn(row, "buyers"), shownWeight = BoardRun::textIn(row, "weight");
  const int clicks = b.clicks();
  b.tapRow(row);
  b.advance(20);
  // The run starts with 100 energy and an auction in city 1 costs 6, which leaves 94.
  EXPECT_EQ(b.stored("energy"), 94);
  EXPECT_EQ(b.clicks(), clicks + 1);
  ASSERT_EQ(b.gameEntries.params.size(), 1u);
  // RecordingScene copied the parameters into the fixture when the game scene was created, so they
  // can still be read after the board is gone.
  const engine::SceneParams& p = b.gameEntries.params[0];
  EXPECT_EQ(param(p, "aucType"), "bronze");
  EXPECT_EQ(param(p, "number"), "2");
  EXPECT_EQ(param(p, "portBG"), "san-francisco");
  EXPECT_EQ(param(p, "buyersAmount"), buyers);
  const double hue = p.num("hue");
  EXPECT_TRUE(hue >= 1 && hue <= 360) << hue;
  // The lot is the row's: its weight is the row's figure, its value the sum of its objects'.
  const auto objects = decodeObjectArray(param(p, "data"));
  ASSERT_TRUE(objects);
  int64_t weight = 0, value = 0;
  for (const auto& o : *objects) {
    weight += o.weight;
    value += calculateValue(o);
    if (o.attach)
      for (const auto& c : *o.attach) {
        // An attached object's weight is for one piece and counts item_amount times: weight 2 with
        // an amount of 3 adds 6. The object that carries it counts its own weight once.
        weight += c.weight * c.item_amount;
        value += calculateValue(c);
      }
  }
  EXPECT_EQ(shownWeight, std::to_string(weight) + " KG");
  EXPECT_EQ(param(p, "itemsPrice"), std::to_string(value));
}

// The board's small container icons take the platform's hue filter on every device, also on
// those whose game scene tints its container with the game's own filter.
TEST(ChooseContainer, TheContainerIconsTakeThePlatformsHueFilterOnEveryDevice) {
  for (const char* arch : {"iPhone7,2", "iPhone8,1", "iPad5,3", "x86_64"}) {
    SCOPED_TRACE(arch);
    BoardRun b;
    // The device model is changed after the game has started but before the board opens, so it is
    // in place when the icons are drawn. Each model gets a run of its own because the tap below
    // leaves the board.
    b.run().system().arch = arch;
    b.openBoard(1);
    const auto icons = b.all([](const engine::Node& n) { return n.name == "container"; });
    ASSERT_EQ(icons.size(), 9u);
    for (const engine::Node* icon : icons) {
      ASSERT_TRUE(icon->fillEffect());
      EXPECT_EQ(icon->fillEffect()->name, "filter.hue");
    }
    // The angle is the row's hue, the one the auction gets.
    const double angle = icons[0]->fillEffect()->param("angle");
    b.tapRow(b.rows()[0]);
    b.advance(20);
    ASSERT_EQ(b.gameEntries.params.size(), 1u);
    EXPECT_EQ(b.gameEntries.params[0].num("hue"), angle);
  }
}

TEST(ChooseContainer, ARowOpensTheAuctionWhoseBarShowsWhatWasPaid) {
  // The game's own scene stays defined here, so the tap leads into a real auction and its bar can
  // be read. The text must agree with the stored energy, or the bar would show the amount from
  // before the payment.
  BoardRun b({}, /*recordGameScene=*/false);
  b.openBoard(1);
  b.tapRow(b.rows()[0]);
  b.advance(1000);
  EXPECT_EQ(b.scene(), scenes::game);
  EXPECT_EQ(b.stored("energy"), 94);
  EXPECT_EQ(static_cast<engine::Text*>(b.named("energyValue"))->text(), "94");
  EXPECT_TRUE(b.named("raiseButton"));
}

TEST(ChooseContainer, EnoughEnergyOrTheNoEnergyPopup) {
  struct Case {
    long long energy;
    long long left;
    bool entersGame;
  };
  // Six is exactly the cost, so it pays and leaves 0. With 5 nothing is taken: the energy stays 5,
  // no scene is entered and the popup appears instead.
  for (const Case& c : {Case{6, 0, true}, Case{7, 1, true}, Case{5, 5, false}, Case{0, 0, false}}) {
    BoardRun b;
    b.game().setSetting("energy", c.energy);
    b.openBoard(1);
    b.tapRow(b.rows()[0]);
    b.advance(20);
    EXPECT_EQ(b.stored("energy"), c.left) << c.energy;
    EXPECT_EQ(b.gameEntries.params.size(), c.entersGame ? 1u : 0u) << c.energy;
    EXPECT_EQ(engine::findByText(b.engine().display(), "NOT ENOUGH ENERGY") != nullptr,
              !c.entersGame)
        << c.energy;
  }
}

TEST(ChooseContainer, ADragThatStartsOnARowOrTheBarScrollsAndChargesNothing) {
  // A drag may begin on something that reacts to a tap: a row that charges energy, or a field or
  // button of the bar. In each case the movement must win, so that lifting the finger neither
  // pays, clicks nor opens another screen.
  for (const char* start : {"row", "energyField", "coinsField", "menuButton"}) {
    BoardRun b;
    b.openBoard(1);
    auto* scroll = static_cast<engine::ScrollView*>(b.named("boardScroll"));
    engine::Node* from = std::string(start) == "row"
                             ? BoardRun::touchArea(static_cast<engine::Group*>(b.named("row-bronze-3")))
                             : b.named(start);
    const engine::Bounds bounds = from->contentBounds();
    const double x = (bounds.xMin + bounds.xMax) / 2, y = (bounds.yMin + bounds.yMax) / 2;
    const double rowTop = BoardRun::touchArea(b.rows()[8])->contentBounds().yMin;
    const int clicks = b.clicks();
    engine::Input& input = b.engine().input();
    input.touch(engine::TouchPhase::Began, x, y);
    for (int step = 1; step <= 10; ++step) {
      b.advance(16);
      // The first move stays at the starting point, since 30 - 30 × 1 is 0, and the tenth ends 270
      // above it. The moves are spread over frames, as a finger's would be.
      input.touch(engine::TouchPhase::Moved, x, y + 30 - 30.0 * step);
    }
    // The finger rests before it lifts at the point of the last move, and the time after that lets
    // the view settle before it is measured.
    b.advance(200);
    input.touch(engine::TouchPhase::Ended, x, y - 270);
    b.advance(500);
    // This has to stop the test, because a changed scene would leave no ninth row to index below.
    ASSERT_EQ(b.rows().size(), 9u) << start << " " << b.scene();
    // Scrolling down the board makes the position negative. The finger travelled 270, and asking
    // for 200 leaves room for movement used up before the drag is recognised.
    EXPECT_LT(scroll->scrollPosition().y, -200) << start;
    EXPECT_LT(BoardRun::touchArea(b.rows()[8])->contentBounds().yMin, rowTop - 200) << start;
    EXPECT_EQ(b.stored("energy"), 100) << start;
    EXPECT_EQ(b.clicks(), clicks) << start;
    EXPECT_TRUE(b.gameEntries.params.empty()) << start;
    EXPECT_EQ(b.scene(), scenes::choose_container) << start;
    EXPECT_FALSE(engine::findByText(b.engine().display(), "SHOP")) << start;
  }
}

TEST(ChooseContainer, AnOnlineRowPaysAndOpensTheLobby) {
  BoardRun b;
  b.openBoard(5);
  b.tapRow(b.rows()[1]);
  b.advance(20);
  // An online auction costs 10, so 100 becomes 90. The energy is taken when the lobby opens,
  // before any game scene is entered, and the lobby lies over the board, which remains the current
  // scene.
  EXPECT_EQ(b.stored("energy"), 90);
  EXPECT_EQ(b.scene(), scenes::choose_container);
  EXPECT_TRUE(b.gameEntries.params.empty());
  EXPECT_TRUE(b.run().findText(b.game().translation()["auction_starts_soon"]));
}

TEST(ChooseContainer, TheGalaxyCityTakesGalacticPortsAndNames) {
  BoardRun b;
  std::set<std::string> galaxyPorts, worldPorts;
  auto collect = [&](const char* sql, std::set<std::string>& out) {
    auto st = b.game().db_storage_dict().prepare(sql);
    while (st.step() == engine::db::Statement::Step::Row) out.insert(st.text(0));
  };
  collect("SELECT name_en FROM ports_galaxy", galaxyPorts);
  collect("SELECT name_en FROM ports", worldPorts);
  // The galaxy city comes first on purpose of the check: the ordinary city after it must bring the
  // ordinary names back, since the names belong to the game and outlive the board.
  for (int city : {16, 2}) {
    b.openBoard(city);
    const auto& ports = city == 16 ? galaxyPorts : worldPorts;
    for (const auto& port : b.textsNamed("port")) EXPECT_TRUE(ports.count(port)) << port;
    const BidderNames& names = b.game().names();
    EXPECT_EQ(names.namesBase, city == 16 ? names.namesBaseGalactic : names.namesBaseOrdinary);
    b.engine().scenes().gotoScene(scenes::worldmap);
    b.advance(20);
  }
}

// Rows are drawn straight into a group on the stage instead of through a board, because a board
// shows only a few drawn ports and this must try all the names in both languages.
TEST(ChooseContainer, EveryPortNameStaysOnItsRowBesideTheWidestEstimate) {
  BoardRun b;
  engine::Display& d = b.engine().display();
  engine::Group* content = d.newGroup(&d.stage());
  std::vector<std::string> ports;
  for (const char* sql : {"SELECT name_ru, name_en FROM ports", "SELECT name_ru, name_en FROM ports_galaxy"}) {
    auto st = b.game().db_storage_dict().prepare(sql);
    while (st.step() == engine::db::Statement::Step::Row) {
      ports.push_back(st.text(0));
      ports.push_back(st.text(1));
    }
  }
  ASSERT_FALSE(ports.empty());
  auto bounds = [](engine::Group* row, const char* field) {
    for (size_t i = 0; i < row->numChildren(); ++i)
      if (row->child(i)->name == field) return row->child(i)->contentBounds();
    // A fatal assertion can't be used in a function that returns a value, so the missing field is
    // recorded as a failure and empty bounds let the loop go on.
    ADD_FAILURE() << "no " << field;
    return engine::Bounds{};
  };
  int n = 0;
  for (const std::string& port : ports) {
    // Each port is tried with a long estimate and with none, as the row has to place its texts in
    // both cases.
    for (const std::optional<std::string>& estimate : {std::optional<std::string>("6345 – 15K"),
                                                       std::optional<std::string>()}) {
      const std::string name = "probe" + std::to_string(++n);
      engine::Rect* plate =
          drawRow(b.game(), content, 400, {.buyers = 8, .weight = 376, .estimate = estimate, .port = port}, name);
      const engine::Bounds row = plate->contentBounds();
      // drawRow returns the background plate, and the texts are its siblings, so they are searched
      // for in the plate's parent. The name must end within the plate and begin no further left
      // than the estimate ends.
      const engine::Bounds shown = bounds(plate->parent(), "port");
      const engine::Bounds left = bounds(plate->parent(), "estimate");
      EXPECT_LE(shown.xMax, row.xMax) << port;
      EXPECT_GE(shown.xMin, left.xMax) << port << " runs into the estimate";
    }
  }
}

// Everything a row shows and hands on.
std::vector<std::string> boardText(BoardRun& b) {
  std::vector<std::string> out;
  for (auto* row : b.rows())
    for (const char* field : {"buyers", "weight", "estimate", "port"})
      out.push_back(BoardRun::textIn(row, field));
  return out;
}

TEST(ChooseContainer, TheSameMomentSinceStartGivesTheSameBoard) {
  // Both runs go through the same start and the same advances, so their clocks agree when the
  // boards are drawn. An extra advance in only one of them would break the comparison.
  BoardRun first, second;
  first.openBoard(4);
  second.openBoard(4);
  EXPECT_EQ(boardText(first), boardText(second));
  first.tapRow(static_cast<engine::Group*>(first.named("row-bronze-3")));
  second.tapRow(static_cast<engine::Group*>(second.named("row-bronze-3")));
  first.advance(20);
  second.advance(20);
  ASSERT_EQ(first.gameEntries.params.size(), 1u);
  ASSERT_EQ(second.gameEntries.params.size(), 1u);
  // Equal texts alone would not prove equal lots, so the objects handed to the game are compared
  // as well.
  EXPECT_EQ(param(first.gameEntries.params[0], "data"), param(second.gameEntries.params[0], "data"));
  // A board opened at another moment draws another.
  BoardRun later;
  later.advance(1);
  later.openBoard(4);
  EXPECT_NE(boardText(later), boardText(first));
}

TEST(ChooseContainer, TheFirstCityShowsTheSecondTutorialStep) {
  for (int city : {1, 2}) {
    BoardRun b;
    // The fixture sets the step to -1 to keep the tutorial out of the way. It has to be put back
    // to 2 before the board opens, and even then only city 1 shows the helper.
    b.game().setSetting("tutorial_step", 2);
    b.openBoard(city);
    EXPECT_EQ(engine::findByImage(b.engine().display(), "helper-927x461") != nullptr, city == 1)
        << city;
  }
}

TEST(ChooseContainer, TheBackKeyTakesTheTutorialStepAwayWithTheBoard) {
  BoardRun b;
  b.game().setSetting("tutorial_step", 2);
  b.game().location().creditsSeen();
  b.openBoard(1, 600);
  ASSERT_TRUE(engine::findByImage(b.engine().display(), "helper-927x461"));
  // The key acts on its release. It leads to the menu, unlike the board's own menu button, which
  // leads to the world map.
  b.engine().input().key({.keyName = "back", .phase = engine::KeyPhase::Up});
  b.advance(50);
  EXPECT_EQ(b.scene(), scenes::menu);
  EXPECT_FALSE(engine::findByImage(b.engine().display(), "helper-927x461"));
  // Leaving the board does not count as finishing the step, so the stored number stays 2.
  EXPECT_EQ(b.stored("tutorial_step"), 2) << "the step waits for the board";
}

TEST(ChooseContainer, TheMenuButtonLeadsBackToTheMap) {
  BoardRun b;
  b.openBoard(1);
  engine::tapNode(b.engine(), b.named("menuButton"));
  b.advance(20);
  EXPECT_EQ(b.scene(), scenes::worldmap);
  // named() also finds hidden nodes, so a null here means that the scroll view was removed and not
  // merely hidden.
  EXPECT_FALSE(b.named("boardScroll"));
}

}  // namespace
}  // namespace vandrel::auction
