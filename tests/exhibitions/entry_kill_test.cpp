// The real game killed before each write of an exhibition entry and started again on the same
// folder: the next visit of the exhibitions leaves the four items in the warehouse exactly when
// the server does not hold them, and the take-back after the exhibition hands each back once.
#include <gtest/gtest.h>

#include <algorithm>

#include "exhibitions/sent_entry.h"
#include "shell/services/item.h"
#include "support/kill_runs.h"
#include "support/temp_dir.h"
#include "tests/exhibitions/exhibition_fake.h"

namespace vandrel::exhibitions {
namespace {

using testing_support::Documents;

std::vector<int64_t> itemIds(Documents& d) {
  std::vector<int64_t> ids;
  for (const WarehouseRow& row : d.warehouse().allRows()) ids.push_back(row.item_id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(EntryKill, TheItemsEnteredAreNeverBothInTheWarehouseAndWithTheServer) {
  testing_support::TempDir dir;
  testing_support::HttpFake server;
  ExhibitionFake gateway(server);
  const testing_support::KillRunSetup setup{server.url()};

  // A signed-in player of an earlier start with four items: the two starter rows and two more.
  const std::string player = dir.file("player");
  ASSERT_EQ(testing_support::runToTheEnd(
                player, testing_support::scriptAt(dir.file("start.txt"), "wait 0\n"), setup),
            0);
  {
    Documents d(player);
    ASSERT_TRUE(d.ok());
    d.set("vk", "777");
    d.set("tutorial_step", -1);
    for (int64_t id : {5, 6}) {
      ItemMeta meta;
      meta.id = id;
      meta.durability = 7;
      meta.name = meta.img = id == 5 ? "taburet" : "vedro";
      meta.w = meta.h = 1;
      ASSERT_TRUE(d.warehouse().insert(meta));
    }
  }
  std::vector<int64_t> owned;
  {
    Documents d(player);
    owned = itemIds(d);
  }
  ASSERT_EQ(owned, (std::vector<int64_t>{5, 6, 500, 1085}));

  // The map first, so the intro is over; then the four chosen, one slot after another.
  std::string choose = "wait 5100\nscene expozal\nsettle\ntap-text TAKE PART\nwait 100\n";
  for (const char* picture : {"zarvell", "stul5", "taburet", "vedro"})
    choose +=
        std::string("tap-image add-btn\nwait 100\ntap-image objects/") + picture + "\nwait 100\n";
  const std::string prefix = testing_support::scriptAt(dir.file("prefix.txt"), choose);
  const std::string script = testing_support::scriptAt(
      dir.file("action.txt"), choose + "tap-text JOIN\nsettle\nwait 100\n");
  const std::string visit = testing_support::scriptAt(
      dir.file("visit.txt"), "wait 5100\nscene expozal\nsettle\nwait 100\n");
  const std::string takeBack = testing_support::scriptAt(
      dir.file("take.txt"),
      "wait 5100\nscene expozal\nsettle\ntap-text TAKE COLLECTION\nsettle\nwait 100\n");

  testing_support::copyDocuments(player, dir.file("count"));
  const int64_t first = testing_support::countWrites(dir.file("count"), prefix, setup) + 1;
  gateway.reset();
  testing_support::copyDocuments(player, dir.file("count"));
  const int64_t last = testing_support::countWrites(dir.file("count"), script, setup);
  ASSERT_GT(first, 1);
  ASSERT_GE(last, first) << "the entry wrote nothing";
  ASSERT_TRUE(gateway.tookEntry()) << "the whole run enters the four";
  EXPECT_TRUE(Documents(dir.file("count")).warehouse().allRows().empty());
  RecordProperty("entry writes", static_cast<int>(last - first + 1));

  int held = 0;
  for (int64_t n = first; n <= last; ++n) {
    SCOPED_TRACE("killed before write " + std::to_string(n));
    gateway.reset();
    const std::string docs = dir.file("killed");
    testing_support::copyDocuments(player, docs);
    ASSERT_TRUE(testing_support::killAtWrite(docs, script, n, setup));
    {
      Documents d(docs);
      const bool rowsStay = itemIds(d) == owned;
      EXPECT_TRUE(rowsStay || d.warehouse().allRows().empty());
      // Items that stay while the server holds them must be on record, to be settled.
      if (gateway.tookEntry() && rowsStay) {
        EXPECT_FALSE(d.get(kSentEntryKey).isZero());
      }
      EXPECT_EQ(d.unverified(), std::vector<std::string>{});
    }
    held += gateway.tookEntry();

    ASSERT_EQ(testing_support::runToTheEnd(docs, visit, setup), 0);
    {
      Documents d(docs);
      EXPECT_EQ(d.warehouse().allRows().empty(), gateway.tookEntry());
      if (!gateway.tookEntry()) {
        EXPECT_EQ(itemIds(d), owned);
      }
      EXPECT_TRUE(d.get(kSentEntryKey).isZero()) << "settled by the visit";
      EXPECT_EQ(d.unverified(), std::vector<std::string>{});
    }

    gateway.endExhibition();
    ASSERT_EQ(testing_support::runToTheEnd(docs, takeBack, setup), 0);
    Documents d(docs);
    EXPECT_EQ(gateway.handedBack(), gateway.tookEntry());
    EXPECT_EQ(itemIds(d), owned) << "each item once, back or never gone";
    EXPECT_EQ(d.unverified(), std::vector<std::string>{});
  }
  RecordProperty("killed with the entry held", held);
  EXPECT_GT(held, 0) << "some kills fall between the server's act and the rows' removal";
}

}  // namespace
}  // namespace vandrel::exhibitions
