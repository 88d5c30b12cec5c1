#pragma once
// The world map's own popups: the credits, the rate popup every fifth finished auction and
// the luck hint every fifteenth lost one.
#include "engine/display/display.h"

namespace vandrel {

class Game;

// The credits, in a group of their own above the scene; from now on the back key leads to
// the menu. Returns the group.
engine::Group* showAbout(Game& game);

// Decided at entry from the stored counters.
bool rateDue(Game& game);
bool hintDue(Game& game);

// Moves the rate layer to the top of root and draws the popup in it 500 ms later, unless the
// layer has gone by then.
void rate(Game& game, engine::Group* root, engine::Group* rateLayer);
void drawRate(Game& game, engine::Group* rateLayer);

// Draws the luck hint and counts it in `lost_games`.
void showHint(Game& game, engine::Group* hintLayer);

}  // namespace vandrel
