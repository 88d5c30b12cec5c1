// The exhibitions screen and its popups for the layout check, on the recorded network: the
// scene's info request is answered with an exhibition whose names are long ones.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/harness/tree_query.h"
#include "layout/screens.h"
#include "shell/scene_names.h"
#include "shell/services/item.h"
#include "shell/services/warehouse_rows.h"

namespace layout_check {

namespace {

using testing_support::GameRun;
using Json = nlohmann::json;

// An entry is an array read by position, not an object. The inner pairs begin with numbers, so the
// JSON library makes them arrays too. For "Oleg" with id 2 the fifth element is "Oleg #2".
Json entry(const std::string& name, int id, int voted) {
  return Json::array({name, id, Json::array({{259, 8}, {288, 3}, {285, 6}, {251, 10}}), voted, name + " #" + std::to_string(id), id});
}

// The time left, 86399 seconds, is 23:59:59, one second short of a day. Every entry gets the same
// voted value.
std::string info(int voted, int entries = 6) {
  Json j = {{"id", 12345},
            {"time_left", 86399},
            {"prize_energy", 50},
            {"prize_reputation", 250},
            {"is_participant", 0},
            {"is_winner", 0},
            {"redeem_available", 1},
            {"last_winner", "Konstantin Konstantinopolsky"},
            {"top5", {"Konstantin Konstantinopolsky", "Oleg", "Lina", "Viktor", "Marta"}},
            {"participants", Json::array()}};
  // Only the first entry has the long name, so a long and a short one stand side by side.
  for (int i = 1; i <= entries; ++i) j["participants"].push_back(entry(i == 1 ? "Konstantin Konstantinopolsky" : "Oleg", i, voted));
  return j.dump();
}

// Takes the items with the lowest ids, so the same count stores the same items on each run; a
// count of 0 stores none. Each gets durability 7 before it is inserted.
void storeItems(GameRun& run, int count) {
  auto st = run.game().db_storage_dict().prepare(std::string("SELECT ") + vandrel::kItemRecordColumns +
                                                 " FROM items WHERE category > 0 ORDER BY id LIMIT ?1");
  st.bind(1, count);
  while (st.step() == engine::db::Statement::Step::Row) {
    vandrel::ItemMeta m = vandrel::metaOf(vandrel::readItemRecord(st));
    m.durability = 7;
    run.game().warehouse().insert(m);
  }
}

// The scene from the world map's button, its info answered.
bool toExhibitions(GameRun& run, bool signedIn, int voted = 0, int items = 0, long long tutorialStep = -1,
                   int entries = 6) {
  // Sign-in is a matter of the "vk" setting alone: without it the scene opens for a player who is
  // not signed in.
  std::vector<std::pair<std::string, long long>> settings{{"tutorial_step", tutorialStep}};
  if (signedIn) settings.push_back({"vk", 777});
  if (!steps::toWorldmap(run, settings)) return false;
  // The items go in before the scene opens, so the scene and its popups find them there.
  storeItems(run, items);
  run.engine().scenes().gotoScene(vandrel::scenes::expozal);
  run.advance(100);
  const auto& sent = run.recordedHttp()->sent();
  // Goes from the newest request back, so that the scene's own one is answered and not an older
  // one. Testing i before lowering it ends the unsigned loop at 0 without wrapping round.
  for (size_t i = sent.size(); i-- > 0;) {
    if (sent[i].request.url.find("gateway_exhibition.php") == std::string::npos || sent[i].answered) continue;
    run.recordedHttp()->answerText(i, info(voted, entries));
    run.advance(700);
    return true;
  }
  ADD_FAILURE() << "the exhibitions scene asked for nothing";
  return false;
}

// Fills the first slots one by one: a tap on slot k opens the picker, a tap on its first row
// chooses. The nodes are looked up again in each round, so no pointer is used after a tap may have
// rebuilt the tree. Too few slots or an empty picker gives false.
bool pickerRows(GameRun& run, int slots) {
  for (int k = 0; k < slots; ++k) {
    const auto all = engine::findAll(run.engine().display(), [](const engine::Node& n) { return n.name == "entrySlot"; });
    if (static_cast<int>(all.size()) <= k || !engine::tapNode(run.engine(), all[static_cast<size_t>(k)])) return false;
    run.advance(300);
    const auto rows = engine::findAll(run.engine().display(),
                                      [](const engine::Node& n) { return n.name.rfind("pickerRow:", 0) == 0; });
    if (rows.empty() || !engine::tapNode(run.engine(), rows.front())) return false;
    run.advance(300);
  }
  return true;
}

}  // namespace

// Nothing runs while the list is built; each function opens its screen when called. The steps are
// joined by &&, so the first that fails ends the chain and the screen counts as not opened.
std::vector<Screen> exhibitionScreens() {
  return {
      {"exhibitions", [](GameRun& run) { return toExhibitions(run, true); }},
      // As many entries as the stand-in's running exhibition has: the strip ends on the screen.
      {"exhibitions, four entries", [](GameRun& run) { return toExhibitions(run, true, 0, 0, -1, 4); }},
      {"exhibitions, sign-in warning", [](GameRun& run) { return toExhibitions(run, false); }},
      // A new player meets the tutorial's step of the exhibitions not signed in.
      {"tutorial step 7, exhibitions, sign-in warning",
       [](GameRun& run) { return toExhibitions(run, false, 0, 0, 7) && steps::tutorialShown(run, 7); }},
      {"exhibitions, take-part popup",
       [](GameRun& run) {
         // Six stored items for four slots, so the picker does not run out before the last slot.
         return toExhibitions(run, true, 0, 6) && steps::tapNamed(run, "takePartButton") && pickerRows(run, 4);
       }},
      {"exhibitions, warehouse picker",
       [](GameRun& run) {
         // Twenty items make the picker's list longer than the six of the take-part popup do.
         if (!toExhibitions(run, true, 0, 20) || !steps::tapNamed(run, "takePartButton")) return false;
         return steps::tapNamed(run, "entrySlot");
       }},
      {"exhibitions, vote popup",
       [](GameRun& run) { return toExhibitions(run, true) && steps::tapNamed(run, "participantPanel"); }},
      {"exhibitions, vote popup of a voted entry",
       [](GameRun& run) { return toExhibitions(run, true, 1) && steps::tapNamed(run, "participantPanel"); }},
  };
}

}  // namespace layout_check
