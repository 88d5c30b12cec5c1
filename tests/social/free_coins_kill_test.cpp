// The real game killed before each write of a free-coins payment (into the documents database
// and the banner store) and started again on the same folder: the bonus is paid exactly once,
// whether the kill came before the coins, between the two databases or after both, and every
// hash verifies.
#include <gtest/gtest.h>

#include "engine/db/sqlite.h"
#include "social/bonus_payment.h"
#include "support/kill_runs.h"
#include "support/temp_dir.h"
#include "tests/social/free_coins_fake.h"

namespace vandrel::social {
namespace {

using testing_support::Documents;

// The banner store's list of applications paid, as stored.
std::string paidList(const std::string& docs) {
  auto db =
      engine::db::Database::open(docs + "/banners.db", engine::db::Database::Mode::ReadOnly).db;
  if (!db) return "";
  auto st = db->prepare("SELECT value FROM settings WHERE name = ?1 ORDER BY id LIMIT 1");
  st.bind(1, std::string(kPaidKey));
  return st.step() == engine::db::Statement::Step::Row ? st.text(0) : "";
}

TEST(FreeCoinsKill, TheBonusIsPaidOnceWhereverThePaymentIsKilled) {
  testing_support::TempDir dir;
  testing_support::HttpFake server;
  FreeCoinsFake coins(server);  // application 2 installed, its 150 coins owed on every list
  const testing_support::KillRunSetup setup{server.url(), "data.db,banners.db"};

  // A player of an earlier start, whose installed-apps list has come.
  const std::string player = dir.file("player");
  ASSERT_EQ(
      testing_support::runToTheEnd(
          player, testing_support::scriptAt(dir.file("start.txt"), "settle\nwait 100\n"), setup),
      0);
  ASSERT_EQ(Documents(player).get("balance").toInt(), 1000);

  const std::string window = "free-coins-window\nsettle\nwait 100\nsettle\n";
  const std::string prefix = testing_support::scriptAt(dir.file("prefix.txt"), "settle\n");
  const std::string script = testing_support::scriptAt(dir.file("action.txt"), "settle\n" + window);
  // The window opened twice after the restart: neither pays again.
  const std::string again =
      testing_support::scriptAt(dir.file("again.txt"), "settle\n" + window + window);
  testing_support::copyDocuments(player, dir.file("count"));
  const int64_t first = testing_support::countWrites(dir.file("count"), prefix, setup) + 1;
  testing_support::copyDocuments(player, dir.file("count"));
  const int64_t last = testing_support::countWrites(dir.file("count"), script, setup);
  ASSERT_GT(first, 1);
  ASSERT_GE(last, first) << "the payment wrote nothing";
  EXPECT_EQ(Documents(dir.file("count")).get("balance").toInt(), 1150);
  RecordProperty("payment writes", static_cast<int>(last - first + 1));

  int paidBeforeRestart = 0;
  for (int64_t n = first; n <= last; ++n) {
    SCOPED_TRACE("killed before write " + std::to_string(n));
    const std::string docs = dir.file("killed");
    testing_support::copyDocuments(player, docs);
    ASSERT_TRUE(testing_support::killAtWrite(docs, script, n, setup));
    {
      Documents d(docs);
      const int64_t balance = d.get("balance").toInt();
      const std::string pending = d.get(kPendingKey).toText();
      const bool recorded = pending == "[2]" || paidList(docs) == "[2]";
      EXPECT_TRUE((balance == 1000 && !recorded) || (balance == 1150 && recorded))
          << "balance " << balance << ", record " << pending << ", listed " << paidList(docs);
      paidBeforeRestart += balance == 1150;
    }
    ASSERT_EQ(testing_support::runToTheEnd(docs, again, setup), 0);
    Documents d(docs);
    EXPECT_EQ(d.get("balance").toInt(), 1150);
    EXPECT_EQ(paidList(docs), "[2]");
    EXPECT_TRUE(d.get(kPendingKey).isZero())
        << "the record is gone once the store lists the payment";
    EXPECT_EQ(d.unverified(), std::vector<std::string>{});
  }
  RecordProperty("killed after the coins", paidBeforeRestart);
  EXPECT_GT(paidBeforeRestart, 0) << "some kills fall between the coins and the banner store";
}

}  // namespace
}  // namespace vandrel::social
