// What an entry sent is kept from just before its post until the game knows whether the server
// holds it: an answer settles it at once, and without one the next visit's exhibition info does,
// so the items entered can never stay in the warehouse while the server holds them.
#include "exhibitions/sent_entry.h"

#include <gtest/gtest.h>

#include "engine/db/sqlite.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/warehouse_rows.h"
#include "tests/exhibitions/expozal_run.h"

namespace vandrel::exhibitions {
namespace {

class SentEntryTest : public ExpozalRun {
 protected:
  // Four rows entered into exhibition 7 (which the default info runs), sent and waiting.
  void sendFour() {
    signIn();
    storeRow(12, 0, 259);
    storeRow(40, 3, 255, 7);
    storeRow(41, 3, 258, 9);
    storeRow(7, 5, 271, 4);
    visit(exhibitionInfo());
    ASSERT_TRUE(run().tapText("TAKE PART"));
    advance(50);
    for (int k = 0; k < 4; ++k)
      ASSERT_TRUE(choose(k, std::vector<int64_t>{12, 40, 41, 7}[static_cast<size_t>(k)]));
    submit();
  }
  void submit() {
    ASSERT_TRUE(run().tapText("JOIN"));
    advance(50);
  }
  // The latest entry gets no answer at all.
  void loseAnswer() {
    auto& http = *run().recordedHttp();
    for (size_t i = http.sent().size(); i-- > 0;)
      if (!http.sent()[i].answered &&
          http.sent()[i].request.body.rfind("action=submit_collection&", 0) == 0) {
        ASSERT_TRUE(http.fail(i));
        advance(50);
        return;
      }
    FAIL() << "no entry waits";
  }
  std::string record() { return game().getSetting(kSentEntryKey).toText(); }
  // The rows the table holds, and those the rest of the game sees.
  size_t rows() {
    auto st = game().db_storage().prepare("SELECT COUNT(*) FROM warehouse");
    return st.step() == engine::db::Statement::Step::Row ? static_cast<size_t>(st.int64(0)) : 0;
  }
  size_t visible() { return game().warehouse().allRows().size(); }
  // The player comes back to the exhibitions.
  void visit(const Json& info) {
    eng().scenes().gotoScene(scenes::worldmap);
    advance(100);
    enter(info);
  }
};

TEST_F(SentEntryTest, TheRecordIsWrittenBeforeThePostAndGoesWithTheAnswer) {
  sendFour();
  EXPECT_EQ(record(), R"({"exhibition":"7","rows":[7,41,40,12]})") << "in the order sent";
  ASSERT_TRUE(answer("submit_collection", "ok"));
  EXPECT_EQ(rows(), 0u);
  EXPECT_EQ(record(), "0") << "gone with the rows, in the same action";

  sendFour();
  ASSERT_TRUE(answer("submit_collection", "refused"));
  EXPECT_EQ(rows(), 4u);
  EXPECT_EQ(record(), "0") << "a refusal lets its own record go";
}

TEST_F(SentEntryTest, WithoutAnAnswerTheNextVisitSettlesWhatWasSent) {
  const struct {
    const char* what;
    std::function<void(Json&)> info;
    size_t rowsLeft;
    bool recordLeft;
  } cases[] = {
      {"the server holds it", [](Json& i) { i["is_participant"] = 1; }, 0, false},
      {"the server does not", [](Json&) {}, 4, false},
      {"that exhibition is over", [](Json& i) { i["id"] = 8; }, 4, false},
      {"it is over and a take-back is to come",
       [](Json& i) {
         i["id"] = 8;
         i["redeem_available"] = 1;
       },
       4, true},
      {"a flag as text tells nothing", [](Json& i) { i["is_participant"] = "1"; }, 4, true},
      {"no flag tells nothing", [](Json& i) { i.erase("is_participant"); }, 4, true},
      {"no id tells nothing",
       [](Json& i) {
         i.erase("id");
         i["is_participant"] = 1;
       },
       4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game().db_storage().exec("DELETE FROM warehouse");
    game().settings().removeSetting(kSentEntryKey);
    sendFour();
    loseAnswer();
    EXPECT_EQ(rows(), 4u) << "nothing is known yet";
    EXPECT_EQ(visible(), 0u) << "nor are they the player's to use";
    EXPECT_NE(record(), "0");
    visit(exhibitionInfo(c.info));
    EXPECT_EQ(rows(), c.rowsLeft);
    EXPECT_EQ(record() != "0", c.recordLeft);
    EXPECT_EQ(visible(), c.recordLeft ? 0u : c.rowsLeft);
  }
}

// The exhibition entered is over before the next visit: the take-back tells whether the server
// held the entry. Items that include the four (a winner's prize holds the entry too) take the
// held rows out as they come in; others leave the record to the next info.
TEST_F(SentEntryTest, ATakeBackOfTheEntrySentWithoutAnAnswerTakesItsHeldRowsOut) {
  // A take-back record of a dictionary item, in the dictionary's category.
  const auto handedBack = [this](int64_t itemId, int64_t durability) {
    auto st = game().db_storage_dict().prepare("SELECT category FROM items WHERE id = ?1");
    st.bind(1, itemId);
    EXPECT_EQ(st.step(), engine::db::Statement::Step::Row);
    return Json{{"id", itemId}, {"category", st.int64(0)}, {"item_id", itemId}, {"durability", durability}};
  };
  const Json four = {handedBack(259, 6), handedBack(255, 7), handedBack(258, 9), handedBack(271, 4)};
  Json five = four;
  five.push_back(handedBack(288, 3));
  Json otherDurability = four;
  otherDurability[2]["durability"] = 8;
  const struct {
    const char* what;
    Json items;
    bool winner;
    bool heldOut;
  } cases[] = {
      {"the four handed back", four, false, true},
      {"a prize with the four and one more", five, true, true},
      {"one of another durability", otherDurability, false, false},
      {"three of them", Json{four[0], four[1], four[3]}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game().db_storage().exec("DELETE FROM warehouse");
    game().settings().removeSetting(kSentEntryKey);
    const char* said = "the take-back hands back the entry sent";
    const int saidBefore = consoleLinesContaining(said);
    sendFour();
    loseAnswer();
    const auto over = [&c](bool redeem) {
      return exhibitionInfo([&](Json& i) {
        i["id"] = 8;
        i["is_winner"] = c.winner ? 1 : 0;
        i["redeem_available"] = redeem ? 1 : 0;
      });
    };
    visit(over(true));
    ASSERT_NE(record(), "0") << "waits for the take-back";
    ASSERT_TRUE(run().tapText(c.winner ? "TAKE PRIZE" : "TAKE COLLECTION"));
    advance(50);
    ASSERT_TRUE(answer("requestRedeem", Json{{"result", "ok"}, {"energy", 0}, {"reputation", 0},
                                             {"items", c.items.dump()}}
                                            .dump()));
    const size_t back = c.items.size();
    EXPECT_EQ(rows(), back + (c.heldOut ? 0 : 4));
    EXPECT_EQ(visible(), back);
    EXPECT_EQ(record() == "0", c.heldOut);
    EXPECT_EQ(consoleLinesContaining(said) - saidBefore, c.heldOut ? 1 : 0);

    visit(over(false));
    EXPECT_EQ(record(), "0");
    EXPECT_EQ(rows(), back + (c.heldOut ? 0 : 4));
    EXPECT_EQ(visible(), rows()) << "no take-back is left: the rows stay";
  }
}

// One record keeps one entry: while an earlier one waits for its take-back, an entry to the
// exhibition now running is not sent.
TEST_F(SentEntryTest, AnEntryWaitsWhileAnEarlierOneWaitsForItsTakeBack) {
  sendFour();
  loseAnswer();
  visit(exhibitionInfo([](Json& i) {
    i["id"] = 8;
    i["redeem_available"] = 1;
  }));
  for (int64_t id : {50, 51, 52, 53}) storeRow(id, 0, 500);
  const size_t posts = sent("submit_collection").size();
  ASSERT_TRUE(run().tapText("TAKE PART"));
  advance(50);
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(choose(k, 50 + k));
  submit();
  EXPECT_EQ(sent("submit_collection").size(), posts) << "nothing is sent";
  EXPECT_EQ(consoleLinesContaining("waits for its take-back; this one is not sent"), 1);
  EXPECT_EQ(record(), R"({"exhibition":"7","rows":[7,41,40,12]})");
  EXPECT_EQ(visible(), 4u);
}

// Nor is one sent while an earlier entry to the same exhibition waits for its answer: its rows
// would not be held, and an "ok" for it would drop the first record with the first rows.
TEST_F(SentEntryTest, NoOtherEntryIsSentWhileTheFirstWaitsForItsAnswer) {
  sendFour();
  loseAnswer();
  const size_t posts = sent("submit_collection").size();
  submit();  // the same four again: they wait on the first entry's answer
  EXPECT_EQ(sent("submit_collection").size(), posts) << "nothing is sent";
  EXPECT_EQ(consoleLinesContaining("a chosen item is no longer in the warehouse"), 1);

  // Four others wait too, and the first record stays as it was.
  for (int64_t id : {50, 51, 52, 53}) storeRow(id, 0, 500);
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(choose(k, 50 + k));
  submit();
  EXPECT_EQ(sent("submit_collection").size(), posts) << "nothing is sent";
  EXPECT_EQ(consoleLinesContaining("exhibition 7 waits for its answer; this one is not sent"), 1);
  EXPECT_EQ(record(), R"({"exhibition":"7","rows":[7,41,40,12]})");
  EXPECT_EQ(rows(), 8u);
  EXPECT_EQ(visible(), 4u) << "the others stay the player's";

  // The server took the first entry: once the info says so, the others can go, and a refusal
  // of them keeps them.
  visit(exhibitionInfo([](Json& i) { i["is_participant"] = 1; }));
  EXPECT_EQ(rows(), 4u);
  EXPECT_EQ(visible(), 4u);
  EXPECT_EQ(record(), "0");
  visit(exhibitionInfo());
  ASSERT_TRUE(run().tapText("TAKE PART"));
  advance(50);
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(choose(k, 50 + k));
  submit();
  EXPECT_EQ(sent("submit_collection").size(), posts + 1);
  ASSERT_TRUE(answer("submit_collection", "refused"));
  EXPECT_EQ(visible(), 4u);
  EXPECT_EQ(record(), "0");
}

// An info may have left the server before the entry reached it: while the entry's own answer
// is on its way, no info settles the record, whatever it says; the answer does, or, when it is
// lost, the next info after it.
TEST_F(SentEntryTest, NoInfoSettlesAnEntryWhoseAnswerIsStillOnItsWay) {
  const struct {
    const char* what;
    bool answerLost;
  } cases[] = {{"the answer comes", false}, {"the answer is lost", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game().db_storage().exec("DELETE FROM warehouse");
    game().settings().removeSetting(kSentEntryKey);
    const char* said = "still waits for its answer; this info does not settle it";
    const int saidBefore = consoleLinesContaining(said);
    sendFour();
    visit(exhibitionInfo());  // "no entry of the player's", from before the entry came
    EXPECT_NE(record(), "0");
    EXPECT_EQ(rows(), 4u);
    EXPECT_EQ(visible(), 0u) << "the rows stay out of use";
    EXPECT_EQ(consoleLinesContaining(said) - saidBefore, 1);
    if (c.answerLost) {
      loseAnswer();
      visit(exhibitionInfo([](Json& i) { i["is_participant"] = 1; }));
    } else {
      ASSERT_TRUE(answer("submit_collection", "ok"));
    }
    EXPECT_EQ(rows(), 0u);
    EXPECT_EQ(record(), "0");
  }
}

// The rows of an entry waiting for its answer are out of every read of the warehouse: the
// picker, the lists and counts, the first row of an item the daily buyer sells; and nothing but
// the answer removes or rewrites them.
TEST_F(SentEntryTest, TheRowsOfAnEntryWaitingForItsAnswerAreOutOfEveryOtherRead) {
  sendFour();
  storeRow(99, 0, 288);
  WarehouseRows& w = game().warehouse();
  ASSERT_TRUE(run().tapImage("close-btn"));
  advance(50);
  ASSERT_TRUE(run().tapText("TAKE PART"));
  advance(50);
  EXPECT_EQ(offered(0), std::vector<int64_t>{99}) << "the picker";
  EXPECT_EQ(w.rowsOf(0).size(), 1u);
  EXPECT_TRUE(w.rowsOf(3).empty());
  EXPECT_EQ(w.countVerified(0), 1);
  EXPECT_FALSE(w.firstRowOf(259)) << "the daily buyer's row";
  EXPECT_EQ(w.firstRowOf(288), 99);
  EXPECT_FALSE(w.remove(12)) << "no sale or drop";
  ItemMeta meta;
  meta.id = 259;
  EXPECT_FALSE(w.rewrite(12, meta)) << "no repair";
  EXPECT_EQ(rows(), 5u);

  ASSERT_TRUE(answer("submit_collection", "ok"));
  EXPECT_EQ(rows(), 1u);
  EXPECT_EQ(visible(), 1u);
}

TEST_F(SentEntryTest, ADamagedRecordIsDroppedAndChangesNothing) {
  signIn();
  storeRow(12, 0, 259);
  game().setSetting(kSentEntryKey, R"({"exhibition":"7","rows":[12,"x"]})");
  enter(exhibitionInfo([](Json& i) { i["is_participant"] = 1; }));
  EXPECT_EQ(rows(), 1u);
  EXPECT_EQ(record(), "0");
  EXPECT_EQ(consoleLinesContaining("the record of an entry sent is damaged"), 1);
}

}  // namespace
}  // namespace vandrel::exhibitions
