/*
 * Plays the exhibitions screen in a running game and answers its requests by hand, for the entry
 * of four warehouse rows, the vote and the prize. A typical test stores rows, enters the scene
 * with an info reply it has shaped, taps by label or node name, reads the bodies sent and answers
 * them. Results are read from the nodes, the requests, the settings and the tables. Temporary
 * SQLite triggers stand in for a full disk and are dropped before the visit that is to succeed.
 */
#include <gtest/gtest.h>

#include "engine/db/sqlite.h"
#include "engine/harness/tree_query.h"
#include "exhibitions/prize_redeem.h"
#include "exhibitions/sent_entry.h"
#include "server/form.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/warehouse_rows.h"
#include "tests/exhibitions/expozal_run.h"

namespace vandrel::exhibitions {
namespace {

// Steps and look-ups shared by the entry, vote and prize tests. A fatal assertion in a helper ends
// that helper, not the test that called it.
class ExhibitionActions : public ExpozalRun {
 protected:
  void openTakePart() {
    ASSERT_TRUE(run().tapText("TAKE PART"));
    advance(50);
    ASSERT_TRUE(named("takePartPopup"));
  }
  // Tells whether an entry can be sent: 1 when it can, 0.3 with a slot empty or a request under
  // way. The popup must be open.
  double submitAlpha() { return named("submitButton")->alpha; }
  // The energy icon beside the vote button's label.
  bool voteShowsEnergy() {
    const engine::Node* popup = named("votePopup");
    return !engine::findAll(eng().display(), [popup](const engine::Node& n) {
              const std::string* p = engine::imagePathOf(n);
              return p && p->find("images/energy") != std::string::npos && n.parent() == popup;
            }).empty();
  }
  // Decodes a sent form body and copies out one value. A missing field reads as an empty string,
  // the same as an empty one.
  std::string field(const std::string& body, const std::string& name) {
    const server::Form form = server::Form::parse(body);
    auto v = form.get(name);
    return v ? std::string(*v) : std::string();
  }
  // Counts by plain SQL, so it includes rows that allRows() leaves out while an entry's fate is
  // open. A failed query gives -1, which no expected count matches.
  int64_t tableRows() {
    auto st = game().db_storage().prepare("SELECT COUNT(*) FROM warehouse");
    return st.step() == engine::db::Statement::Step::Row ? st.int64(0) : -1;
  }
  std::vector<int64_t> rowIds() {
    std::vector<int64_t> ids;
    for (const WarehouseRow& r : game().warehouse().allRows()) ids.push_back(r.id);
    return ids;
  }
  // Four rows of (category, id) (0, 12), (3, 40), (3, 41), (5, 7), chosen into slots out of order.
  void chooseFour() {
    // The arguments are row id, category, dictionary item and durability, which is 6 when left
    // out, as here.
    storeRow(12, 0, 259);
    storeRow(40, 3, 255, 7);
    storeRow(41, 3, 258, 9);
    storeRow(7, 5, 271, 4);
    openTakePart();
    // The slots get 40, 12, 7, 41, which is neither the stored order nor the order sent, so a test
    // can tell them apart.
    ASSERT_TRUE(choose(0, 40));
    ASSERT_TRUE(choose(1, 12));
    ASSERT_TRUE(choose(2, 7));
    ASSERT_TRUE(choose(3, 41));
  }
};

TEST_F(ExhibitionActions, ThreeFilledSlotsKeepSubmitDimmedAndItsTapDoesNothing) {
  signIn();
  enter(exhibitionInfo());
  for (int64_t id : {1, 2, 3}) storeRow(id, 0, 259);
  openTakePart();
  EXPECT_DOUBLE_EQ(submitAlpha(), 0.3);
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(choose(k, k + 1));
  EXPECT_DOUBLE_EQ(submitAlpha(), 0.3);
  ASSERT_TRUE(run().tapText("JOIN"));
  advance(50);
  EXPECT_TRUE(sent("submit_collection").empty());
}

TEST_F(ExhibitionActions, ThePickerOffersNoRowASlotHoldsNorOneWhoseHashFails) {
  signIn();
  enter(exhibitionInfo());
  for (int64_t id : {1, 2, 3, 4}) storeRow(id, id == 4 ? 2 : 0, 259);
  // Changes the meta text but leaves the stored hash as it was, so row 3 no longer verifies and
  // must drop out of the lists below.
  game().db_storage().exec("UPDATE warehouse SET meta = replace(meta, '\"durability\":6', '\"durability\":10') WHERE id = 3");
  openTakePart();
  EXPECT_EQ(offered(0), (std::vector<int64_t>{4, 2, 1})) << "category descending, then id descending";
  ASSERT_TRUE(engine::tapNode(eng(), named("pickerRow:2")));
  advance(50);
  EXPECT_EQ(offered(1), (std::vector<int64_t>{4, 1}));
  ASSERT_TRUE(run().tapImage("close-btn"));  // the picker's
  advance(50);
  EXPECT_EQ(offered(0), (std::vector<int64_t>{4, 1})) << "its own slot's row is held too";
}

TEST_F(ExhibitionActions, AnEntryGoesInRowOrderAndAnAcceptedOneTakesExactlyTheFourRows) {
  signIn();
  enter(exhibitionInfo());
  storeRow(99, 0, 288);  // stays
  chooseFour();
  EXPECT_DOUBLE_EQ(submitAlpha(), 1);
  ASSERT_TRUE(run().tapText("JOIN"));
  advance(50);
  ASSERT_EQ(sent("submit_collection").size(), 1u);
  // One flag for each request of that action: true marks one that is not to be repeated, as a
  // second entry would be wrong.
  EXPECT_EQ(sentOnce("submit_collection"), std::vector<bool>{true});
  EXPECT_EQ(sentOnce("info"), (std::vector<bool>{false})) << "asking may be asked again";
  const std::string body = sent("submit_collection")[0];
  // Pairs of dictionary item and durability, by category and then row id, both descending: row 7
  // (category 5), 41 and 40 (both 3), 12 (0).
  EXPECT_EQ(field(body, "collection_short"), "[[271,4],[258,9],[255,7],[259,6]]");
  auto records = nlohmann::json::parse(field(body, "collection"));
  std::vector<int64_t> ids;
  for (const auto& r : records) ids.push_back(r["id"].get<int64_t>());
  EXPECT_EQ(ids, (std::vector<int64_t>{7, 41, 40, 12}));
  EXPECT_EQ(field(body, "exhibition_id"), "7");
  EXPECT_DOUBLE_EQ(submitAlpha(), 0.3) << "while it is sent";

  ASSERT_TRUE(answer("submit_collection", "ok"));
  EXPECT_EQ(rowIds(), (std::vector<int64_t>{99}));
  EXPECT_FALSE(named("takePartPopup"));
  EXPECT_FALSE(named("entrySlot"));
  EXPECT_EQ(sent("info").size(), 2u) << "the screen asks again";
}

TEST_F(ExhibitionActions, ARefusedEntryDeletesNothingAndLightsSubmitAgain) {
  signIn();
  enter(exhibitionInfo());
  chooseFour();
  // Acceptance is the exact text "ok"; other case, a trailing newline, a message and an empty body
  // all refuse. The slots stay filled, so each round can tap JOIN again at once.
  for (const char* reply : {"OK", "ok\n", "refused: already entered", ""}) {
    ASSERT_TRUE(run().tapText("JOIN"));
    advance(50);
    ASSERT_TRUE(answer("submit_collection", reply));
    EXPECT_EQ(rowIds().size(), 4u) << reply;
    EXPECT_DOUBLE_EQ(submitAlpha(), 1) << reply;
    EXPECT_TRUE(named("takePartPopup")) << reply;
  }
  EXPECT_EQ(sent("submit_collection").size(), 4u);
}

TEST_F(ExhibitionActions, AReplyAfterThePopupWasOpenedAgainRemovesTheRowsThatWereSent) {
  signIn();
  enter(exhibitionInfo());
  storeRow(99, 0, 288);
  chooseFour();
  ASSERT_TRUE(run().tapText("JOIN"));
  advance(50);
  ASSERT_TRUE(run().tapImage("close-btn"));
  advance(50);
  openTakePart();
  // Slot 0 now holds row 99 while the reply is still due. Removing by the slots' present content
  // would take 99 and leave the four that were sent.
  ASSERT_TRUE(choose(0, 99));
  ASSERT_TRUE(answer("submit_collection", "ok"));
  EXPECT_EQ(rowIds(), (std::vector<int64_t>{99}));
}

// The server took the entry but the rows cannot be removed here: the screen does not take it
// as done, the rows stay out of use on record, and the next visit removes them.
TEST_F(ExhibitionActions, AnAcceptedEntryWhoseRowsCannotBeRemovedWaitsForTheNextVisit) {
  signIn();
  enter(exhibitionInfo());
  chooseFour();
  // The ABORT makes the delete fail as a full disk would. A TEMP trigger exists for its own
  // connection alone, so it is made through the game's db_storage().
  ASSERT_TRUE(game().db_storage().exec("CREATE TEMP TRIGGER refuse BEFORE DELETE ON warehouse "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
  ASSERT_TRUE(run().tapText("JOIN"));
  advance(50);
  ASSERT_TRUE(answer("submit_collection", "ok"));
  ASSERT_TRUE(named("takePartPopup")) << "not taken as entered";
  EXPECT_DOUBLE_EQ(submitAlpha(), 1);
  EXPECT_EQ(consoleLinesContaining("could not be removed"), 1);
  EXPECT_FALSE(game().getSetting(kSentEntryKey).isZero());
  EXPECT_TRUE(rowIds().empty()) << "out of use meanwhile";

  ASSERT_TRUE(game().db_storage().exec("DROP TRIGGER refuse"));
  eng().scenes().gotoScene(scenes::worldmap);
  advance(100);
  enter(exhibitionInfo([](Json& i) { i["is_participant"] = 1; }));
  EXPECT_EQ(tableRows(), 0);
  EXPECT_TRUE(game().getSetting(kSentEntryKey).isZero());
}

// The server took the entry and the rows could not be removed: whatever the next info says, the
// rows go then, since the server holds those items. The mark that it took them is on record, or
// kept while the game runs when even that write fails.
TEST_F(ExhibitionActions, AnAcceptedEntryWhoseRowsCannotBeRemovedGoesWhateverTheNextInfoSays) {
  // `info` shapes the reply of the next visit; `markRefused` also makes the write of the
  // acceptance mark fail, so the game has to remember it in memory.
  const struct {
    const char* what;
    std::function<void(Json&)> info;
    bool markRefused;
  } cases[] = {
      {"an info of another exhibition", [](Json& i) { i["id"] = 8; }, false},
      {"an info that says no entry", [](Json& i) { i["is_participant"] = 0; }, false},
      {"a take-back to come", [](Json& i) { i["id"] = 8; i["redeem_available"] = 1; }, false},
      {"no flag", [](Json& i) { i.erase("is_participant"); }, false},
      {"the mark kept while the game runs", [](Json& i) { i["id"] = 8; }, true},
  };
  signIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rounds share one game and chooseFour() stores the same row ids in each, so the table is
    // emptied while no trigger refuses deletes.
    game().db_storage().exec("DELETE FROM warehouse");
    eng().scenes().gotoScene(scenes::worldmap);
    advance(100);
    enter(exhibitionInfo());
    chooseFour();
    ASSERT_TRUE(game().db_storage().exec("CREATE TEMP TRIGGER refuse BEFORE DELETE ON warehouse "
                                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    if (c.markRefused) {
      ASSERT_TRUE(game().db_storage().exec(
          "CREATE TEMP TRIGGER refuseMark BEFORE UPDATE ON settings WHEN NEW.var = "
          "'exhibition_sent' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }
    ASSERT_TRUE(run().tapText("JOIN"));
    advance(50);
    ASSERT_TRUE(answer("submit_collection", "ok"));
    ASSERT_TRUE(game().db_storage().exec("DROP TRIGGER refuse"));
    if (c.markRefused) {
      ASSERT_TRUE(game().db_storage().exec("DROP TRIGGER refuseMark"));
    }
    // The record says "accepted" exactly when the mark could be written. In the last case it does
    // not, so the removal below rests on memory.
    EXPECT_EQ(game().getSetting(kSentEntryKey).toText().find("accepted") != std::string::npos,
              !c.markRefused);

    eng().scenes().gotoScene(scenes::worldmap);
    advance(100);
    enter(exhibitionInfo(c.info));
    // The table itself is counted, since rowIds() was already empty while the rows were out of
    // use.
    EXPECT_EQ(tableRows(), 0) << "the server took them";
    EXPECT_TRUE(rowIds().empty());
    EXPECT_TRUE(game().getSetting(kSentEntryKey).isZero());
  }
}

TEST_F(ExhibitionActions, WithoutIdentityTheSubmitVoteAndPrizeSendNothing) {
  // With redeem_available alone the prize button reads TAKE COLLECTION; with is_winner as well, as
  // in ExhibitionPrize, it reads TAKE PRIZE.
  enter(exhibitionInfo([](Json& i) { i["redeem_available"] = 1; }));
  ASSERT_TRUE(run().tapImage("close-btn"));  // the sign-in warning
  advance(50);
  // Four filled slots leave the missing identity as the reason why JOIN sends nothing.
  chooseFour();
  ASSERT_TRUE(run().tapText("JOIN"));
  ASSERT_TRUE(run().tapImage("close-btn"));
  advance(50);
  ASSERT_TRUE(run().tapText("TAKE COLLECTION"));
  ASSERT_TRUE(run().tapText("Oleg"));
  advance(50);
  ASSERT_TRUE(named("votePopup"));
  ASSERT_TRUE(run().tapText("VOTE 1"));
  advance(50);
  EXPECT_TRUE(sent("submit_collection").empty());
  EXPECT_TRUE(sent("sendVote").empty());
  EXPECT_TRUE(sent("requestRedeem").empty());
}

TEST_F(ExhibitionActions, AVotedEntrysGreyButtonSendsNothingAndAnAcceptedVoteShowsOnReopening) {
  signIn();
  // Oleg's voted flag is the text "1" and Lina's the number 0, so both JSON forms are read.
  enter(exhibitionInfo([](Json& i) { i["participants"] = {participant("Oleg", 11, "1"), participant("Lina", 12, 0)}; }));
  ASSERT_TRUE(run().tapText("Oleg"));
  advance(50);
  EXPECT_TRUE(shows("VOTE ACCEPTED"));
  EXPECT_FALSE(voteShowsEnergy()) << "no \"1\" and no energy icon";
  ASSERT_NE(named("voteButton")->fillEffect(), nullptr);
  EXPECT_EQ(named("voteButton")->fillEffect()->name, "filter.grayscale");
  // The tap's result is not checked: whether or not the button takes it, no vote may go out.
  run().tapText("VOTE ACCEPTED");
  advance(50);
  EXPECT_TRUE(sent("sendVote").empty());
  ASSERT_TRUE(run().tapImage("close-btn"));
  advance(50);

  ASSERT_TRUE(run().tapText("Lina"));
  advance(50);
  EXPECT_TRUE(voteShowsEnergy());
  ASSERT_TRUE(run().tapText("VOTE 1"));
  advance(50);
  ASSERT_EQ(sent("sendVote").size(), 1u);
  EXPECT_EQ(sentOnce("sendVote"), std::vector<bool>{true});
  // The index counts from 1: Lina is second in the list, so it is 2, beside her own id 12.
  EXPECT_EQ(field(sent("sendVote")[0], "collection_index"), "2");
  EXPECT_EQ(field(sent("sendVote")[0], "collection_id"), "12");
  ASSERT_TRUE(answer("sendVote", R"({"result":"ok","collection_index":2})"));
  EXPECT_FALSE(named("votePopup"));
  EXPECT_EQ(stored("energy"), 100) << "a vote costs nothing";

  ASSERT_TRUE(run().tapText("Lina"));
  advance(50);
  EXPECT_TRUE(shows("VOTE ACCEPTED"));
}

// Starts each test signed in, as a winner, on the screen. Energy 10 and reputation 3 are set
// before entering, so a prize of 50 and 25 must give 60 and 28.
class ExhibitionPrize : public ExhibitionActions {
 protected:
  void SetUp() override {
    ExhibitionActions::SetUp();
    signIn();
    game().setSetting("energy", 10);
    game().setSetting("reputation", 3);
    enter(exhibitionInfo([](Json& i) {
      i["is_winner"] = 1;
      i["redeem_available"] = 1;
    }));
  }
  // Plays one redeem from tap to answer. The last flag is read because a test may redeem more than
  // once.
  void redeem(const Json& reply) {
    ASSERT_TRUE(run().tapText("TAKE PRIZE"));
    advance(50);
    EXPECT_EQ(sentOnce("requestRedeem").back(), true);
    ASSERT_TRUE(answer("requestRedeem", reply.dump()));
  }
  int64_t trophies() {
    auto st = game().db_storage().prepare("SELECT COUNT(*) FROM trophies");
    st.step();
    return st.int64(0);
  }
};

TEST_F(ExhibitionPrize, ATrophyWithoutItemsAddsTheFiguresButNoTrophy) {
  // There is a trophy id but no `items` key, and without that key no trophy is given.
  redeem({{"result", "ok"}, {"energy", 50}, {"reputation", 25}, {"trophy", 5}});
  EXPECT_EQ(stored("energy"), 60);
  EXPECT_EQ(stored("reputation"), 28);
  EXPECT_EQ(trophies(), 0);
  EXPECT_EQ(sent("info").size(), 2u);
}

TEST_F(ExhibitionPrize, AnEmptyItemsListAddsTheTrophyOnceAndNoRow) {
  // `items` is JSON text inside the JSON reply, so an empty list is the string "[]". Its presence
  // is enough for the trophy.
  redeem({{"result", "ok"}, {"energy", 50}, {"items", "[]"}, {"trophy", 5}});
  EXPECT_EQ(trophies(), 1);
  EXPECT_TRUE(rowIds().empty());
  EXPECT_EQ(stored("reputation"), 3) << "a missing reputation counts 0";
  // The same trophy id must not add a second trophy, and the missing energy adds 0, so the total
  // stays 60.
  redeem({{"result", "ok"}, {"items", "[]"}, {"trophy", 5}});
  EXPECT_EQ(trophies(), 1);
  EXPECT_EQ(stored("energy"), 60);
}

TEST_F(ExhibitionPrize, TwoRecordsBecomeTwoRowsEachWithItsOwnHash) {
  const std::string a = R"({"id":259,"name":"TV","category":3,"item_id":259,"durability":8,"quality":3})";
  const std::string b = R"({"id":255,"category":3,"item_id":255,"durability":6})";
  redeem({{"result", "ok"}, {"energy", 50}, {"reputation", 25}, {"items", "[" + a + "," + b + "]"}, {"trophy", 7}});
  const auto rows = game().warehouse().rowsOf(3);
  ASSERT_EQ(rows.size(), 2u);
  // Meta is the sent text byte for byte. Writing it anew with sorted keys would put category
  // before id and fail here.
  EXPECT_EQ(rows[0].meta, a);
  EXPECT_EQ(rows[1].meta, b);
  EXPECT_EQ(rows[0].item_id, 259);
  EXPECT_NE(rows[0].hash, rows[1].hash);
  EXPECT_TRUE(game().warehouse().verifies(rows[0]));
  EXPECT_TRUE(game().warehouse().verifies(rows[1]));
  EXPECT_EQ(game().warehouse().countVerified(3), 2);
  EXPECT_EQ(trophies(), 1);
}

// The server has handed the prize out, but it cannot be written here: it is kept, on record
// or (when even that write fails) while the game runs, and the next visit stores it once.
TEST_F(ExhibitionPrize, APrizeThatCannotBeWrittenIsKeptAndStoredAtTheNextVisit) {
  const std::string a = R"({"id":259,"name":"TV","category":3,"item_id":259,"durability":8,"quality":3})";
  const struct {
    const char* what;
    const char* alsoRefused;  // a trigger's condition on the settings written, or none
  } cases[] = {{"kept on record", nullptr},
               {"kept while the game runs", "NEW.var = 'exhibition_prize'"}};
  // Running totals over the rounds, which share one game: energy goes 10, 60, 110 and reputation
  // 3, 28, 53.
  int64_t energy = 10, reputation = 3;
  // Rounds begun so far, and so the expected number of each console message, as the lines pile up.
  int kept = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp has made the first visit already; a later round needs a new info that offers a prize.
    if (kept > 0) {
      eng().scenes().gotoScene(scenes::worldmap);
      advance(100);
      enter(exhibitionInfo([](Json& i) {
        i["is_winner"] = 1;
        i["redeem_available"] = 1;
      }));
    }
    ++kept;
    ASSERT_TRUE(game().db_storage().exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON warehouse "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    if (c.alsoRefused) {
      ASSERT_TRUE(game().db_storage().exec(
          std::string("CREATE TEMP TRIGGER refuseRecord BEFORE INSERT ON settings WHEN ") + c.alsoRefused +
          " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }
    redeem({{"result", "ok"}, {"energy", 50}, {"reputation", 25}, {"items", "[" + a + "]"}, {"trophy", 7}});
    // Energy could still be written, yet it must stay: the prize is stored whole or not at all.
    EXPECT_EQ(stored("energy"), energy) << "nothing of it yet";
    EXPECT_EQ(consoleLinesContaining("the prize could not be stored; it is kept for the next visit"), kept);
    EXPECT_EQ(game().getSetting(kKeptPrizeKey).isZero(), c.alsoRefused != nullptr);
    ASSERT_TRUE(game().db_storage().exec("DROP TRIGGER refuse"));
    if (c.alsoRefused) {
      ASSERT_TRUE(game().db_storage().exec("DROP TRIGGER refuseRecord"));
    }

    // The first visit stores the kept prize; the second shows that it is not paid again.
    for (int visit = 0; visit < 2; ++visit) {
      eng().scenes().gotoScene(scenes::worldmap);
      advance(100);
      enter(exhibitionInfo());
    }
    energy += 50;
    reputation += 25;
    EXPECT_EQ(stored("energy"), energy) << "once";
    EXPECT_EQ(stored("reputation"), reputation);
    // One row a round, so 1 and then 2, while the trophies stay at 1 because both prizes carry
    // trophy 7.
    EXPECT_EQ(game().warehouse().rowsOf(3).size(), c.alsoRefused ? 2u : 1u);
    EXPECT_EQ(trophies(), 1);
    EXPECT_TRUE(game().getSetting(kKeptPrizeKey).isZero());
    EXPECT_EQ(consoleLinesContaining("kept from an earlier visit is stored now"), kept);
  }
}

// One prize is kept at a time: while one handed out waits to be stored, the prize button asks
// for no other, so a second that could not be written either never takes the first one's place.
TEST_F(ExhibitionPrize, NoRedeemIsAskedForWhileAPrizeWaitsToBeStored) {
  const std::string a = R"({"id":259,"name":"TV","category":3,"item_id":259,"durability":8,"quality":3})";
  // The info still offers a prize on each visit, so a tap that sends nothing is due to the waiting
  // prize.
  const auto visit = [this] {
    eng().scenes().gotoScene(scenes::worldmap);
    advance(100);
    enter(exhibitionInfo([](Json& i) {
      i["is_winner"] = 1;
      i["redeem_available"] = 1;
    }));
  };
  ASSERT_TRUE(game().db_storage().exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON warehouse "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
  redeem({{"result", "ok"}, {"energy", 50}, {"reputation", 25}, {"items", "[" + a + "]"}, {"trophy", 7}});
  ASSERT_FALSE(game().getSetting(kKeptPrizeKey).isZero());
  visit();
  EXPECT_EQ(consoleLinesContaining("kept from an earlier visit still could not be stored"), 1);
  const size_t asked = sent("requestRedeem").size();
  ASSERT_TRUE(run().tapText("TAKE PRIZE"));
  advance(50);
  EXPECT_EQ(sent("requestRedeem").size(), asked) << "nothing is sent";
  EXPECT_EQ(consoleLinesContaining("a prize handed out earlier still waits to be stored"), 1);

  ASSERT_TRUE(game().db_storage().exec("DROP TRIGGER refuse"));
  // With inserts working again, entering stores the first prize, and that frees the button for
  // another request.
  visit();
  EXPECT_EQ(stored("energy"), 60) << "the first prize, once";
  EXPECT_EQ(stored("reputation"), 28);
  EXPECT_EQ(game().warehouse().rowsOf(3).size(), 1u);
  EXPECT_EQ(trophies(), 1);
  ASSERT_TRUE(run().tapText("TAKE PRIZE"));
  advance(50);
  EXPECT_EQ(sent("requestRedeem").size(), asked + 1) << "asked again once it is stored";
}

TEST_F(ExhibitionPrize, ARefusedOrMalformedRedeemChangesNothing) {
  // Answered without redeem(), whose dump() would turn "not json" into a quoted JSON string. The
  // refusal carries energy 50, which must not be added.
  for (const char* body : {R"({"result":"refused","energy":50})", "not json", ""}) {
    ASSERT_TRUE(run().tapText("TAKE PRIZE"));
    advance(50);
    ASSERT_TRUE(answer("requestRedeem", body));
  }
  EXPECT_EQ(stored("energy"), 10);
  EXPECT_EQ(trophies(), 0);
  // The one info is from SetUp's visit: a failed redeem does not make the screen ask again.
  EXPECT_EQ(sent("info").size(), 1u);
}

}  // namespace
}  // namespace vandrel::exhibitions
