#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/db/sqlite.h"
#include "engine/harness/tree_query.h"
#include "exhibitions/exhibition_requests.h"
#include "exhibitions/sent_entry.h"
#include "shell/scene_names.h"
#include "shell/services/warehouse_rows.h"
#include "support/reply_hold_proxy.h"
#include "support/server_process.h"
#include "tests/exhibitions/expozal_run.h"
#include "tests/server/server_fixture.h"

namespace vandrel::exhibitions {
namespace {

using Json = nlohmann::json;

// The game against the real stand-in server: an entry, a vote, the end of the exhibition and
// the prize, as a player reaches them from the world map. The game talks to the server through
// a proxy that can hold the server's answers back.
class ExhibitionPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.ready()) << server_.process().err();
    testing_support::GameOptions o;
    o.developerDevices = {{o.deviceId, "menu"}};
    o.serverAddress = proxy_.address();
    o.realNetwork = true;
    o.walkWebPages = true;
    ASSERT_TRUE(run_.start(o));
    run_.advance(20);
    game().setSetting("tutorial_step", -1);
    game().db_storage().exec("DELETE FROM warehouse");
    // Signed in through the stand-in's VK sign-in, as the friends scene does it.
    run_.engine().scenes().gotoScene(scenes::friends);
    step();
    ASSERT_TRUE(tapNamed("vkLogin"));
    step();
    ASSERT_EQ(game().getSetting("vk").toInt(), 777);
  }
  Game& game() { return run_.game(); }
  void step(int64_t ms = 100) {
    run_.advance(ms);
    ASSERT_TRUE(run_.settle());
    run_.advance(ms);
    ASSERT_TRUE(run_.settle());
    run_.advance(ms);
  }
  void fromTheMap() {
    run_.engine().scenes().gotoScene(scenes::worldmap);
    step();
    ASSERT_TRUE(run_.tapText("EXHIBITIONS"));
    step();
    ASSERT_EQ(run_.currentScene(), scenes::expozal);
  }
  bool tapNamed(const std::string& name) {
    engine::Node* n = engine::findByName(run_.engine().display(), name);
    return n && engine::tapNode(run_.engine(), n);
  }
  server_tests::Reply gateway(const std::string& body) {
    return server_tests::post(server_.httpPort(), kGatewayPath, body, "Brenvolt Network Agent/1.00");
  }
  // The stand-in's clock is the machine's; the test ends the running exhibition in its file.
  void endTheExhibition() {
    auto db = engine::db::Database::open(dir_.path() + "/server.db", engine::db::Database::Mode::ReadWriteCreate);
    ASSERT_TRUE(db.db);
    ASSERT_TRUE(db.db->exec("UPDATE exhibitions SET ends_at = 0 WHERE finished = 0"));
  }
  std::vector<engine::Node*> entrySlots() {
    return engine::findAll(run_.engine().display(), [](const engine::Node& n) { return n.name == "entrySlot"; });
  }
  // Warehouse rows of those dictionary items, each at durability 7.
  std::vector<int64_t> storeItems(const std::vector<int64_t>& itemIds) {
    std::vector<int64_t> stored;
    for (int64_t id : itemIds) {
      auto st = game().db_storage_dict().prepare(std::string("SELECT ") + kItemRecordColumns + " FROM items WHERE id = ?1");
      st.bind(1, id);
      EXPECT_EQ(st.step(), engine::db::Statement::Step::Row);
      ItemMeta m = metaOf(readItemRecord(st));
      m.durability = 7;
      stored.push_back(*game().warehouse().insert(m));
    }
    return stored;
  }
  // Fills the take-part popup's four slots with those rows.
  void chooseFour(const std::vector<int64_t>& rows) {
    ASSERT_TRUE(run_.tapText("TAKE PART"));
    step();
    for (int k = 0; k < 4; ++k) {
      ASSERT_TRUE(engine::tapNode(run_.engine(), entrySlots()[static_cast<size_t>(k)]));
      step();
      ASSERT_TRUE(tapNamed("pickerRow:" + std::to_string(rows[static_cast<size_t>(k)])));
      step();
    }
  }
  // A warehouse of just those items, and the take-part popup filled with the first four; the
  // exhibition ends first when asked (the server then refuses the entry).
  void chooseFourOf(const std::vector<int64_t>& itemIds, bool endFirst) {
    game().db_storage().exec("DELETE FROM warehouse");
    const std::vector<int64_t> stored = storeItems(itemIds);
    fromTheMap();
    chooseFour(stored);
    if (endFirst) endTheExhibition();
  }
  // Taps the text with the server's answer held back until it has come to the proxy.
  void tapHeld(const std::string& text) {
    proxy_.hold();
    ASSERT_TRUE(run_.tapText(text));
    ASSERT_TRUE(proxy_.waitForHeldReply([&] { run_.advance(16); })) << "the server answered";
  }
  // Taps the text with the server's answer held back, then leaves the screen by its menu button
  // (after the buttons first), and only then lets the answer through.
  void tapAndLeaveBeforeTheReply(const std::string& text, const std::vector<std::string>& firstImages = {}) {
    tapHeld(text);
    for (const std::string& image : firstImages) ASSERT_TRUE(run_.tapImage(image));
    ASSERT_TRUE(run_.tapImage("menu-btn"));
    run_.advance(100);
    ASSERT_EQ(run_.currentScene(), scenes::worldmap);
    proxy_.release();
    step();
  }
  int64_t count(const std::string& sql) {
    auto st = game().db_storage().prepare(sql);
    return st.valid() && st.step() == engine::db::Statement::Step::Row ? st.int64(0) : -1;
  }
  // The item ids of the warehouse, in row order, each row verifying.
  std::vector<int64_t> itemsStored() {
    std::vector<int64_t> out;
    for (const WarehouseRow& r : game().warehouse().allRows()) {
      EXPECT_TRUE(game().warehouse().verifies(r)) << r.id;
      out.push_back(r.item_id);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  testing_support::TempDir dir_;
  testing_support::ServerProcess server_{VANDREL_SERVER_EXE, {"--db", dir_.path() + "/server.db"}};
  testing_support::ReplyHoldProxy proxy_{server_.httpPort()};
  testing_support::GameRun run_{dir_.path() + "/game"};
};

TEST_F(ExhibitionPlay, EnterVoteWinAndTakeThePrizeIntoTheWarehouse) {
  const std::vector<int64_t> stored = storeItems({259, 255, 258, 271, 288});

  fromTheMap();
  EXPECT_TRUE(run_.findText("#2"));
  EXPECT_TRUE(run_.findText("Oleg"));

  // Four of the five items go in.
  chooseFour(stored);
  ASSERT_TRUE(run_.tapText("JOIN"));
  step();
  EXPECT_EQ(game().warehouse().allRows().size(), 1u);
  EXPECT_TRUE(run_.findText("Alex Morgan")) << "the entry is in the strip";
  EXPECT_DOUBLE_EQ(engine::findByName(run_.engine().display(), "takePartButton")->alpha, 0.3);

  // A vote for a seeded entry, shown as cast on reopening.
  ASSERT_TRUE(run_.tapText("Oleg"));
  step();
  ASSERT_TRUE(run_.tapText("VOTE 1"));
  step();
  ASSERT_TRUE(run_.tapText("Oleg"));
  step();
  EXPECT_TRUE(run_.findText("VOTE ACCEPTED"));
  ASSERT_TRUE(run_.tapImage("close-btn"));
  step();

  // Other players vote for the entry, and the exhibition ends.
  const Json info = Json::parse(gateway("action=info&vk=0&gc=0&gp=0&username=x").body);
  const Json mine = info["participants"].back();
  ASSERT_EQ(mine[0], "Alex Morgan");
  for (int voter = 1; voter <= 6; ++voter)
    gateway("action=sendVote&exhibition_id=2&collection_index=" + std::to_string(info["participants"].size()) +
            "&collection_id=" + mine[1].dump() + "&vk=" + std::to_string(voter) + "&gc=0&gp=0&username=v");
  endTheExhibition();

  ASSERT_TRUE(run_.tapImage("menu-btn"));
  step();
  fromTheMap();
  EXPECT_TRUE(run_.findText("#3"));
  EXPECT_TRUE(run_.findText("Alex Morgan")) << "the last winner";
  const int64_t energy = game().getSetting("energy").toInt();
  ASSERT_TRUE(run_.tapText("TAKE PRIZE"));
  step();
  EXPECT_EQ(game().getSetting("energy").toInt(), energy + 50);
  EXPECT_EQ(game().warehouse().allRows().size(), 5u);
  for (const WarehouseRow& r : game().warehouse().allRows()) EXPECT_TRUE(game().warehouse().verifies(r));
  EXPECT_DOUBLE_EQ(engine::findByName(run_.engine().display(), "prizeButton")->alpha, 0.3) << "taken";

  run_.engine().scenes().gotoScene(scenes::warehouse);
  step();
  EXPECT_TRUE(run_.findText("#2")) << "the trophies panel's cup";
}

TEST_F(ExhibitionPlay, AnEntryTheServerTookLeavesTheWarehouseThoughTheScreenWentFirst) {
  const std::vector<int64_t> stored = storeItems({259, 255, 258, 271, 288});
  fromTheMap();
  chooseFour(stored);
  tapAndLeaveBeforeTheReply("JOIN", {"close-btn"});
  EXPECT_EQ(itemsStored(), std::vector<int64_t>{288}) << "the four sent rows have gone";

  // The exhibition ends without a vote for the entry: the items come back, once.
  endTheExhibition();
  fromTheMap();
  ASSERT_TRUE(run_.findText("TAKE COLLECTION"));
  ASSERT_TRUE(run_.tapText("TAKE COLLECTION"));
  step();
  EXPECT_EQ(itemsStored(), (std::vector<int64_t>{255, 258, 259, 271, 288}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM trophies"), 0);

  ASSERT_TRUE(run_.tapImage("menu-btn"));
  step();
  fromTheMap();
  EXPECT_DOUBLE_EQ(engine::findByName(run_.engine().display(), "prizeButton")->alpha, 0.3);
  run_.tapText("TAKE COLLECTION");
  step();
  EXPECT_EQ(itemsStored().size(), 5u) << "nothing more";
}

TEST_F(ExhibitionPlay, APrizeTheServerHandedOutIsKeptThoughTheScreenWentFirst) {
  const std::vector<int64_t> stored = storeItems({259, 255, 258, 271});
  fromTheMap();
  chooseFour(stored);
  ASSERT_TRUE(run_.tapText("JOIN"));
  step();
  ASSERT_TRUE(game().warehouse().allRows().empty());
  const Json info = Json::parse(gateway("action=info&vk=0&gc=0&gp=0&username=x").body);
  for (int voter = 1; voter <= 6; ++voter)
    gateway("action=sendVote&exhibition_id=2&collection_index=" + std::to_string(info["participants"].size()) +
            "&collection_id=" + info["participants"].back()[1].dump() + "&vk=" + std::to_string(voter) +
            "&gc=0&gp=0&username=v");
  endTheExhibition();
  ASSERT_TRUE(run_.tapImage("menu-btn"));
  step();

  fromTheMap();
  const int64_t energy = game().getSetting("energy").toInt(), reputation = game().getSetting("reputation").toInt();
  tapAndLeaveBeforeTheReply("TAKE PRIZE");
  EXPECT_EQ(game().getSetting("energy").toInt(), energy + 50);
  EXPECT_EQ(game().getSetting("reputation").toInt(), reputation + 25);
  EXPECT_EQ(itemsStored(), (std::vector<int64_t>{255, 258, 259, 271}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM trophies WHERE id = 2"), 1);

  // A second visit pays nothing more.
  fromTheMap();
  EXPECT_DOUBLE_EQ(engine::findByName(run_.engine().display(), "prizeButton")->alpha, 0.3);
  run_.tapText("TAKE PRIZE");
  step();
  EXPECT_EQ(game().getSetting("energy").toInt(), energy + 50);
  EXPECT_EQ(game().getSetting("reputation").toInt(), reputation + 25);
  EXPECT_EQ(itemsStored().size(), 4u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM trophies"), 1);
}

// The answer to an entry is lost, and the exhibition is over before the next visit, so its info
// cannot tell whether the server took the entry. Taken: the items wait out of the warehouse for
// the take-back, which brings each back once. Not taken (the exhibition had ended, and the
// refusal was lost): no take-back is to come, and the items are there again.
TEST_F(ExhibitionPlay, AnEntryWhoseAnswerWasLostComesBackOnceWhenItsExhibitionIsOver) {
  for (const bool taken : {true, false}) {
    SCOPED_TRACE(taken ? "taken" : "not taken");
    chooseFourOf({259, 255, 258, 271, 288}, !taken);
    proxy_.closeIdle();
    tapHeld("JOIN");
    proxy_.drop();
    step();
    EXPECT_EQ(itemsStored(), std::vector<int64_t>{288}) << "what became of them is not known";
    EXPECT_EQ(count("SELECT COUNT(*) FROM warehouse"), 5);
    ASSERT_FALSE(game().getSetting(kSentEntryKey).isZero());
    ASSERT_TRUE(run_.tapImage("close-btn"));
    ASSERT_TRUE(run_.tapImage("menu-btn"));
    step();
    if (taken) endTheExhibition();

    fromTheMap();
    if (taken) {
      EXPECT_EQ(itemsStored(), std::vector<int64_t>{288}) << "the take-back is to come";
      ASSERT_TRUE(run_.tapText("TAKE COLLECTION"));
      step();
    }
    EXPECT_EQ(itemsStored(), (std::vector<int64_t>{255, 258, 259, 271, 288}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM warehouse"), 5) << "each item once";
    EXPECT_TRUE(game().getSetting(kSentEntryKey).isZero());

    ASSERT_TRUE(run_.tapImage("menu-btn"));
    step();
    fromTheMap();
    EXPECT_DOUBLE_EQ(engine::findByName(run_.engine().display(), "prizeButton")->alpha, 0.3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM warehouse"), 5) << "nothing more";
    ASSERT_TRUE(run_.tapImage("menu-btn"));
    step();
  }
}

// While the server's answer to an entry is on its way, the four rows it sends are out of the
// warehouse: not shown, not counted, not to be sold. "ok" takes them out for good; a refusal
// brings them back.
TEST_F(ExhibitionPlay, WhileTheEntrysAnswerIsOnItsWayItsRowsAreOutOfTheWarehouse) {
  // Refused first: ending the exhibition refuses the entry, and the next one is open to join.
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "accepted");
    // Two general items (stul5, zarvell), two of a collection, and one that stays.
    chooseFourOf({500, 1085, 255, 258, 288}, refused);
    tapHeld("JOIN");
    ASSERT_TRUE(run_.tapImage("close-btn"));
    ASSERT_TRUE(run_.tapImage("menu-btn"));
    run_.advance(100);
    run_.engine().scenes().gotoScene(scenes::warehouse);
    run_.advance(200);
    ASSERT_EQ(run_.currentScene(), scenes::warehouse);
    EXPECT_TRUE(run_.findText("0/60")) << "the two general rows sent are not counted";
    EXPECT_FALSE(run_.findImage("objects/stul5"));
    EXPECT_FALSE(run_.findImage("objects/zarvell"));
    EXPECT_EQ(itemsStored(), std::vector<int64_t>{288});
    EXPECT_EQ(count("SELECT COUNT(*) FROM warehouse"), 5) << "nothing is known yet";

    proxy_.release();
    step();
    run_.engine().scenes().gotoScene(scenes::worldmap);
    step();
    run_.engine().scenes().gotoScene(scenes::warehouse);
    step();
    if (refused) {
      EXPECT_TRUE(run_.findText("2/60"));
      EXPECT_TRUE(run_.findImage("objects/stul5"));
      EXPECT_TRUE(run_.findImage("objects/zarvell"));
      EXPECT_EQ(itemsStored(), (std::vector<int64_t>{255, 258, 288, 500, 1085}));
    } else {
      EXPECT_TRUE(run_.findText("0/60"));
      EXPECT_EQ(itemsStored(), std::vector<int64_t>{288});
      EXPECT_EQ(count("SELECT COUNT(*) FROM warehouse"), 1);
    }
  }
}

}  // namespace
}  // namespace vandrel::exhibitions
