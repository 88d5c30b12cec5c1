// Figures from the exhibition gateway, against a real HTTP server: a prize is kept only with
// its energy and reputation whole and in their range and its trophy a whole id; an item record
// outside the item's own ranges is left out; a countdown and a count of wins are taken only in
// their ranges.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/harness/tree_query.h"
#include "exhibitions/exhibition_records.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/warehouse_rows.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"
#include "tests/exhibitions/exhibition_fake.h"

namespace vandrel::exhibitions {
namespace {

// Each test sets the fake's reply, makes the game fetch it and then compares settings, table
// counts and console lines with what they were before.
class ExhibitionFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::GameOptions o;
    o.developerDevices = {{o.deviceId, "menu"}};  // no intro
    // The settings below need a started game. Energy 10 and reputation 3 are the base of the sums
    // in the tests, so changing them here changes the expected figures there.
    ASSERT_TRUE(run_.start(o));
    game().setSetting("tutorial_step", -1);
    game().setSetting("vk", "777");
    game().setSetting("energy", 10);
    game().setSetting("reputation", 3);
  }
  void enter() {
    run_.scene(scenes::expozal);
    pump();
  }
  // Both enter() and redeem() end here, so the checks after them read the game once the reply has
  // been dealt with. Six rounds of 20 give 120 of game time in all.
  void pump() {
    for (int i = 0; i < 6; ++i) {
      run_.settle();
      run_.advance(20);
    }
  }
  // Taps the prize button, the server answering with this body.
  void redeem(const std::string& body) {
    // The reply must be in place before the tap, which is what sends the request.
    fake_.setRedeem(body);
    ASSERT_TRUE(run_.tapText("TAKE PRIZE"));
    pump();
  }
  Game& game() { return run_.game(); }
  long long stored(const char* key) { return game().getSetting(key).toInt(); }
  int64_t count(const std::string& sql) {
    auto st = game().db_storage().prepare(sql);
    // A query that gives no row yields -1, which count(*) never returns, so a failed read cannot
    // pass for an expected 0.
    return st.step() == engine::db::Statement::Step::Row ? st.int64(0) : -1;
  }
  int64_t trophies() { return count("SELECT count(*) FROM trophies"); }
  int64_t rows() { return count("SELECT count(*) FROM warehouse"); }
  bool consoleHas(const std::string& part) {
    for (const auto& line : run_.console())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // Declaration order matters: run_ takes the directory's path and the server's address, and fake_
  // refers to the server, so both must be built first. Destruction runs the other way, and the
  // game goes before the server it talks to.
  testing_support::TempDir dir_;
  testing_support::HttpFake server_;
  ExhibitionFake fake_{server_};
  testing_support::GameRun run_{dir_.path(), &server_};
};

TEST_F(ExhibitionFigures, APrizeWithAFigureOutOfItsRangeIsRefusedWhole) {
  fake_.setRedeem(R"({"result":"none"})");
  enter();
  const int64_t rowsBefore = rows();
  // Each with a record of item 259 that would be kept on its own.
  const std::string item = R"("items":"[{\"item_id\":259,\"category\":3,\"durability\":8}]")";
  // Each string is a piece of JSON spliced into the body as text, so that numbers no integer type
  // holds reach the game as written. 1000001 is one above the top energy, and 18446744073709551616
  // is 2^64, one more than an unsigned 64-bit integer holds. In the two trophy cases energy 50 is
  // good by itself, so an unchanged 10 shows that a bad trophy refuses the energy too.
  for (const std::string figures :
       {R"("energy":1e308)", R"("reputation":9.22e18)", R"("energy":-1900)", R"("reputation":-5)",
        R"("energy":2.5)", R"("energy":1000001)", R"("energy":"-40")",
        R"("energy":50,"trophy":18446744073709551616)", R"("energy":50,"trophy":7.5)"}) {
    SCOPED_TRACE(figures);
    redeem(R"({"result":"ok",)" + figures + "," + item + "}");
    // Nothing may be kept in any round, so the starting 10 and 3 hold for all of them without a
    // reset.
    EXPECT_EQ(stored("energy"), 10);
    EXPECT_EQ(stored("reputation"), 3);
    EXPECT_EQ(trophies(), 0);
    EXPECT_EQ(rows(), rowsBefore);
  }
  EXPECT_TRUE(consoleHas("the prize is refused"));
  // Figures inside their range are kept, the top ones too.
  redeem(
      R"({"result":"ok","energy":1000000,"reputation":"25","trophy":9007199254740991,"items":"[]"})");
  // 10 + 1000000 and 3 + 25; the reputation came as text, which is taken when it holds a whole
  // number in range. The trophy id 9007199254740991 is 2^53 - 1, the end of the range in which a
  // double holds every whole number exactly.
  EXPECT_EQ(stored("energy"), 1000010);
  EXPECT_EQ(stored("reputation"), 28);
  EXPECT_EQ(trophies(), 1);
}

TEST_F(ExhibitionFigures, ATrophyOfZeroOrBelowAddsNone) {
  fake_.setRedeem(R"({"result":"none"})");
  enter();
  // Unlike an id that is not whole, these do not refuse the prize: each round still adds its
  // energy of 1, so three rounds take 10 to 13.
  for (const char* trophy : {"0", "-3", "\"0\""}) {
    SCOPED_TRACE(trophy);
    redeem(std::string(R"({"result":"ok","energy":1,"items":"[]","trophy":)") + trophy + "}");
    EXPECT_EQ(trophies(), 0);
  }
  EXPECT_EQ(stored("energy"), 13) << "the rest of each prize is kept";
  redeem(R"({"result":"ok","items":"[]","trophy":5})");
  EXPECT_EQ(trophies(), 1);
}

TEST_F(ExhibitionFigures, AnItemRecordOutsideTheItemsOwnRangesIsLeftOut) {
  fake_.setRedeem(R"({"result":"none"})");
  enter();
  const int64_t rowsBefore = rows();
  // Item 259 is of category 3 in the dictionary.
  const char* bad[] = {
      R"({"item_id":259,"category":3,"durability":-5,"price":-100})",
      R"({"item_id":259,"category":3,"durability":0})",
      R"({"item_id":259,"category":3,"durability":11})",
      R"({"item_id":259,"category":3,"durability":6.5})",
      R"({"item_id":259,"category":3,"price":-100})",
      R"({"item_id":259,"category":3,"price":1e12})",
      R"({"item_id":259,"category":3,"item_amount":-1})",
      R"({"item_id":259,"category":3,"item_amount":1000001})",
      R"({"item_id":259,"category":3,"attach":[{"id":1,"durability":99}]})",
      R"({"item_id":999999,"category":3,"durability":5})",
      R"({"item_id":259,"category":0,"durability":5})",
      R"({"item_id":-259,"category":3,"durability":5})",
      R"({"item_id":259,"category":1e300,"durability":5})",
  };
  const std::string good =
      R"({"item_id":259,"category":3,"durability":10,"price":4242,"item_amount":1})";
  // The good record goes last, so it is kept only if the bad ones before it do not end the
  // reading.
  nlohmann::json items = nlohmann::json::array();
  for (const char* b : bad) items.push_back(nlohmann::json::parse(b));
  items.push_back(nlohmann::json::parse(good));
  // The items travel as JSON text inside the JSON body, hence one dump() for the list and another
  // for the whole.
  redeem(nlohmann::json{{"result", "ok"}, {"energy", 5}, {"items", items.dump()}}.dump());
  // Only the good record adds a row, while the energy still goes from 10 to 15: a bad item costs
  // the prize that item alone, where a bad figure costs all of it.
  EXPECT_EQ(rows(), rowsBefore + 1);
  EXPECT_EQ(stored("energy"), 15);
  // Exactly one row of category 3 is expected, so the warehouse must hold none of that category
  // before the prize. The assertion stops the test before kept[0] is read from an empty list.
  const auto kept = game().warehouse().rowsOf(3);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(game().warehouse().verifies(kept[0]));
  EXPECT_NE(kept[0].meta.find("\"durability\":10"), std::string::npos);
  EXPECT_TRUE(
      consoleHas(std::to_string(std::size(bad)) + " item records of the prize are left out"));
}

TEST_F(ExhibitionFigures, ACountdownOutsideItsRangeIsNotTaken) {
  // The two ends of the 64-bit range, a double far beyond it, and 31536001, one second more than
  // 365 days of 86400 seconds.
  for (const char* timeLeft :
       {"-9223372036854775808", "9223372036854775807", "1e308", "31536001"}) {
    SCOPED_TRACE(timeLeft);
    fake_.setTimeLeft(timeLeft);
    enter();
    run_.advance(3000);  // ticks go on
    EXPECT_FALSE(run_.findText("TIME LEFT")) << "drawn as a reply without time_left";
    EXPECT_TRUE(consoleHas("time_left is not a whole number of seconds"));
    // Leaving the scene lets the next enter() open it anew and ask for the info with the next
    // value.
    run_.scene(scenes::worldmap);
    run_.advance(100);
  }
  // The lowest countdown taken: a time already past is drawn as zero, not as a negative time.
  fake_.setTimeLeft("-31536000");
  enter();
  run_.advance(2000);
  EXPECT_TRUE(run_.findText("TIME LEFT"));
  EXPECT_TRUE(run_.findText("0:00:00"));
}

TEST_F(ExhibitionFigures, AWinCountIsTakenOnlyAsAWholeNumberInItsRange) {
  // Counts the lines instead of looking for one, because the console keeps those of earlier cases;
  // the difference around enter() belongs to one case.
  const auto refusals = [this] {
    int n = 0;
    for (const auto& line : run_.console()) n += line.find("wincount is not a whole number from 0 to 1000000") != std::string::npos;
    return n;
  };
  struct Case {
    const char* json;
    double stored;  // the count afterwards, from 3
  };
  for (const Case& c : {Case{"1e308", 3}, {"-1", 3}, {"2.5", 3}, {"1000001", 3}, {"9.3e18", 3},
                        {"\"many\"", 3}, {"null", 3}, {"0", 0}, {"1000000", 1000000}, {"\"12\"", 12}}) {
    SCOPED_TRACE(c.json);
    // Set again for each case, since an accepted count replaces it.
    game().setSetting("wincount", 3);
    fake_.setWincount(c.json);
    const int before = refusals();
    enter();
    EXPECT_EQ(game().getSetting("wincount").toNumber(), c.stored);
    // A stored 3 doubles as the mark of a refusal, so no accepted case may use 3 as its count.
    EXPECT_EQ(refusals() - before, c.stored == 3 ? 1 : 0);
    run_.scene(scenes::worldmap);
    run_.advance(100);
  }
}

}  // namespace
}  // namespace vandrel::exhibitions
