#pragma once
// Every screen and popup the layout check runs, each a name and the steps that open it in a
// fresh headless game. A new screen adds one row to the table of its folder (screens.cpp for
// the map and the shell's own, *_screens.cpp for the others).
#include <functional>
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/http_fake.h"

namespace layout_check {

struct Screen {
  std::string name;
  // Opens the screen in a started game; false (after an ADD_FAILURE) when a step went wrong.
  std::function<bool(testing_support::GameRun&)> open;
  // For a screen that needs answers from the network: the routes of the in-process HTTP fake
  // the game then speaks to. Without it the network is recorded and nothing answers.
  std::function<void(testing_support::HttpFake&)> serve = {};
  // Findings the screen's design holds on purpose, each a part of the finding's line (the
  // row says why).
  std::vector<std::string> accepted = {};
};

const std::vector<Screen>& screens();

// The tables of the folders, joined by screens().
std::vector<Screen> auctionScreens();
std::vector<Screen> warehouseScreens();
std::vector<Screen> socialScreens();
std::vector<Screen> exhibitionScreens();
std::vector<Screen> legacyScreens();

// Steps the rows share.
namespace steps {
constexpr int64_t kSettleMs = 700;
// Runs the intro to the world map, with these settings stored first (a fresh player's map
// shows the tutorial unless `tutorial_step` says otherwise).
bool toWorldmap(testing_support::GameRun& run, const std::vector<std::pair<std::string, long long>>& settings = {});
// Taps the node of that name through the real input path (the topmost whose middle is on the
// screen, hidden ones too).
bool tapNamed(testing_support::GameRun& run, const std::string& name);
// Taps the visible text the game's texts give for the key.
bool tapTextOf(testing_support::GameRun& run, const std::string& key);
// The current scene's view, for popups that open in a screen's root.
engine::Group* sceneRoot(testing_support::GameRun& run);
// Enters a scene through the scene manager, as a button of the game does, and lets it build.
bool enterScene(testing_support::GameRun& run, const std::string& scene,
                const engine::SceneParams& params = {});
// With the HTTP fake, lets every request in flight be answered and its reply delivered; a
// recorded network answers nothing, so there it only lets the frames run.
void settleNetwork(testing_support::GameRun& run);
// The tutorial's step is on the screen (its heading visible); an ADD_FAILURE otherwise.
bool tutorialShown(testing_support::GameRun& run, int step);
// Runs the game until a node of that name is there (hidden ones too), at most ms.
bool waitForNamed(testing_support::GameRun& run, const std::string& name, int64_t ms);
}  // namespace steps

}  // namespace layout_check
