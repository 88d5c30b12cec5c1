#pragma once
// One row of the leaderboard and the header above the lists, with their columns: place,
// car, device, name, level, typing rate, wins.
#include <string>

#include "engine/display/display.h"
#include "legacy/leaderboard_reply.h"

namespace vandrel {
class Game;
}

namespace vandrel::legacy {

inline constexpr double kRowHeight = 50;

// The premium car's own picture ("pr-" and its number) under images/cars/, otherwise the
// picture of the row's level.
std::string carPicture(const RatingRow& row);
// device 1 is an Android device, drawn one way on Android and another elsewhere; anything
// else is an iOS device.
std::string deviceIcon(int64_t device, const std::string& platformName);

// A row centred at (x, y) in its own group.
engine::Group* drawRatingRow(Game& game, engine::Group* layer, const RatingRow& row, double x,
                             double y);
// The column labels over the lists, centred at (x, y).
engine::Group* drawRatingHeader(Game& game, engine::Group* layer, double x, double y);

}  // namespace vandrel::legacy
