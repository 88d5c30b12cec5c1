// The daily special buyer in the friends scene, against the HTTP fake's server dates.
#include <gtest/gtest.h>

#include "engine/db/sqlite.h"
#include "shell/scene_names.h"
#include "social/daily_buyer.h"
#include "tests/social/social_fixture.h"

namespace vandrel::social {
namespace {

class DailyBuyerTest : public SocialFixture {
 protected:
  void visit(int friends, const std::string& date) {
    setFriendsGateway(friendsReply(friends, date));
    enter(scenes::worldmap);
    enter(scenes::friends);
  }
  int64_t quality(long long itemId) {
    auto st = game().db_storage_dict().prepare("SELECT quality FROM items WHERE id = ?1");
    st.bind(1, static_cast<int64_t>(itemId));
    return st.step() == engine::db::Statement::Step::Row ? st.int64(0) : -1;
  }
  // The sell buttons that sell, and those that wait for tomorrow.
  size_t sellable() { return named("sellButton").size(); }
  // The white label, not its black copy.
  size_t waiting() {
    return engine::findAll(eng().display(), [](const engine::Node& node) {
             auto* text = dynamic_cast<const engine::Text*>(&node);
             return text && text->text() == "WAIT FOR TOMORROW" && text->fillColor().r > 0.5;
           }).size();
  }
  void addRow(long long itemId, int category = 0, const std::string& hash = "nothing") {
    exec("INSERT INTO warehouse (meta, hash, category, item_id) VALUES ('{}', '" + hash + "', " +
         std::to_string(category) + ", " + std::to_string(itemId) + ")");
  }
};

TEST_F(DailyBuyerTest, FirstDrawSameDayNextDayAndServerBehind) {
  startOnFake();
  visit(4, "2016-03-01");
  // 4 friends open 3 slots, asking for qualities 1, 1 and 2.
  EXPECT_EQ(storedText("slot_date"), "2016-03-01");
  const long long first[] = {stored("slot1"), stored("slot2"), stored("slot3")};
  EXPECT_EQ(quality(first[0]), 1);
  EXPECT_EQ(quality(first[1]), 1);
  EXPECT_EQ(quality(first[2]), 2);
  EXPECT_EQ(stored("slot4"), 0);
  for (const char* sold : {"slot1_sold", "slot2_sold", "slot3_sold"}) EXPECT_EQ(stored(sold), 0);
  EXPECT_EQ(images("sklad-obj-block-square-green").size(), 3u);

  // The same day: the same items; a slot sold earlier waits for tomorrow.
  game().setSetting("slot2_sold", 1);
  visit(4, "2016-03-01");
  EXPECT_EQ(stored("slot1"), first[0]);
  EXPECT_EQ(stored("slot2"), first[1]);
  EXPECT_EQ(stored("slot3"), first[2]);
  EXPECT_EQ(waiting(), 1u);

  // The server behind the stored day: every slot waits and nothing is stored.
  visit(11, "2016-02-29");
  EXPECT_EQ(waiting(), 4u);
  EXPECT_EQ(storedText("slot_date"), "2016-03-01");
  EXPECT_EQ(stored("slot2_sold"), 1);
  EXPECT_EQ(stored("slot4"), 0);

  // The next day: new draws, every drawn slot open again.
  visit(4, "2016-03-02");
  EXPECT_EQ(storedText("slot_date"), "2016-03-02");
  EXPECT_EQ(stored("slot2_sold"), 0);
  EXPECT_EQ(waiting(), 0u);
  EXPECT_NE(stored("slot1") * 1000000 + stored("slot2") * 1000 + stored("slot3"),
            first[0] * 1000000 + first[1] * 1000 + first[2]);
}

TEST_F(DailyBuyerTest, SaleOfA37CoinItemPays370AndTakesExactlyOneRow) {
  startOnFake();
  // Item 185 ("Открытка", price 37) asked for today; two copies stored, one of them in a
  // collection and with a hash that does not verify, the first in the table's order.
  game().setSetting("slot_date", "2016-03-01");
  game().setSetting("slot1", 185);
  addRow(185, 3, "bad");
  addRow(185);
  addRow(2);
  const long long balance = stored("balance");
  visit(0, "2016-03-01");
  ASSERT_EQ(sellable(), 1u);
  EXPECT_TRUE(findText("370"));
  ASSERT_TRUE(tap(named("sellButton")[0]));
  EXPECT_EQ(stored("balance"), balance + 370);
  EXPECT_EQ(stored("slot1_sold"), 1);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM warehouse WHERE item_id = 185"), 1);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM warehouse WHERE item_id = 185 AND category = 3"), 0);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM warehouse WHERE item_id = 2"), 1);
  EXPECT_EQ(sellable(), 0u);
  EXPECT_EQ(waiting(), 1u);
  // The picture keeps its colours until the scene is left.
  EXPECT_EQ(images("images/objects/")[0]->fillColor().r, 1);
}

TEST_F(DailyBuyerTest, TwoSlotsAskingForOneItemSellOnlyTheCopiesThereAre) {
  startOnFake();
  game().setSetting("slot_date", "2016-03-01");
  game().setSetting("slot1", 185);
  game().setSetting("slot2", 185);
  addRow(185);
  const long long balance = stored("balance");
  visit(1, "2016-03-01");
  ASSERT_EQ(sellable(), 2u);
  tap(named("sellButton")[0]);
  tap(named("sellButton")[0]);  // the other slot: its remembered row is gone
  EXPECT_EQ(stored("balance"), balance + 370);
  EXPECT_EQ(stored("slot2_sold"), 0);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM warehouse WHERE item_id = 185"), 0);
}

TEST_F(DailyBuyerTest, ItemNotInTheWarehouseIsDimmedAndDoesNotReact) {
  startOnFake();
  game().setSetting("slot_date", "2016-03-01");
  game().setSetting("slot1", 185);
  const long long balance = stored("balance");
  visit(0, "2016-03-01");
  EXPECT_EQ(sellable(), 0u);
  engine::Node* button = images("sklad-sellall-btn").at(0);
  EXPECT_EQ(button->alpha, 0.5);
  tap(button);
  EXPECT_EQ(stored("balance"), balance);
  EXPECT_EQ(stored("slot1_sold"), 0);
  // Silhouette: drawn black.
  EXPECT_EQ(images("images/objects/")[0]->fillColor().r, 0);
}

TEST_F(DailyBuyerTest, ElevenFriendsOpenFourSlots) {
  startOnFake();
  game().setSetting("userID", 777);
  visit(11, "2016-03-01");
  EXPECT_EQ(images("sklad-obj-block-square-green").size(), 4u);
  EXPECT_EQ(quality(stored("slot4")), 3);
}

}  // namespace
}  // namespace vandrel::social
