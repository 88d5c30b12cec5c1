#pragma once
// The shared scene fixture with the queries only the world-map tests need: music, analytics,
// opened links, notifications, game services and the dictionary.
#include <string>
#include <vector>

#include "support/scene_fixture.h"

namespace vandrel {

class WorldFixture : public testing_support::SceneFixture {
 protected:
  void closeTopPopup() { tapImage("close-btn"); }

  size_t stopsOnMusic();
  bool musicPlaying();
  int events(const std::string& name);
  std::string eventParam(const std::string& name, const std::string& key);
  std::vector<std::string> openedUrls() { return run().urls().opened; }
  size_t notificationsScheduled() { return run().notifications().pending().size(); }
  std::vector<std::string> highScoreCalls() { return gameServiceCalls("highScore"); }
  std::vector<std::string> gameServiceCalls(const std::string& prefix);
  void signIntoGameServices();
  bool tutorialShown() { return findImage("helper-927x461") != nullptr; }
  int64_t countRows(const std::string& dictionarySql);
};

}  // namespace vandrel
