#pragma once
// A started game for the auction board's tests: the headless game on a developer's device
// that starts in the plain menu, the tutorial left, and a stand-in `game` scene that records
// how it was entered (or the game's own, to follow a row into the auction).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/harness/tree_query.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace vandrel::auction_test {

struct Entries {
  std::vector<engine::SceneParams> params;
};

class RecordingScene : public engine::Scene {
 public:
  explicit RecordingScene(Entries& e) : entries_(e) {}
  void create(const engine::SceneParams& p) override { entries_.params.push_back(p); }

 private:
  Entries& entries_;
};

// One game run with helpers to open a board and look at it.
class BoardRun {
 public:
  explicit BoardRun(testing_support::GameOptions o = {}, bool recordGameScene = true) {
    o.developerDevices = {{o.deviceId, "menu"}};
    EXPECT_TRUE(run_.start(o));
    run_.game().setSetting("tutorial_step", -1);
    if (recordGameScene)
      engine().scenes().define(scenes::game,
                               [this] { return std::make_unique<RecordingScene>(gameEntries); });
    advance(20);
  }

  Game& game() { return run_.game(); }
  engine::Engine& engine() { return run_.engine(); }
  testing_support::GameRun& run() { return run_; }
  void advance(int64_t ms) { engine().advance(ms); }
  std::string scene() { return run_.currentScene(); }
  long long stored(const std::string& key) { return game().getSetting(key).toInt(); }

  // Enters the board of the city and lets its blocks and rows build.
  void openBoard(int city, int64_t settleMs = 300) {
    engine().scenes().gotoScene(scenes::choose_container, engine::SceneParams().set("id", city));
    advance(settleMs);
  }

  // Hidden nodes count too; the last drawn match.
  engine::Node* named(const std::string& name) {
    auto all = engine::findAll(
        engine().display(), [&](const engine::Node& n) { return n.name == name; }, true);
    return all.empty() ? nullptr : all.back();
  }
  std::vector<engine::Node*> all(const std::function<bool(const engine::Node&)>& pred) {
    return engine::findAll(engine().display(), pred, true);
  }
  // The rows of the board in draw order (named "row-" + kind + "-" + number).
  std::vector<engine::Group*> rows() {
    std::vector<engine::Group*> out;
    for (engine::Node* n : all([](const engine::Node& n) { return n.name.rfind("row-", 0) == 0; }))
      out.push_back(static_cast<engine::Group*>(n));
    return out;
  }
  int count(const std::string& name) {
    return static_cast<int>(all([&](const engine::Node& n) { return n.name == name; }).size());
  }
  std::vector<std::string> textsNamed(const std::string& name) {
    std::vector<std::string> out;
    for (engine::Node* n : all([&](const engine::Node& n) { return n.name == name; }))
      out.push_back(static_cast<engine::Text*>(n)->text());
    return out;
  }
  // The first text named name inside the node.
  static std::string textIn(engine::Node* parent, const std::string& name) {
    auto* g = dynamic_cast<engine::Group*>(parent);
    if (!g) return "<none>";
    for (size_t i = 0; i < g->numChildren(); ++i)
      if (auto* t = dynamic_cast<engine::Text*>(g->child(i)); t && t->name == name) return t->text();
    return "<none>";
  }
  static engine::Node* touchArea(engine::Group* row) {
    for (size_t i = 0; i < row->numChildren(); ++i)
      if (row->child(i)->name == "rowTouch") return row->child(i);
    return nullptr;
  }
  void tapRow(engine::Group* row) { engine::tapNode(engine(), touchArea(row)); }
  int clicks() {
    int n = 0;
    for (const auto& p : run_.audio().plays)
      if (p.path.find("click") != std::string::npos) ++n;
    return n;
  }
  int consoleLines(const std::string& part) {
    int n = 0;
    for (const auto& l : run_.console())
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }

  Entries gameEntries;

 private:
  testing_support::TempDir dir_;
  testing_support::GameRun run_{dir_.path()};
};

}  // namespace vandrel::auction_test
