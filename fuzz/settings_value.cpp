// The settings reader on any stored row: whatever the `int`, `text` and `hash` cells hold
// (numbers of any size, numeric or other text, blobs), a read gives a value or 0, its number
// converts without harm, and a value written back reads as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/build_settings.h"
#include "core/integrity.h"
#include "engine/db/sqlite.h"
#include "engine/json/number_text.h"
#include "shell/services/settings_store.h"
#include "shell/settings_fixture.h"

namespace {

struct Store : vandrel::testing_shell::MemorySettings {
  Store() : MemorySettings("Win") {
    insert = db->prepare("INSERT INTO settings (var, \"int\", text, hash) VALUES ('k', ?1, ?2, ?3)");
  }
  engine::db::Statement insert;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Store store;
  if (size < 1) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  // The first byte chooses what the `int` cell holds; the rest splits at '|' into its text, the
  // `text` cell and the `hash` cell.
  auto take = [&rest] {
    const auto bar = rest.find('|');
    std::string_view part = rest.substr(0, bar);
    rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
    return part;
  };
  const std::string_view intCell = take(), textCell = take(), hashCell = take();
  store.db->exec("DELETE FROM settings");
  store.insert.reset();
  switch (data[0] % 5) {
    case 0: store.insert.bindNull(1); break;
    case 1: {
      int64_t n = 0;
      std::memcpy(&n, intCell.data(), std::min(intCell.size(), sizeof n));
      store.insert.bind(1, n);
      break;
    }
    case 2: {
      double d = 0;
      std::memcpy(&d, intCell.data(), std::min(intCell.size(), sizeof d));
      store.insert.bind(1, d);
      break;
    }
    default: store.insert.bind(1, intCell); break;
  }
  if (data[0] & 0x80) store.insert.bindNull(2); else store.insert.bind(2, textCell);
  // Half the time the hash is the right one for the number, so the verifying path runs too.
  std::string hash(hashCell);
  if (data[0] & 0x40) {
    if (const auto n = engine::parseNumber(intCell))
      hash = store.store->settingHash("k", engine::numberText(*n));
  }
  store.insert.bind(3, hash);
  store.insert.run();

  const vandrel::SettingValue value = store.store->getSetting("k");
  (void)value.toInt();
  (void)value.toText();
  store.store->setSetting("k", value);
  const vandrel::SettingValue again = store.store->getSetting("k");
  if (again.toText() != value.toText()) std::abort();
  return 0;
}
