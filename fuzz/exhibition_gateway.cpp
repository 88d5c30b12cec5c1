// The stand-in's exhibition gateway on any form body, as a hostile client may send it: it
// answers without a crash, and afterwards the running exhibition still reads whole.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/json/json.h"
#include "server/database.h"
#include "server/exhibition_gateway.h"
#include "server/exhibition_store.h"
#include "server/form.h"
#include "server/log.h"

namespace {

struct StandIn {
  StandIn() {
    std::string error;
    db = vandrel::server::Database::open(":memory:", log, error);
    store = std::make_unique<vandrel::server::ExhibitionStore>(*db, 600, [this] { return now; });
    gateway = std::make_unique<vandrel::server::ExhibitionGateway>(*store);
  }
  std::int64_t now = 1'800'000'000;
  vandrel::server::Log log{stderr};
  std::unique_ptr<vandrel::server::Database> db;
  std::unique_ptr<vandrel::server::ExhibitionStore> store;
  std::unique_ptr<vandrel::server::ExhibitionGateway> gateway;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static StandIn s;
  const std::string body(reinterpret_cast<const char*>(data), size);
  (void)s.gateway->handle(vandrel::server::Form::parse(body));
  s.now += 7;  // now and then an exhibition ends between two requests
  const auto info = engine::parseJson(s.gateway->handle(vandrel::server::Form::parse("action=info&vk=1")).body);
  if (!info || !info->is_object() || !(*info)["participants"].is_array()) std::abort();
  return 0;
}
