#pragma once
// A started game (the shared headless fixture, started in the plain menu scene, which leaves
// the stage to the test) and the queries scene tests share: nodes by name, text or picture,
// taps through the real input path, the clicks heard and the console's lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/harness/tree_query.h"
#include "shell/game.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace testing_support {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The options SetUp starts the game with; a fixture may change them first.
  GameOptions options;

  vandrel::Game& game() { return *game_; }
  engine::Engine& eng() { return *eng_; }
  GameRun& run() { return run_; }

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

  int clicks();
  int consoleLinesContaining(const std::string& part);

 private:
  TempDir dir_;
  GameRun run_{dir_.path()};
  vandrel::Game* game_ = nullptr;
  engine::Engine* eng_ = nullptr;
};

}  // namespace testing_support
