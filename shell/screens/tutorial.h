#pragma once
// The tutorial: nine steps, each a message from the guide shown over the screen it talks
// about. A scene asks for its place; the waiting step is shown only when its place matches.
#include <string>

#include "engine/display/node.h"

namespace vandrel {

class Game;

inline constexpr int kTutorialSteps = 9;

// Shows the step waiting in `tutorial_step` in group when that step's place is place.
void showTutorial(Game& game, engine::Group& group, const std::string& place);

}  // namespace vandrel
