#pragma once
// The fifteen city anchors at their places on the map art, and the popup a tap opens.
#include "engine/display/display.h"
#include "engine/display/geometry.h"

namespace vandrel {

class Game;

// Centre of city 1..15: x from the content area's horizontal centre, y from the top.
engine::Point cityAnchor(int cityId);
inline constexpr int kAnchoredCities = 15;

// Draws the anchors in layer, each city's name under its anchor, and opens a city's popup in
// popupLayer when a touch ends on it.
void drawAnchors(Game& game, engine::Group* layer, engine::Group* popupLayer);
void showCityPopup(Game& game, engine::Group* popupLayer, int cityId);

}  // namespace vandrel
