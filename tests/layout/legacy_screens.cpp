// The three older scenes, entered by name as the script's `scene NAME` enters them.
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "layout/screens.h"
#include "shell/scene_names.h"

namespace layout_check {

namespace {

using testing_support::GameRun;
using testing_support::HttpFake;

constexpr int kRowsPerTab = 20;

// The leaderboard gateway's summary: full tabs of long names, and the player's own rows far
// down the tables.
void serveLeaderboard(HttpFake& fake) {
  const char* names[] = {"Maximilian Oppenheimer", "Вениамин Константинопольский", "Li", "Евгения Преображенская"};
  auto rows = [&](int first) {
    engine::Json out = engine::Json::object();
    for (int i = 1; i <= kRowsPerTab; ++i)
      out[std::to_string(i)] = {{"car", 1 + i % 20}, {"level", 1 + i % 12}, {"device", i % 3},
                                {"name", names[(first + i) % 4]}, {"typerate", 100000 / i},
                                {"wins", 5000 / i}};
    return out;
  };
  engine::Json own = {{"car", 3}, {"level", 2}, {"device", 2}, {"name", "Alexandra"}, {"typerate", 120},
                      {"wins", 4}, {"rank", 12345}};
  const std::string summary = engine::dumpJson(engine::Json{
      {"type", "summary"},
      {"count", {{"daily", kRowsPerTab}, {"weekly", kRowsPerTab}, {"global", kRowsPerTab}}},
      {"daily", rows(0)},
      {"weekly", rows(1)},
      {"global", rows(2)},
      {"user", {{"daily", own}, {"weekly", own}, {"global", own}}}});
  fake.onText("POST", "/vorsk/gateway.php", summary, 200, "application/json");
}

bool enterByName(GameRun& run, const char* scene) {
  if (!steps::toWorldmap(run)) return false;
  run.scene(scene);
  run.advance(steps::kSettleMs);
  steps::settleNetwork(run);
  if (run.currentScene() != scene) return ADD_FAILURE() << "the scene " << scene << " did not open", false;
  return true;
}

}  // namespace

std::vector<Screen> legacyScreens() {
  return {
      // At the start all three tabs' lists and own rows show, the global ones in front, so
      // the three load-more buttons stand on one another until a tab is chosen.
      {"leaderboard", [](GameRun& run) { return enterByName(run, vandrel::scenes::stats); }, serveLeaderboard,
       {"(more) lies under (more)", "covers a button of (more)"}},
      {"leaderboard, a tab chosen",
       [](GameRun& run) { return enterByName(run, vandrel::scenes::stats) && steps::tapNamed(run, "tab-weekly"); },
       serveLeaderboard},
      {"car shop", [](GameRun& run) { return enterByName(run, vandrel::scenes::shop); }},
      {"keyboard settings", [](GameRun& run) { return enterByName(run, vandrel::scenes::settings); }},
  };
}

}  // namespace layout_check
