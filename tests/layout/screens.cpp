/*
 * Opens the game's screens one by one in a headless run and lists them as rows for the layout
 * check. The shared steps store settings, tap nodes, change scenes or feed network answers, then
 * advance the game's clock so that the result is built before anyone looks at it. Most report a
 * test failure and return false when something is missing, which lets rows chain them with && and
 * stop at the first that fails. The final list joins this file's rows, those made in loops and the
 * tables of the other folders, and is built once.
 */
#include "layout/screens.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "auction/container_generator.h"
#include "engine/harness/tree_query.h"
#include "layout/screen_items.h"
#include "shell/scene_names.h"
#include "shell/ui/market.h"

namespace layout_check {

namespace steps {

// With the settling time the way to the map takes 5800 ms; the "intro" row stops at 2500, well
// before that.
constexpr int64_t kIntroMs = 5100;

bool toWorldmap(testing_support::GameRun& run, const std::vector<std::pair<std::string, long long>>& settings) {
  // Stored first, so a caller's own tutorial_step replaces it. All settings go in before the clock
  // runs, for the map to find them when it is built.
  run.game().setSetting("tutorial_step", -1);
  for (const auto& [key, value] : settings) run.game().setSetting(key, value);
  run.advance(kIntroMs + kSettleMs);
  if (run.currentScene() != vandrel::scenes::worldmap) {
    ADD_FAILURE() << "the world map did not open";
    return false;
  }
  return true;
}

bool tapNamed(testing_support::GameRun& run, const std::string& name) {
  // Hit areas are invisible: hidden nodes count, the topmost on the screen wins.
  std::vector<engine::Node*> all =
      engine::findAll(run.engine().display(), [&](const engine::Node& n) { return n.name == name; }, true);
  // A player taps one that shows: one of a list scrolled past the screen's edge is no target.
  const engine::Display& d = run.engine().display();
  // Judged by the middle alone: a node half beyond the edge stays a candidate as long as its
  // centre is on the screen or right on its border.
  std::erase_if(all, [&](const engine::Node* n) {
    const engine::Point c = centre(n->contentBounds());
    return c.x < 0 || c.y < 0 || c.x > d.contentWidth() || c.y > d.contentHeight();
  });
  engine::Node* n = all.empty() ? nullptr : all.back();
  // A node that was found but can't be tapped fails just like a missing one, under the same
  // message.
  if (!n || !engine::tapNode(run.engine(), n)) {
    ADD_FAILURE() << "nothing named " << name << " to tap on the screen";
    return false;
  }
  run.advance(kSettleMs);
  return true;
}

// Callers give the key rather than the words, so a row works in whatever language the game runs.
bool tapTextOf(testing_support::GameRun& run, const std::string& key) {
  const std::string text = run.game().translation()[key];
  if (!run.tapText(text)) {
    ADD_FAILURE() << "no text \"" << text << "\" (" << key << ") to tap";
    return false;
  }
  run.advance(kSettleMs);
  return true;
}

// Null when no scene is current; callers must check before opening anything in it.
engine::Group* sceneRoot(testing_support::GameRun& run) {
  engine::Scene* s = run.engine().scenes().current();
  return s ? s->view() : nullptr;
}

bool enterScene(testing_support::GameRun& run, const std::string& scene, const engine::SceneParams& params) {
  run.engine().scenes().gotoScene(scene, params);
  run.advance(kSettleMs);
  if (run.currentScene() != scene) {
    ADD_FAILURE() << "the scene " << scene << " did not open";
    return false;
  }
  return true;
}

// Runs at least three rounds and at most eight, 300 to 800 ms of game time: nothing in flight at
// first may only mean that a request has yet to go out, and a reply may set off another. It
// reports no failure if requests are still open at the end.
void settleNetwork(testing_support::GameRun& run) {
  for (int round = 0; round < 8; ++round) {
    if (!run.recordedHttp()) run.settle();
    run.advance(100);
    if (run.game().platform().inFlight() == 0 && round >= 2) break;
  }
}

bool tutorialShown(testing_support::GameRun& run, int step) {
  const vandrel::Translation& t = run.game().translation();
  // Built from the game's own translated words, so step 3 reads as the word for "step", 3, the
  // word for "from", 9. A change to that pattern or to the total of nine steps must be made here
  // too.
  const std::string heading = t["step"] + " " + std::to_string(step) + " " + t["from"] + " 9";
  if (run.findText(heading)) return true;
  ADD_FAILURE() << "the tutorial's step " << step << " is not shown";
  return false;
}

// Looks before it waits, so ms = 0 means a single look at the screen as it is; 250 gives looks at
// 0, 100 and 200 ms.
bool waitForNamed(testing_support::GameRun& run, const std::string& name, int64_t ms) {
  constexpr int64_t kStepMs = 100;
  for (int64_t t = 0; t <= ms; t += kStepMs) {
    if (engine::findAll(run.engine().display(), [&](const engine::Node& n) { return n.name == name; }, true).size())
      return true;
    run.advance(kStepMs);
  }
  ADD_FAILURE() << "nothing named " << name << " after " << ms << " ms";
  return false;
}

}  // namespace steps

namespace {

using testing_support::GameRun;

// Calls the market directly on the map's root, so a popup such as the one for missing energy needs
// no game played up to that state.
bool onMarket(GameRun& run, const std::function<void(vandrel::Market&, engine::Group*)>& open) {
  if (!steps::toWorldmap(run)) return false;
  engine::Group* root = steps::sceneRoot(run);
  if (!root) return false;
  open(run.game().market(), root);
  run.advance(steps::kSettleMs);
  return true;
}

// The online auction as the lobby sends a player to its room: the room's record still awaited,
// come from the recorded gateway, then another player's bid arrived through the relay, or the
// auction run out on the player's own bid with the win claim awaiting its answer.
enum class Room { Awaited, Open, Bid, Claim };
// Needs the recorded network, since the answers are put in by hand below; a row using it must
// therefore have no serve function. Bid and Claim are alternatives that both start from the opened
// room: Claim does not pass through Bid.
bool toOnlineAuction(GameRun& run, Room stage) {
  if (!steps::toWorldmap(run)) return false;
  run.engine().scenes().gotoScene(vandrel::scenes::game, engine::SceneParams()
                                                             .set("online", 1)
                                                             .set("room", "0123456789abcdef0123456789abcdef")
                                                             .set("hue", 120)
                                                             .set("portBG", "rio")
                                                             .set("yourName", run.game().translation()["anonymous"] + " 2"));
  run.advance(steps::kSettleMs);
  if (stage == Room::Awaited) return true;
  // Draws the lots from the running game's own storage and random source.
  vandrel::auction::ContainerGenerator lots(run.game().db_storage_mem(), run.game().random(),
                                            {.reputation = 3, .special_reputation = 5, .price = 4200});
  // The container travels as a string of JSON inside the reply's JSON, hence the two dumps.
  const nlohmann::json container = {{"data", vandrel::auction::encodeObjectArray(lots.generateItems(1).objectArray)}};
  engine::RecordingHttpClient& http = *run.recordedHttp();
  // Answers the latest request, which must be the one for the room's record; the scene has had its
  // settling time to send it.
  http.answerText(http.sent().size() - 1, nlohmann::json{{"id", 7}, {"container", container.dump()}}.dump());
  run.advance(steps::kSettleMs);
  if (stage == Room::Bid) {
    const nlohmann::json notice = {{"time", run.engine().clock().epochSeconds()}, {"value", 150},
                                   {"name", run.game().translation()["anonymous"] + " 1"}, {"bidStepNext", 30}};
    // The bid is nested the same way: its notice is dumped to a string before it goes into the
    // message.
    const nlohmann::json m = {{"action", "sendBid"}, {"value", notice.dump()}, {"owner", "another"}, {"timestamp", 1}};
    // The relay's messages are framed by these two marks; the bid is only queued here and is taken
    // up as the clock advances.
    run.recordedTcp()->last()->incoming.push_back("__JSON__START__" + m.dump() + "__JSON__END__");
    run.advance(steps::kSettleMs);
  }
  if (stage == Room::Claim) {
    if (!steps::tapNamed(run, "raiseButton")) return false;
    // The tap has already advanced the clock, so the latest request is now the player's bid.
    http.answerText(http.sent().size() - 1, "success");
    // Long enough for the auction to run out. Nothing answers what is sent meanwhile, which leaves
    // the claim waiting.
    run.advance(12000);
  }
  return true;
}

std::vector<Screen> makeScreens() {
  std::vector<Screen> s = {
      {"intro", [](GameRun& run) { return run.advance(2500), true; }},
      {"world map", [](GameRun& run) { return steps::toWorldmap(run); }},
      {"world map, reputation below 0",
       [](GameRun& run) { return steps::toWorldmap(run, {{"reputation", -25}}); }},
      // The tutorial's steps of the map, each where a new player meets it.
      {"tutorial step 1, world map",
       [](GameRun& run) { return steps::toWorldmap(run, {{"tutorial_step", 1}}) && steps::tutorialShown(run, 1); }},
      {"tutorial step 3, world map after a win",
       [](GameRun& run) {
         // As the settlement returns after a won auction: through the loader, which builds the
         // map afresh.
         if (!steps::toWorldmap(run, {{"tutorial_step", 3}})) return false;
         // The loader is given its destination as `script`; `from` tells the map that it is
         // reached after a win.
         run.engine().scenes().gotoScene(vandrel::scenes::loader,
                                         engine::SceneParams().set("script", vandrel::scenes::worldmap).set("from", "win"));
         run.advance(steps::kSettleMs);
         return steps::tutorialShown(run, 3);
       }},
      {"tutorial step 9, world map",
       [](GameRun& run) { return steps::toWorldmap(run, {{"tutorial_step", 9}}) && steps::tutorialShown(run, 9); }},
      {"credits", [](GameRun& run) { return steps::toWorldmap(run) && steps::tapNamed(run, "credits"); }},
      {"rate popup", [](GameRun& run) { return steps::toWorldmap(run, {{"played_games", 5}}); }},
      {"luck hint", [](GameRun& run) { return steps::toWorldmap(run, {{"lost_games", 15}}); }},
      {"shop", [](GameRun& run) { return steps::toWorldmap(run) && steps::tapNamed(run, "coinsField"); }},
      {"no-energy popup",
       [](GameRun& run) { return onMarket(run, [](vandrel::Market& m, engine::Group* g) { m.noMoney(1, g); }); }},
      {"no-coins popup",
       [](GameRun& run) { return onMarket(run, [](vandrel::Market& m, engine::Group* g) { m.noMoney(2, g); }); }},
      {"free-coins game",
       [](GameRun& run) { return onMarket(run, [](vandrel::Market& m, engine::Group* g) { m.game(g); }); }},
      {"menu",
       [](GameRun& run) {
         if (!steps::toWorldmap(run)) return false;
         run.engine().scenes().gotoScene(vandrel::scenes::loader,
                                         engine::SceneParams().set("script", vandrel::scenes::menu));
         run.advance(steps::kSettleMs);
         // The 700 ms must cover both the loader and the menu; still being on the loader counts as
         // not opened.
         return run.currentScene() == vandrel::scenes::menu;
       }},
  };
  // The stage is captured by value, as is the city's id below: the rows are run long after these
  // loops have ended.
  for (const auto& [name, stage] : std::vector<std::pair<std::string, Room>>{{"online auction, the room awaited", Room::Awaited},
                                                                             {"online auction", Room::Open},
                                                                             {"online auction, a bid from the room", Room::Bid},
                                                                             {"online auction, the win claimed", Room::Claim}})
    s.push_back({name, [stage](GameRun& run) { return toOnlineAuction(run, stage); }});
  // Every city's popup: the names differ in length from city to city and language to language.
  for (int id = 1; id <= 15; ++id)
    s.push_back({"city popup " + std::to_string(id), [id](GameRun& run) {
                   return steps::toWorldmap(run) && steps::tapNamed(run, "anchor" + std::to_string(id));
                 }});
  // A folder's screens are checked only if its function is listed here. Each call returns a fresh
  // vector, so its rows can be moved out.
  for (auto folder : {auctionScreens, warehouseScreens, socialScreens, exhibitionScreens, legacyScreens})
    for (Screen& screen : folder()) s.push_back(std::move(screen));
  return s;
}

}  // namespace

// Built on the first call and kept until the program ends, so references to rows stay valid. The
// rows hold no game: one is handed to them when they are opened, so the same list serves any
// number of runs.
const std::vector<Screen>& screens() {
  static const std::vector<Screen> all = makeScreens();
  return all;
}

}  // namespace layout_check
