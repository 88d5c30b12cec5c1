#pragma once
// A started game (the shared headless fixture, started in the menu scene) and the queries the
// world-map tests share: nodes by name, text or picture, taps through the real input path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/harness/tree_query.h"
#include "shell/game.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace vandrel {

class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Game& game() { return *game_; }
  engine::Engine& eng() { return *eng_; }

  void advance(int64_t ms) { eng_->advance(ms); }
  int64_t now() { return eng_->clock().epochSeconds(); }
  void store(const std::string& key, long long v) { game_->setSetting(key, v); }
  long long stored(const std::string& key) { return game_->getSetting(key).toInt(); }

  // Hidden nodes count too; the topmost match.
  engine::Node* named(const std::string& name);
  bool visible(const std::string& name);
  std::string textOf(const std::string& name);
  engine::Node* findText(const std::string& s) { return engine::findByText(eng_->display(), s); }
  engine::Node* findImage(const std::string& part) { return engine::findByImage(eng_->display(), part); }
  int countImages(const std::string& part);
  int countTexts(const std::string& s);
  void tapName(const std::string& name);
  void tapImage(const std::string& part);
  void closeTopPopup() { tapImage("close-btn"); }

  int clicks();
  size_t stopsOnMusic();
  bool musicPlaying();
  int events(const std::string& name);
  std::string eventParam(const std::string& name, const std::string& key);
  std::vector<std::string> openedUrls() { return run_.urls().opened; }
  size_t notificationsScheduled() { return run_.notifications().pending().size(); }
  std::vector<std::string> highScoreCalls() { return gameServiceCalls("highScore"); }
  std::vector<std::string> gameServiceCalls(const std::string& prefix);
  void signIntoGameServices();
  bool tutorialShown() { return findImage("helper-927x461") != nullptr; }
  int64_t countRows(const std::string& dictionarySql);
  int consoleLinesContaining(const std::string& part);

 private:
  testing_support::TempDir dir_;
  testing_support::GameRun run_{dir_.path()};
  Game* game_ = nullptr;
  engine::Engine* eng_ = nullptr;
};

}  // namespace vandrel
