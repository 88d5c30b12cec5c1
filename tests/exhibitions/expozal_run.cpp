/*
 * Drives the exhibitions scene over recorded HTTP, so a test decides when and with what the
 * gateway replies. Entering the scene makes it post its info request; answer then completes the
 * latest open request and advances the clock for the reply to be handled. The warehouse is emptied
 * in SetUp, storeRow fills it, and choose picks a stored row through the on-screen picker.
 * Requests are recognised by their URL and by the action that opens the body.
 */
#include "tests/exhibitions/expozal_run.h"

#include "engine/harness/tree_query.h"
#include "server/form.h"
#include "shell/scene_names.h"
#include "shell/services/item.h"
#include "shell/services/warehouse_rows.h"

namespace vandrel::exhibitions {

void ExpozalRun::SetUp() {
  SceneFixture::SetUp();
  // A fatal failure in the base SetUp returns only from that function, so it has to be asked about
  // before game() is used.
  if (HasFatalFailure()) return;
  game().db_storage().exec("DELETE FROM warehouse");
}

void ExpozalRun::enter() {
  eng().scenes().gotoScene(scenes::expozal);
  advance(100);
}

void ExpozalRun::enter(const Json& info) {
  enter();
  ASSERT_TRUE(answer("info", info.dump()));
}

nlohmann::json participant(const std::string& name, int64_t collectionId, const nlohmann::json& voted) {
  using Json = nlohmann::json;
  return Json::array({name, collectionId, Json::array({{259, 8}, {255, 6}, {258, 9}, {288, 3}}), voted,
                      name + " collection", 2});
}

nlohmann::json exhibitionInfo(const std::function<void(nlohmann::json&)>& change) {
  using Json = nlohmann::json;
  Json j = {{"id", 7},
            {"time_left", 3600},
            {"prize_energy", 50},
            {"prize_reputation", "25"},
            {"is_participant", 0},
            {"is_winner", 0},
            {"redeem_available", 0},
            {"last_winner", "Marta"},
            {"top5", {"Oleg", "Lina"}},
            {"participants", {participant("Oleg", 11), participant("Lina", 12)}}};
  // Runs last, so the caller can replace or erase what the default set.
  if (change) change(j);
  return j;
}

namespace {
// Gives pointers into the record of sent requests; the callers copy what they need at once. The
// ampersand after the action keeps info from matching a longer action that begins the same way.
std::vector<const engine::HttpRequest*> posts(testing_support::GameRun& run, const std::string& action) {
  std::vector<const engine::HttpRequest*> out;
  for (const auto& s : run.recordedHttp()->sent())
    if (s.request.url.find("gateway_exhibition.php") != std::string::npos &&
        s.request.body.rfind("action=" + action + "&", 0) == 0)
      out.push_back(&s.request);
  return out;
}
}  // namespace

std::vector<std::string> ExpozalRun::sent(const std::string& action) {
  std::vector<std::string> bodies;
  for (const engine::HttpRequest* r : posts(run(), action)) bodies.push_back(r->body);
  return bodies;
}

std::vector<bool> ExpozalRun::sentOnce(const std::string& action) {
  std::vector<bool> marks;
  for (const engine::HttpRequest* r : posts(run(), action)) marks.push_back(r->sendOnce);
  return marks;
}

bool ExpozalRun::answer(const std::string& action, const std::string& body) {
  const auto& all = run().recordedHttp()->sent();
  // Goes from the newest request back, passing over answered ones, so with two open info requests
  // the later one gets the reply.
  for (size_t i = all.size(); i-- > 0;) {
    if (all[i].answered || all[i].request.url.find("gateway_exhibition.php") == std::string::npos ||
        all[i].request.body.rfind("action=" + action + "&", 0) != 0)
      continue;
    if (!run().recordedHttp()->answerText(i, body)) return false;
    advance(50);
    return true;
  }
  return false;
}

int64_t ExpozalRun::storeRow(int64_t id, int64_t category, int64_t itemId, int64_t durability) {
  auto st = game().db_storage_dict().prepare(std::string("SELECT ") + kItemRecordColumns + " FROM items WHERE id = ?1");
  st.bind(1, itemId);
  EXPECT_EQ(st.step(), engine::db::Statement::Step::Row) << itemId;
  // The dictionary record is the pattern; category, durability and attachments are then replaced.
  // The hash is taken over the same encoded text that is stored, so the two agree.
  ItemMeta m = metaOf(readItemRecord(st));
  m.category = category;
  m.durability = durability;
  m.attach = std::vector<ItemMeta>{};
  const std::string meta = encodeItemMeta(m);
  auto insert = game().db_storage().prepare("INSERT INTO warehouse (id, meta, hash, category, item_id) VALUES (?1, ?2, ?3, ?4, ?5)");
  insert.bind(1, id).bind(2, meta).bind(3, game().integrity().warehouseHash(meta)).bind(4, category).bind(5, itemId);
  EXPECT_TRUE(insert.run());
  return id;
}

std::vector<int64_t> ExpozalRun::offered(int slot) {
  const auto slots = engine::findAll(eng().display(), [](const engine::Node& n) { return n.name == "entrySlot"; });
  // A negative slot also ends here, since the cast makes it huge. An empty result can therefore
  // mean no such slot, a failed tap or no rows on offer.
  if (static_cast<size_t>(slot) >= slots.size() || !engine::tapNode(eng(), slots[static_cast<size_t>(slot)])) return {};
  advance(50);
  std::vector<int64_t> ids;
  const std::string prefix = "pickerRow:";
  for (engine::Node* c : engine::findAll(eng().display(), [&](const engine::Node& n) { return n.name.rfind(prefix, 0) == 0; }))
    ids.push_back(std::stoll(c->name.substr(prefix.size())));
  return ids;
}

bool ExpozalRun::choose(int slot, int64_t rowId) {
  // This call taps the slot and so opens the picker in which the row is then tapped.
  const std::vector<int64_t> ids = offered(slot);
  if (std::find(ids.begin(), ids.end(), rowId) == ids.end()) return false;
  const bool tapped = engine::tapNode(eng(), named("pickerRow:" + std::to_string(rowId)));
  advance(50);
  return tapped;
}

std::vector<std::pair<std::string, std::string>> fieldsOf(const std::string& body) {
  return server::Form::parse(body).fields();
}

}  // namespace vandrel::exhibitions
