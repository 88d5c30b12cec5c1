#pragma once
// The friends scene's help buttons (`generateFriendsMarches`): each listed friend can be
// asked for help once an hour, for 25 coins. A locked button shows how long is left.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/display.h"

namespace vandrel {
class Game;
}

namespace vandrel::social {

class FriendsRecords;

// `helpCountdownText`: hours and minutes of s seconds as "HH:MM"; the minutes only while more
// than 60 seconds remain past the hours; 00:00 for s of 0 or less.
std::string helpCountdownText(int64_t seconds);

class HelpButtons {
 public:
  struct Row {
    int64_t id = 0;
    int64_t created = 0;  // the latest help taken from this friend, 0 when none
    engine::Point place;  // of the button, in the button layer
    engine::NodeRef<engine::Group> group;
  };

  // buttons: the button layer; records: the scene's maps.
  HelpButtons(Game& game, engine::Group* buttons, FriendsRecords& records);

  void addRow(int64_t id, engine::Point place);
  // `generateFriendsMarches`: every row's button redrawn from the maps and the clock.
  void generateFriendsMarches();
  const std::vector<Row>& rows() const { return rows_; }

 private:
  void drawAvailable(Row& row);
  void drawLocked(Row& row, int64_t elapsed);
  void help(int64_t id);

  Game& game_;
  engine::NodeRef<engine::Group> buttons_;
  FriendsRecords& records_;
  std::vector<Row> rows_;
};

}  // namespace vandrel::social
