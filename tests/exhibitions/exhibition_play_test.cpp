#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/db/sqlite.h"
#include "engine/harness/tree_query.h"
#include "exhibitions/exhibition_requests.h"
#include "shell/scene_names.h"
#include "shell/services/warehouse_rows.h"
#include "support/server_process.h"
#include "tests/exhibitions/expozal_run.h"
#include "tests/server/server_fixture.h"

namespace vandrel::exhibitions {
namespace {

using Json = nlohmann::json;

// The game against the real stand-in server: an entry, a vote, the end of the exhibition and
// the prize, as a player reaches them from the world map.
class ExhibitionPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.ready()) << server_.process().err();
    testing_support::GameOptions o;
    o.developerDevices = {{o.deviceId, "menu"}};
    o.serverAddress = "http://127.0.0.1:" + std::to_string(server_.httpPort());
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

  testing_support::TempDir dir_;
  testing_support::ServerProcess server_{VANDREL_SERVER_EXE, {"--db", dir_.path() + "/server.db"}};
  testing_support::GameRun run_{dir_.path() + "/game"};
};

TEST_F(ExhibitionPlay, EnterVoteWinAndTakeThePrizeIntoTheWarehouse) {
  std::vector<int64_t> stored;
  for (int64_t id : {259, 255, 258, 271, 288}) {
    ItemMeta m;
    auto st = game().db_storage_dict().prepare(std::string("SELECT ") + kItemRecordColumns + " FROM items WHERE id = ?1");
    st.bind(1, id);
    ASSERT_EQ(st.step(), engine::db::Statement::Step::Row);
    m = metaOf(readItemRecord(st));
    m.durability = 7;
    stored.push_back(*game().warehouse().insert(m));
  }

  fromTheMap();
  EXPECT_TRUE(run_.findText("#2"));
  EXPECT_TRUE(run_.findText("Oleg"));

  // Four of the five items go in.
  ASSERT_TRUE(run_.tapText("TAKE PART"));
  step();
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(engine::tapNode(run_.engine(), entrySlots()[static_cast<size_t>(k)]));
    step();
    ASSERT_TRUE(tapNamed("pickerRow:" + std::to_string(stored[static_cast<size_t>(k)])));
    step();
  }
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

}  // namespace
}  // namespace vandrel::exhibitions
