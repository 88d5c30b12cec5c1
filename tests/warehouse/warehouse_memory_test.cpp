// The warehouse's memory follows what the screen shows, not how many rows are stored: the peak
// resident size of a visit with 240 rows, each item a picture of its own, stays within a few
// megabytes of a visit with 60, and a round of every collection tab gives back what it took.
// Each visit runs in a process of its own (this test again, told the rows to store), so that
// its peak is its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "shell/game.h"
#include "shell/services/warehouse_rows.h"
#include "tests/warehouse/warehouse_run.h"
#include "warehouse/storage_grid.h"
#include "warehouse/warehouse_scene.h"

namespace vandrel::warehouse {
namespace {

constexpr const char* kRowsVariable = "VANDREL_WAREHOUSE_VISIT_ROWS";
constexpr int64_t kCollections = 7;

// A field of /proc/self/status ("VmHWM", "VmRSS") in kB.
long statusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

class WarehouseMemory : public WarehouseRun {
 protected:
  // The visit itself, in the process this test started: prints its figures.
  void visit(int rows);
};

struct Visit {
  long peakKb = 0, enteredKb = 0, afterTabsKb = 0;
};

void WarehouseMemory::visit(int rows) {
  auto st = game().db_storage_dict().prepare(std::string("SELECT ") + kItemRecordColumns +
                                             " FROM items ORDER BY category, id LIMIT ?1");
  st.bind(1, int64_t(rows));
  while (st.step() == engine::db::Statement::Step::Row) {
    ItemMeta m = metaOf(readItemRecord(st));
    m.durability = 6;
    m.position = "11";
    m.category = 0;
    store(m);
  }
  auto coll = game().db_storage_dict().prepare(std::string("SELECT ") + kItemRecordColumns +
                                               " FROM items WHERE category > 0 AND id % 2 = 0");
  while (coll.step() == engine::db::Statement::Step::Row) store(metaOf(readItemRecord(coll)));
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      advance(17);
      eng().render();
    }
  };
  enter();
  frames(30);
  const long entered = statusKb("VmRSS");
  auto* scene = dynamic_cast<WarehouseScene*>(eng().scenes().current());
  ASSERT_TRUE(scene);
  for (int64_t c = 1; c <= kCollections; ++c) {
    scene->grid()->drawLocalWarehouse(c);
    frames(10);
  }
  scene->grid()->drawLocalWarehouse(0);
  frames(30);
  std::printf("visit peak %ld entered %ld tabs %ld\n", statusKb("VmHWM"), entered, statusKb("VmRSS"));
}

Visit visitWith(int rows) {
  const std::string cmd = std::string(kRowsVariable) + "=" + std::to_string(rows) + " /proc/" +
                          std::to_string(getpid()) + "/exe --gtest_filter=" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "." +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name() + " 2>&1";
  Visit v;
  FILE* out = popen(cmd.c_str(), "r");
  if (!out) return v;
  char line[512];
  while (std::fgets(line, sizeof line, out))
    std::sscanf(line, "visit peak %ld entered %ld tabs %ld", &v.peakKb, &v.enteredKb, &v.afterTabsKb);
  pclose(out);
  return v;
}

TEST_F(WarehouseMemory, TheResidentSizeDoesNotGrowWithRowsOffTheScreen) {
  if (const char* rows = std::getenv(kRowsVariable)) return visit(std::atoi(rows));
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer keeps freed memory in quarantine, so the resident size says nothing";
#endif
  const Visit few = visitWith(60), many = visitWith(240);
  ASSERT_GT(few.peakKb, 0);
  ASSERT_GT(many.peakKb, 0);
  RecordProperty("peak_kb_60_rows", std::to_string(few.peakKb));
  RecordProperty("peak_kb_240_rows", std::to_string(many.peakKb));
  // 180 more pictures decoded and drawn would be some 200 MB here.
  EXPECT_LT(many.peakKb - few.peakKb, 16 * 1024) << "60 rows: " << few.peakKb << " kB, 240: " << many.peakKb;
  // Every collection's pictures went with its tab.
  EXPECT_LT(many.afterTabsKb - many.enteredKb, 8 * 1024)
      << "entered: " << many.enteredKb << " kB, after the tabs: " << many.afterTabsKb;
}

}  // namespace
}  // namespace vandrel::warehouse
