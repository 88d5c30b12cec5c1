#pragma once
// Every screen and popup the layout check runs, each a name and the steps that open it in a
// fresh headless game. A new screen adds one row to screens() in screens.cpp.
#include <functional>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace layout_check {

struct Screen {
  std::string name;
  // Opens the screen in a started game; false (after an ADD_FAILURE) when a step went wrong.
  std::function<bool(testing_support::GameRun&)> open;
};

const std::vector<Screen>& screens();

// The rows of a screen that keeps its own in a file of its own.
std::vector<Screen> exhibitionScreens();

// Steps the rows share.
namespace steps {
// Runs the intro to the world map, with these settings stored first (a fresh player's map
// shows the tutorial unless `tutorial_step` says otherwise).
bool toWorldmap(testing_support::GameRun& run, const std::vector<std::pair<std::string, long long>>& settings = {});
// Taps the node of that name through the real input path.
bool tapNamed(testing_support::GameRun& run, const std::string& name);
// The current scene's view, for popups that open in a screen's root.
engine::Group* sceneRoot(testing_support::GameRun& run);
}  // namespace steps

}  // namespace layout_check
