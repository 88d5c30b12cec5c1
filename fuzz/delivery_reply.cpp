// The delivery reply reader on any reply body, as sent and with a digest made to match it: an
// accepted credit is always inside the whole-number range and is stored without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/build_settings.h"
#include "core/integrity.h"
#include "engine/db/sqlite.h"
#include "engine/json/json.h"
#include "engine/json/number_text.h"
#include "shell/services/delivery.h"
#include "shell/services/settings_store.h"
#include "shell/settings_fixture.h"

namespace {

struct Store : vandrel::testing_shell::MemorySettings {
  Store() : MemorySettings("Android") {}
};

void check(Store& store, std::string_view body) {
  const auto credit = vandrel::checkDeliveryReply(body, store.integrity, "Anonimous");
  if (!credit) return;
  for (double amount : {credit->energy, credit->coins, credit->reputation})
    if (!engine::inInt64Range(amount)) std::abort();
  vandrel::applyDeliveryCredit(*store.db, *store.store, *credit);
  for (const char* key : {"energy", "balance", "reputation"})
    (void)store.store->getSetting(key).toInt();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Store store;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  check(store, body);
  // The same object with the digest it needs, so the accepting path meets every shape too.
  auto json = engine::parseJson(body);
  if (!json || !json->is_object() || !json->contains("energy") || !json->contains("coins"))
    return 0;
  (*json)["hash"] = store.integrity.enhashUser(
      "Anonimous", engine::jsonText((*json)["energy"]) + engine::jsonText((*json)["coins"]));
  check(store, engine::dumpJson(*json));
  return 0;
}
