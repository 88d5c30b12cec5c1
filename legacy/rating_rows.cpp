/*
 * Draws the leaderboard's rows and its header as groups of pictures and labels. Both place their
 * children with the same column offsets from the group's centre, so a column moved in the
 * constants moves in both. The picture paths are chosen by two plain functions that need no
 * display.
 */
#include "legacy/rating_rows.h"

#include "legacy/legacy_parts.h"
#include "shell/game.h"
#include "shell/services/item_value.h"
#include "shell/ui/utf8_helpers.h"

namespace vandrel::legacy {

namespace {
// Tied to the row art (1000 units wide): each column's x from the row's centre. The name
// column is left-aligned, the others centred.
constexpr double kPlaceX = -450, kCarX = -345, kDeviceX = -268, kNameX = -232;
constexpr double kLevelX = 170, kRateX = 300, kWinsX = 430;
constexpr double kCarW = 80, kCarH = 44, kDeviceSize = 32;
constexpr double kCellSize = 26, kHeaderSize = 20;
// What fits a column; a longer text from the server is cut there.
constexpr int kNameChars = 18, kCellChars = 8;

std::string cut(const std::string& s, int chars) { return utf8sub(s, 1, chars); }
}  // namespace

std::string carPicture(const RatingRow& row) {
  // A car number above 0 wins over the level: car 3 gives images/cars/pr-3.png. With 0 or less,
  // showCar picks the number from the level.
  if (row.car > 0) return "images/cars/pr-" + std::to_string(row.car) + ".png";
  return "images/cars/" + std::to_string(showCar(SettingValue(row.level))) + ".png";
}

std::string deviceIcon(int64_t device, const std::string& platformName) {
  if (device != 1) return "images/apple2@2x.png";
  // The platform is that of the device showing the list, not of the player in the row.
  return platformName == "Android" ? "images/droid2@2x.png" : "images/droid@2x.png";
}

engine::Group* drawRatingRow(Game& game, engine::Group* layer, const RatingRow& row, double x,
                             double y) {
  engine::Display& d = game.display();
  engine::Group* g = d.newGroup(layer);
  // Children sit relative to the group: with x at 500, the place column lands at 50.
  g->x = x;
  g->y = y;
  addArt(d, g, "rating-item-bg", 0, 0);
  // A place of 0 or less is drawn as an empty label.
  addLabel(d, g, row.place > 0 ? std::to_string(row.place) : "", kPlaceX, 0, kCellSize);
  engine::Image* car = addPicture(d, g, carPicture(row), kCarX, 0);
  // Forces every car into the same box, whatever the size of its picture.
  car->setSize(kCarW, kCarH);
  car->name = "car";
  engine::Image* device = addPicture(d, g, deviceIcon(row.device, game.platformName()), kDeviceX, 0);
  device->setSize(kDeviceSize, kDeviceSize);
  // The final 0 makes the label start at kNameX, as in the header, instead of being centred on it.
  addLabel(d, g, cut(row.name, kNameChars), kNameX, 0, kCellSize, 0);
  addLabel(d, g, cut(row.level, kCellChars), kLevelX, 0, kCellSize);
  addLabel(d, g, cut(row.typerate, kCellChars), kRateX, 0, kCellSize);
  addLabel(d, g, cut(row.wins, kCellChars), kWinsX, 0, kCellSize);
  return g;
}

engine::Group* drawRatingHeader(Game& game, engine::Group* layer, double x, double y) {
  engine::Display& d = game.display();
  const Translation& t = game.translation();
  engine::Group* g = d.newGroup(layer);
  g->x = x;
  g->y = y;
  addArt(d, g, "rating-table-header-bg", 0, 0);
  addLabel(d, g, t["place"], kPlaceX, 0, kHeaderSize);
  addLabel(d, g, t["auto"], kCarX, 0, kHeaderSize);
  // This label also serves the device column, which has none of its own.
  addLabel(d, g, t["platform_nick"], kNameX, 0, kHeaderSize, 0);
  addLabel(d, g, t["level"], kLevelX, 0, kHeaderSize);
  addLabel(d, g, t["average_speed"], kRateX, 0, kHeaderSize);
  addLabel(d, g, t["wins"], kWinsX, 0, kHeaderSize);
  return g;
}

}  // namespace vandrel::legacy
